// The splash, loading, save-changes and about windows, driven like a person.
#include "editor/aboutform.h"
#include "editor/bmpbutton.h"
#include "editor/debugform.h"
#include "editor/loadingbarform.h"
#include "editor/logoform.h"
#include "editor/savemsgform.h"
#include "base/error.h"
#include "document/baseobject.h"
#include "media/interarchive.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

class TestEditorSmallWindows : public QObject
{
    Q_OBJECT
private slots:
    void init() { FEnv = std::make_unique<TTestEnv>(); }
    void cleanup() { FEnv.reset(); }

    void saveChanges_data();
    void saveChanges();
    void splash();
    void creditRows();
    void aboutAnimation();
    void loadingRunsOnWorkerThreads();
    void loadingShowsProgress();
    void loadingPassesFailuresOn();
    void loadingCardText();
    void debugWindowLogsObjects();
    void debugWindowWithoutCreation();

private:
    std::unique_ptr<TTestEnv> FEnv;
};

void TestEditorSmallWindows::saveChanges_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result"); // 0: still open

    QTest::newRow("Yes button") << "yes" << 1;
    QTest::newRow("No button") << "no" << 7;
    QTest::newRow("Cancel button") << "cancel" << 2;
    QTest::newRow("Enter") << "enter" << 1;
    QTest::newRow("Esc") << "esc" << 2;
    QTest::newRow("Shift+Y") << "Y" << 1;
    QTest::newRow("Shift+N") << "N" << 7;
    QTest::newRow("y does nothing") << "y" << 0;
    QTest::newRow("n does nothing") << "n" << 0;
}

void TestEditorSmallWindows::saveChanges()
{
    QFETCH(QString, action);
    QFETCH(int, result);

    TSaveMsgForm form;
    form.SetQuestion(QStringLiteral("Confirm"), QStringLiteral("Do you want to save the changes?"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Confirm"));
    QCOMPARE(form.TitleLabel->pos(), QPoint(77, 29));
    // The blank "Yes" picture, which the message box captions OK, reads Yes here.
    QVERIFY(form.OkButton->DrawCaption);
    QCOMPARE(form.OkButton->Caption, QStringLiteral("Yes"));
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); };
    if (action == u"yes")
        click(form.OkButton);
    else if (action == u"no")
        click(form.NoButton);
    else if (action == u"cancel")
        click(form.CancelButton);
    else if (action == u"enter")
        QTest::keyClick(&form, Qt::Key_Return);
    else if (action == u"esc")
        QTest::keyClick(&form, Qt::Key_Escape);
    else if (action == u"Y" || action == u"N")
        QTest::keyClick(&form, action == u"Y" ? Qt::Key_Y : Qt::Key_N, Qt::ShiftModifier);
    else
        QTest::keyClick(&form, action == u"y" ? Qt::Key_Y : Qt::Key_N);
    QCOMPARE(form.isVisible(), result == 0);
    if (result != 0)
        QCOMPARE(form.result(), result);
}

void TestEditorSmallWindows::splash()
{
    TLogoForm splash;
    const QImage logo = LoadInterfaceBitmap(QStringLiteral("logo"));
    QVERIFY(logo.width() > 100);
    QCOMPARE(splash.size(), logo.size());
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.grab().toImage().convertToFormat(QImage::Format_RGB32), logo.convertToFormat(QImage::Format_RGB32));
    splash.HideSplash();
    QVERIFY(!splash.isVisible());
    QVERIFY(splash.HiddenAndReleased());
    QVERIFY(splash.Logo().isNull());
    splash.show();
    splash.HideSplash(); // once only: a second call does nothing
    QVERIFY(splash.isVisible());
}

void TestEditorSmallWindows::creditRows()
{
    const QStringList credits{QStringLiteral("!Thanks"), QStringLiteral("two"), QStringLiteral("three")};
    const auto heading = TAboutForm::CreditRow(credits, 0, 0);
    QCOMPARE(heading.Text, QStringLiteral("Thanks"));
    QVERIFY(heading.Heading);
    QVERIFY(!TAboutForm::CreditRow(credits, 0, 1).Heading);
    // Three lines scroll round: the fourth row shows the first line again.
    QCOMPARE(TAboutForm::CreditRow(credits, 0, 3).Text, QStringLiteral("Thanks"));
    // One row height further the first row shows the second line; in between it moves up.
    QCOMPARE(TAboutForm::CreditRow(credits, 15, 0).Text, QStringLiteral("two"));
    QCOMPARE(TAboutForm::CreditRow(credits, 7, 0).Y, -7);
    QCOMPARE(TAboutForm::CreditRow(credits, 7, 2).Y, 23);
}

void TestEditorSmallWindows::aboutAnimation()
{
    TAboutForm about;
    QVERIFY(!about.Credits.isEmpty()); // credorvane.txt of the data directory
    QTimer::singleShot(0, &about, [&] {
        QCOMPARE(about.VersionLabel->text(), QStringLiteral("version 1.0"));
        QCOMPARE(about.VersionLabel->pos(), QPoint(176, 61));
        while (about.DelayCounter > 0)
            about.Tick();
        QCOMPARE(about.ScrollCounter, 0); // the credits stand still first
        const QImage before = about.AnimationPicture().copy();
        about.Tick();
        QCOMPARE(about.ScrollCounter, 1);
        QVERIFY(about.AnimationPicture() != before);
        QTest::mouseClick(about.CloseButton, Qt::LeftButton, Qt::NoModifier, about.CloseButton->rect().center());
    });
    QCOMPARE(about.ShowAbout(), 2);
    // Shown again, the counters start over.
    QTimer::singleShot(0, &about, [&] {
        QCOMPARE(about.DelayCounter, TAboutForm::StartDelay);
        QCOMPARE(about.ScrollCounter, 0);
        QTest::keyClick(&about, Qt::Key_Escape);
    });
    QCOMPARE(about.ShowAbout(), 2);
}

void TestEditorSmallWindows::loadingRunsOnWorkerThreads()
{
    TLoadingBarForm loading;
    QThread *const mainThread = QThread::currentThread();
    QThread *workThread = nullptr;
    QThread *finishThread = nullptr;
    bool shownDuringWork = false;
    // The main thread stays responsive while the work runs: its timers tick.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    loading.Run(
        [&](TLoadingBarForm::TProgress &) {
            workThread = QThread::currentThread();
            QThread::msleep(350);
        },
        [&] {
            finishThread = QThread::currentThread();
            shownDuringWork = loading.isVisible();
        });
    QVERIFY(workThread && workThread != mainThread);
    QCOMPARE(finishThread, mainThread);
    QVERIFY(shownDuringWork);
    QVERIFY(!loading.isVisible());
    QVERIFY(ticks >= 5);
    QVERIFY(loading.FramesStepped() >= 3); // one frame every 100 ms
}

void TestEditorSmallWindows::loadingShowsProgress()
{
    TLoadingBarForm loading;
    std::atomic<int> seen{-2};
    loading.Run(
        [&](TLoadingBarForm::TProgress &progress) {
            progress.Set(40);
            // Wait until the window has painted the figure (at most two seconds).
            QElapsedTimer timer;
            timer.start();
            while (loading.PaintedPercent() != 40 && timer.elapsed() < 2000)
                QThread::msleep(5);
            seen = loading.PaintedPercent();
        },
        [] {});
    QCOMPARE(seen.load(), 40);
}

void TestEditorSmallWindows::loadingPassesFailuresOn()
{
    TLoadingBarForm loading;
    bool finished = false;
    QVERIFY_THROWS_EXCEPTION(SitelarksError, loading.Run([](TLoadingBarForm::TProgress &) {
        throw SitelarksError(QStringLiteral("Not a Sitelarks Project"));
    }, [&] { finished = true; }));
    QVERIFY(!finished);
    QVERIFY(!loading.isVisible());
    QVERIFY_THROWS_EXCEPTION(SitelarksError, loading.Run({}, [] { throw SitelarksError(QStringLiteral("Unknown class")); }));
    // A load asked for while one runs is refused; the running one goes on.
    bool refused = false, done = false;
    loading.Run({}, [&] {
        try {
            loading.Run({}, [] {});
        } catch (const SitelarksError &) {
            refused = true;
        }
        done = true;
    });
    QVERIFY(refused);
    QVERIFY(done);
}

void TestEditorSmallWindows::loadingCardText()
{
    // A tiny card: the window still shows until the animation has seen the end.
    TLoadingBarForm loading;
    QString read;
    QElapsedTimer timer;
    timer.start();
    loading.LoadWithProgress(QStringLiteral("TCard\r\n"), [&](const QString &text) { read = text; });
    QCOMPARE(read, QStringLiteral("TCard\r\n"));
    QVERIFY(loading.FramesStepped() >= 1);
    QVERIFY(timer.elapsed() < 1000);
}

void TestEditorSmallWindows::debugWindowLogsObjects()
{
    TDebugForm debug;
    debug.show();
    QVERIFY(QTest::qWaitForWindowExposed(&debug));
    QTest::mouseClick(debug.StartCheck, Qt::LeftButton);
    QCOMPARE(debug.StartCheck->text(), QStringLiteral("Stop"));
    QTest::mouseClick(debug.CreationCheck, Qt::LeftButton);
    auto *object = new TBaseObject;
    const qint32 serial = object->Serial;
    QTest::qWait(0); // the class name is looked up on the next turn of the event loop
    QTRY_VERIFY(debug.Memo->toPlainText().contains(QStringLiteral("Created TBaseObject # %1").arg(serial)));
    QCOMPARE(debug.Tracked().value(serial), QStringLiteral("TBaseObject"));
    QTest::mouseClick(debug.ListButton, Qt::LeftButton);
    QVERIFY(debug.Memo->toPlainText().contains(QStringLiteral("=======================================\nTBaseObject # %1").arg(serial)));
    delete object;
    QVERIFY(debug.Memo->toPlainText().endsWith(QStringLiteral("Destroyed TBaseObject # %1").arg(serial)));
    QVERIFY(!debug.Tracked().contains(serial));

    // Stopped, nothing more is logged; Clear empties the log.
    QTest::mouseClick(debug.StartCheck, Qt::LeftButton);
    QCOMPARE(debug.StartCheck->text(), QStringLiteral("Start"));
    const QString before = debug.Memo->toPlainText();
    delete new TBaseObject;
    QCOMPARE(debug.Memo->toPlainText(), before);
    QTest::mouseClick(debug.ClearButton, Qt::LeftButton);
    QVERIFY(debug.Memo->toPlainText().isEmpty());

    // The log reaches down to the panel whatever the height.
    debug.resize(debug.width(), debug.height() + 120);
    QTRY_COMPARE(debug.Memo->geometry().bottom() + 1, debug.StartCheck->parentWidget()->geometry().top());
}

void TestEditorSmallWindows::debugWindowWithoutCreation()
{
    TDebugForm debug;
    debug.show();
    QTest::mouseClick(debug.StartCheck, Qt::LeftButton);
    QTest::mouseClick(debug.ObjectsButton, Qt::LeftButton);
    const QStringList before = debug.CountLabel->text().split(u'/');
    QCOMPARE(before, (QStringList{QString::number(TDebugObject::LiveObjectCount()),
                                  QString::number(TDebugObject::LiveObjectBytes())}));
    auto *object = new TBaseObject;
    QTest::mouseClick(debug.ObjectsButton, Qt::LeftButton);
    QCOMPARE(debug.CountLabel->text(), QStringLiteral("%1/%2").arg(before[0].toLongLong() + 1)
                                           .arg(before[1].toLongLong() + qint64(sizeof(TBaseObject))));
    delete object;
    QTest::qWait(0);
    QVERIFY(debug.Memo->toPlainText().isEmpty());
    QVERIFY(debug.Tracked().isEmpty());
}

QTEST_MAIN(TestEditorSmallWindows)
#include "test_editor_smallwindows.moc"
