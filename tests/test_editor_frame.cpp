// The common window frame, the bitmap buttons and the message box, driven
// with mouse and key events on the real widgets.
#include "editor/bmpbutton.h"
#include "editor/clearpaintbox.h"
#include "editor/clearpanel.h"
#include "editor/interfacepicture.h"
#include "editor/messagecalls.h"
#include "editor/msgform.h"
#include "editor/stdorvitform.h"
#include "base/infobar.h"
#include "base/messages.h"
#include "base/settings.h"
#include "media/buttoncache.h"
#include "media/interarchive.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Clicks the left button in the middle of a widget.
void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Runs action on the modal box once it is shown (exec() returns only then).
void WhenModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

} // namespace

class TestEditorFrame : public QObject
{
    Q_OBJECT
private slots:
    void init() { FEnv = std::make_unique<TTestEnv>(); }
    void cleanup() { FEnv.reset(); }

    void messageButtons_data();
    void messageButtons();
    void messageSizes();
    void messageTitlePicture();
    void messageCheckBox();
    void reportedMessagesShowTheBox();
    void confirmQuestion();
    void buttonStates();
    void buttonWithoutPressedPicture();
    void buttonWithoutPictures();
    void stayDownAndClickBackUp();
    void dimmedButtonGivesNoClick();
    void enterWithDimmedOk();
    void dragByTheTopBand();
    void infoBar();
    void rollRectangleAndHideOnLeave();
    void picturesAreSharedThroughTheCache();
    void helpKey();
    void clearPaintBoxAndPanel();
    void dimmedOkLooksDimmed();

private:
    std::unique_ptr<TTestEnv> FEnv;
};

void TestEditorFrame::messageButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("okShown");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<int>("result"); // 0: still open

    QTest::newRow("ok: click") << 4 << "ok" << true << false << 1;
    QTest::newRow("ok: enter") << 4 << "enter" << true << false << 1;
    QTest::newRow("ok: esc") << 4 << "esc" << true << false << 2;
    QTest::newRow("cancel: click") << 8 << "cancel" << false << true << 2;
    QTest::newRow("cancel: enter does nothing") << 8 << "enter" << false << true << 0;
    QTest::newRow("cancel: esc") << 8 << "esc" << false << true << 2;
    QTest::newRow("both: ok") << 12 << "ok" << true << true << 1;
    QTest::newRow("both: cancel") << 12 << "cancel" << true << true << 2;
    QTest::newRow("both: enter") << 12 << "enter" << true << true << 1;
    QTest::newRow("both: esc") << 12 << "esc" << true << true << 2;
}

void TestEditorFrame::messageButtons()
{
    QFETCH(int, buttons);
    QFETCH(QString, action);
    QFETCH(bool, okShown);
    QFETCH(bool, cancelShown);
    QFETCH(int, result);

    TMsgForm form(QStringLiteral("Confirm"), QStringLiteral("Replace the file?"), buttons);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.OkButton->isVisible(), okShown);
    QCOMPARE(form.CancelButton->isVisible(), cancelShown);
    QCOMPARE(form.ButtonCount, okShown + cancelShown);
    if (action == QLatin1String("ok"))
        Click(form.OkButton);
    else if (action == QLatin1String("cancel"))
        Click(form.CancelButton);
    else if (action == QLatin1String("enter"))
        QTest::keyClick(&form, Qt::Key_Return);
    else
        QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(form.isVisible(), result == 0);
    if (result != 0)
        QCOMPARE(form.result(), result);
}

void TestEditorFrame::messageSizes()
{
    TMsgForm small(QStringLiteral("Error"), QStringLiteral("No."), MsgOk);
    QCOMPARE(small.size(), QSize(310, 140));

    const QString text = QStringLiteral("A long message that does not fit into one line of the box. ").repeated(6);
    TMsgForm large(QStringLiteral("Error"), text, MsgOk);
    QCOMPARE(large.width(), TMsgForm::MaxMessageWidth + 100);
    QVERIFY(large.TitleLabel->height() > 2 * large.TitleLabel->fontMetrics().height());
    QCOMPARE(large.height(), large.TitleLabel->height() + 100);
    // The message stays clear of the button band.
    large.show();
    QVERIFY(QTest::qWaitForWindowExposed(&large));
    QVERIFY(large.TitleLabel->geometry().bottom() < large.OkButton->geometry().top());
}

void TestEditorFrame::messageTitlePicture()
{
    // A title with a picture of its own shows it; another title the warning picture.
    for (const QString &title : {QStringLiteral("Information"), QStringLiteral("No Such Title")}) {
        TMsgForm form(title, QStringLiteral("Text"), MsgOk);
        const QImage picture = LoadInterfaceBitmap(QStringLiteral("StdWin\\Message\\") +
                                                   (title == QLatin1String("Information") ? title : QStringLiteral("Warning")));
        QVERIFY(picture.width() >= 70);
        const QImage background = form.Background().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(background.copy(QRect(QPoint(0, 0), picture.size())), picture.convertToFormat(QImage::Format_RGB32));
    }
}

void TestEditorFrame::messageCheckBox()
{
    TMsgForm plain(QStringLiteral("Confirm"), QStringLiteral("Go on?"), MsgOkCancel);
    QVERIFY(!plain.CheckBox);

    WhenModal([](QWidget *modal) {
        auto *form = qobject_cast<TMsgForm *>(modal);
        QVERIFY(form && form->CheckBox);
        QVERIFY(!form->CheckBox->isChecked());
        QCOMPARE(form->CheckBox->y(), TMsgForm::MessageTop + form->TitleLabel->height() + 10);
        form->CheckBox->click();
        Click(form->OkButton);
    });
    bool checked = false;
    QCOMPARE(ShowMsgCheck(QStringLiteral("Notification Message"), QStringLiteral("Reduce the colours?"), MsgOkCancel,
                          QStringLiteral("Do not notify again"), checked),
             1);
    QVERIFY(checked);
}

void TestEditorFrame::reportedMessagesShowTheBox()
{
    const auto handlers = InstallEditorMessageHandlers();
    QString shownTitle, shownText;
    WhenModal([&](QWidget *modal) {
        shownTitle = modal->windowTitle();
        shownText = qobject_cast<TMsgForm *>(modal)->TitleLabel->text();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    ReportMessage(QStringLiteral("Warning"), QStringLiteral("The disk is almost full"));
    QCOMPARE(shownTitle, QStringLiteral("Warning"));
    QCOMPARE(shownText, QStringLiteral("The disk is almost full"));
}

void TestEditorFrame::confirmQuestion()
{
    for (const bool yes : {true, false}) {
        WhenModal([yes](QWidget *modal) {
            auto *form = qobject_cast<TMsgForm *>(modal);
            Click(yes ? form->OkButton : form->CancelButton);
        });
        QCOMPARE(ConfirmByMsg(QStringLiteral("Overwrite?")), yes);
    }
}

void TestEditorFrame::buttonStates()
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new TBmpButton(&window);
    button->SetBitmaps(QStringLiteral("\\StdWin\\Message\\Full"), QStringLiteral("\\StdWin\\Message\\FullR"),
                       QStringLiteral("\\StdWin\\Message\\FullC"), QStringLiteral("\\StdWin\\Message\\FullD"));
    button->move(50, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->size(), LoadInterfaceBitmap(QStringLiteral("StdWin\\Message\\Full")).size());

    // Four pictures a person can tell apart.
    QSet<QByteArray> distinct;
    for (const auto state : {TBmpButton::bsOff, TBmpButton::bsRoll, TBmpButton::bsPressed, TBmpButton::bsDimmed})
        distinct.insert(QByteArray(reinterpret_cast<const char *>(button->StatePicture(state).convertToFormat(QImage::Format_RGB32).constBits()),
                                   button->StatePicture(state).sizeInBytes()));
    QCOMPARE(distinct.size(), 4);

    int clicks = 0, entered = 0, hints = 0, downs = 0, ups = 0;
    connect(button, &TBmpButton::clicked, [&] { ++clicks; });
    connect(button, &TBmpButton::mouseDown, [&] { ++downs; });
    connect(button, &TBmpButton::mouseUp, [&] { ++ups; });
    connect(button, &TBmpButton::entered, [&] { ++entered; });
    connect(button, &TBmpButton::hint, [&] { ++hints; });
    QCOMPARE(button->State(), TBmpButton::bsOff);
    QTest::mouseMove(button, button->rect().center());
    QTRY_COMPARE(button->State(), TBmpButton::bsRoll);
    QCOMPARE(entered, 1);
    QVERIFY(hints >= 1);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(button->State(), TBmpButton::bsPressed);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(button->State(), TBmpButton::bsRoll);
    QCOMPARE(clicks, 1);
    QCOMPARE(downs, 1);
    QCOMPARE(ups, 1);
    QTest::mouseMove(&window, QPoint(5, 5));
    QTRY_COMPARE(button->State(), TBmpButton::bsOff);
    button->SetDimmed(true);
    QCOMPARE(button->State(), TBmpButton::bsDimmed);

    // Released outside: no click.
    button->SetDimmed(false);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    QCOMPARE(clicks, 1);
    QVERIFY(!button->Pressed());
}

void TestEditorFrame::buttonWithoutPressedPicture()
{
    TBmpButton button;
    button.SetBitmaps(QStringLiteral("\\StdWin\\Ok"), QStringLiteral("\\StdWin\\OkR"), QString(), QString());
    button.SetPressed(true);
    QCOMPARE(button.StatePicture(TBmpButton::bsPressed), button.StatePicture(TBmpButton::bsRoll));
    QVERIFY(button.StatePicture(TBmpButton::bsRoll) != button.StatePicture(TBmpButton::bsOff));
    // Dimmed without a picture of its own shows the off picture.
    QCOMPARE(button.StatePicture(TBmpButton::bsDimmed), button.StatePicture(TBmpButton::bsOff));
}

void TestEditorFrame::buttonWithoutPictures()
{
    TBmpButton button;
    QCOMPARE(button.size(), QSize(10, 10));
    const auto colourShown = [&] { return button.grab().toImage().pixelColor(5, 5); };
    QCOMPARE(colourShown(), QColor(Qt::green));
    button.SetPressed(true);
    QCOMPARE(colourShown(), QColor(Qt::red));
}

void TestEditorFrame::stayDownAndClickBackUp()
{
    QWidget window;
    auto *button = new TBmpButton(&window);
    button->SetBitmaps(QStringLiteral("\\StdWin\\Ok"), QStringLiteral("\\StdWin\\OkR"), QStringLiteral("\\StdWin\\OkC"), QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->SetStayDown(true);
    Click(button);
    QVERIFY(button->Pressed());
    Click(button);
    QVERIFY(button->Pressed()); // without ClickBackUp it stays down
    button->ClickBackUp = true;
    Click(button);
    QVERIFY(!button->Pressed());
    Click(button);
    QVERIFY(button->Pressed());
    button->SetStayDown(false);
    QVERIFY(!button->Pressed());
}

void TestEditorFrame::dimmedButtonGivesNoClick()
{
    QWidget window;
    auto *button = new TBmpButton(&window);
    button->SetBitmaps(QStringLiteral("\\StdWin\\Ok"), QStringLiteral("\\StdWin\\OkR"), QStringLiteral("\\StdWin\\OkC"), QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    connect(button, &TBmpButton::clicked, [&] { ++clicks; });
    button->SetDimmed(true);
    QTest::mouseMove(button, button->rect().center());
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(button->State(), TBmpButton::bsDimmed);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(clicks, 0);
}

void TestEditorFrame::enterWithDimmedOk()
{
    TStdOrvitForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.OkButton->SetDimmed(true);
    QTest::keyClick(&form, Qt::Key_Return);
    QVERIFY(form.isVisible());
    form.OkButton->SetDimmed(false);
    QTest::keyClick(&form, Qt::Key_Return);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(TStdOrvitForm::mrOk));
}

void TestEditorFrame::dragByTheTopBand()
{
    TStdOrvitForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint start = form.pos();
    // Lower in the window nothing moves.
    QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, QPoint(150, 60));
    QTest::mouseMove(&form, QPoint(190, 90));
    QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, QPoint(190, 90));
    QCOMPARE(form.pos(), start);
    QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    QTest::mouseMove(&form, QPoint(190, 40));
    QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, QPoint(190, 40));
    QTRY_COMPARE(form.pos(), start + QPoint(40, 30));
}

void TestEditorFrame::infoBar()
{
    TStdOrvitForm form;
    form.HelpNumber = 2004;
    form.OkButton->HelpNumber = 2990;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.InfoLabel->text(), InfoBar().InfoText(2004));
    QVERIFY(!form.InfoLabel->text().isEmpty());
    QTest::mouseMove(form.OkButton, form.OkButton->rect().center());
    QTRY_COMPARE(form.InfoLabel->text(), InfoBar().InfoText(2990));
    // The background shows the window's own text again; a dimmed button the next number's.
    QTest::mouseMove(&form, QPoint(100, 60));
    QTRY_COMPARE(form.InfoLabel->text(), InfoBar().InfoText(2004));
    form.OkButton->SetDimmed(true);
    QTest::mouseMove(form.OkButton, form.OkButton->rect().center());
    QTRY_COMPARE(form.InfoLabel->text(), InfoBar().InfoText(2991));
}

void TestEditorFrame::dimmedOkLooksDimmed()
{
    // The frame's OK has no dimmed picture of its own: its caption shows the state.
    TStdOrvitForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage off = form.OkButton->grab().toImage();
    form.OkButton->SetDimmed(true);
    const QImage dimmed = form.OkButton->grab().toImage();
    QVERIFY(off != dimmed);
    QCOMPARE(form.OkButton->StatePicture(TBmpButton::bsDimmed), form.OkButton->StatePicture(TBmpButton::bsOff));
}

void TestEditorFrame::rollRectangleAndHideOnLeave()
{
    QWidget window;
    window.resize(240, 120);
    auto *button = new TBmpButton(&window);
    button->SetBitmaps(QStringLiteral("\\StdWin\\Message\\Full"), QStringLiteral("\\StdWin\\Message\\FullR"),
                       QStringLiteral("\\StdWin\\Message\\FullC"), QString());
    button->move(40, 40);
    button->SetRollRect(0, 0, 20, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Inside the button but outside the roll rectangle: no roll-over.
    QTest::mouseMove(button, QPoint(50, 20));
    QTest::qWait(20);
    QCOMPARE(button->State(), TBmpButton::bsOff);
    QTest::mouseMove(button, QPoint(5, 5));
    QTRY_COMPARE(button->State(), TBmpButton::bsRoll);

    int left = 0;
    connect(button, &TBmpButton::left, [&] { ++left; });
    button->HideOnLeave = true;
    QTest::mouseMove(&window, QPoint(200, 110));
    QTRY_VERIFY(button->isHidden());
    QCOMPARE(left, 1);
}

void TestEditorFrame::picturesAreSharedThroughTheCache()
{
    const QString okPath = (Settings().InterfaceDir + QStringLiteral("StdWin/Ok.bmp")).toLower();
    const auto uses = [&] {
        const TCacheItem *item = ButtonCache().Find(okPath);
        return item ? item->FUseCount : 0;
    };
    QCOMPARE(uses(), 0);
    {
        TBmpButton first, second;
        first.SetBitmaps(QStringLiteral("\\StdWin\\Ok"), QString(), QString(), QString());
        second.SetBitmaps(QStringLiteral("\\StdWin\\Ok"), QStringLiteral("\\StdWin\\OkR"), QString(), QString());
        QCOMPARE(uses(), 2);
        // Reloading gives the old pictures back before it takes the new ones.
        second.SetBmpsOff(QStringLiteral("\\StdWin\\Cancel"));
        QCOMPARE(uses(), 1);
    }
    QCOMPARE(uses(), 0); // destroyed buttons give theirs back
}

void TestEditorFrame::helpKey()
{
    TStdOrvitForm form;
    form.HelpNumber = 2004;
    int asked = -1;
    connect(&form, &TStdOrvitForm::helpRequested, [&](int number) { asked = number; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Settings().ContextSensitiveHelp = false;
    QTest::keyClick(&form, Qt::Key_F1);
    QCOMPARE(asked, -1);
    Settings().ContextSensitiveHelp = true;
    QTest::keyClick(&form, Qt::Key_F1);
    QCOMPARE(asked, 2004);
}

void TestEditorFrame::clearPaintBoxAndPanel()
{
    // Whatever OnPaint draws is all there is: no background is erased first.
    TClearPaintBox box;
    box.resize(60, 40);
    QVERIFY(box.testAttribute(Qt::WA_OpaquePaintEvent));
    QRect dirty;
    box.OnPaint = [&](QPainter &painter, const QRect &area) {
        dirty = area;
        painter.fillRect(area, QColor(10, 20, 30));
    };
    QList<QPoint> presses, moves, releases;
    box.OnMouseDown = [&](QMouseEvent *event) { presses << event->position().toPoint(); };
    box.OnMouseMove = [&](QMouseEvent *event) { moves << event->position().toPoint(); };
    box.OnMouseUp = [&](QMouseEvent *event) { releases << event->position().toPoint(); };
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.grab().toImage().pixelColor(30, 20), QColor(10, 20, 30));
    QCOMPARE(dirty, box.rect());
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseMove(&box, QPoint(9, 8));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(9, 8));
    QCOMPARE(presses, QList<QPoint>{QPoint(5, 6)});
    QVERIFY(moves.contains(QPoint(9, 8)));
    QCOMPARE(releases, QList<QPoint>{QPoint(9, 8)});

    // A clear panel over a painted parent shows the parent's picture.
    TClearPaintBox parent;
    parent.resize(80, 60);
    parent.OnPaint = [](QPainter &painter, const QRect &area) { painter.fillRect(area, QColor(200, 10, 10)); };
    auto *panel = new TClearPanel(&parent);
    panel->setGeometry(10, 10, 40, 30);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(!panel->autoFillBackground());
    QCOMPARE(parent.grab().toImage().pixelColor(20, 20), QColor(200, 10, 10));
}

QTEST_MAIN(TestEditorFrame)
#include "test_editor_frame.moc"
