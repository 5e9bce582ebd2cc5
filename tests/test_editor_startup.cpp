// Starting the editor: a second instance waits at the start-up lock until
// the first has shown its main window; a start-up check that fails ends the
// start with its message and saves nothing; the user values and the window
// placement are written when the editor ends.
#include "base/error.h"
#include "base/startupchecks.h"
#include "commands/carddocument.h"
#include "document/card.h"
#include "editor/startuplock.h"
#include "support/editorfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QtTest>

namespace {

// The editor as a process that reports "shown" once its main window is up
// and then ends, with its folders inside home.
QProcess *StartEditor(const QString &home, QObject *parent)
{
    QDir().mkpath(home + "/runtime");
    QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SITELARKS_QUIT_WHEN_SHOWN", "1");
    env.insert("TMPDIR", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    auto *process = new QProcess(parent);
    process->setProcessEnvironment(env);
    process->start(TTestEnv::AppDir() + "sitelarks", {});
    return process;
}

} // namespace

class TEditorStartupTest : public QObject
{
    Q_OBJECT

private slots:
    void aSecondInstanceWaitsForTheFirstToShowItsWindow();
    void aFailedStartupCheckEndsWithItsMessageAndSavesNothing();
    void endingSavesThePlacementAndTheUserValues();
    void theScreenNeedsSixteenBitsPerPixel_data();
    void theScreenNeedsSixteenBitsPerPixel();
    void aDisplayDropWarnsAndOffersToSave_data();
    void aDisplayDropWarnsAndOffersToSave();
    void anErrorNoCommandHandlesIsShownAndTheProgramGoesOn();
};

void TEditorStartupTest::aSecondInstanceWaitsForTheFirstToShowItsWindow()
{
    QTemporaryDir home;
    // This test is the first instance, between its lock and its main window.
    TStartupLock first(home.path());
    QVERIFY(first.Acquire());
    QProcess *second = StartEditor(home.path(), this);
    QVERIFY(second->waitForStarted());
    QVERIFY(!second->waitForReadyRead(1500)); // waits at the lock: no window yet
    QCOMPARE(second->state(), QProcess::Running);
    first.Release();
    QVERIFY(second->waitForReadyRead(20000));
    QVERIFY(second->readAllStandardOutput().contains("shown"));
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    // Its main window shown, it gave the lock up again.
    TStartupLock again(home.path());
    QVERIFY(again.Acquire());
}

void TEditorStartupTest::aFailedStartupCheckEndsWithItsMessageAndSavesNothing()
{
    QTemporaryDir root;
    const QString folder = root.path() + '/';
    TEditorOptions options;
    options.Arguments = {"sitelarks"};
    options.Location = PrepareTestLocation(folder);
    options.Location.ApplicationDir = folder + "empty/"; // no data files there
    QDir().mkpath(options.Location.ApplicationDir);
    options.LockFolder = folder;
    QString shown;
    AnswerNextModal([&shown](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            shown += label->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    {
        TEditorApp app(options);
        QVERIFY(!app.Start());
        QVERIFY(!app.Started());
    }
    QVERIFY2(shown.contains("missing some data files"), qPrintable(shown));
    // Loading makes an empty user file, as the user's key would be; nothing is written into it.
    QCOMPARE(QFileInfo(options.Location.UserIniPath).size(), 0);
    TStartupLock lock(folder);
    QVERIFY(lock.Acquire()); // released on the way out
    DropModalAnswerers();
}

void TEditorStartupTest::endingSavesThePlacementAndTheUserValues()
{
    TEditorFixture f;
    QVERIFY(f.Started);
    const QString userIni = SettingsLocation().UserIniPath;
    QCOMPARE(QFileInfo(userIni).size(), 0);
    f.Main().resize(700, 500);
    QTest::qWait(20);
    f.App->End();
    QVERIFY(QFile::exists(userIni));
    QSettings saved(userIni, QSettings::IniFormat);
    QCOMPARE(saved.value("EDITOR/FormWidth").toInt(), 700);
    QCOMPARE(saved.value("EDITOR/FormHeight").toInt(), 500);
}

void TEditorStartupTest::theScreenNeedsSixteenBitsPerPixel_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("refused");
    QTest::newRow("8 bits") << 8 << true;
    QTest::newRow("15 bits") << 15 << true;
    QTest::newRow("16 bits") << 16 << false;
    QTest::newRow("32 bits") << 32 << false;
}

void TEditorStartupTest::theScreenNeedsSixteenBitsPerPixel()
{
    QFETCH(int, bits);
    QFETCH(bool, refused);
    QCOMPARE(CheckColorDepth(bits), refused ? QString("Sitelarks works in 16 bit color mode and higher only") : QString());
    QCOMPARE(DisplayChangeEndsProgram(bits), refused);
}

void TEditorStartupTest::aDisplayDropWarnsAndOffersToSave_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("answer"); // key in the save-changes confirmation, 0: none asked
    QTest::addColumn<bool>("ends");
    QTest::newRow("to 32 bits nothing happens") << 32 << 0 << false;
    QTest::newRow("to 8 bits, No: ends") << 8 << int(Qt::Key_N) << true;
    QTest::newRow("to 8 bits, Cancel: goes on with the card") << 8 << int(Qt::Key_Escape) << false;
}

void TEditorStartupTest::aDisplayDropWarnsAndOffersToSave()
{
    QFETCH(int, bits);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    TEditorFixture f;
    QVERIFY(f.Started);
    f.Main().Action("MIAddScene")->trigger();
    QString warning;
    AnswerNextModal([&warning](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            warning += label->text();
        QTest::keyClick(box, Qt::Key_Return);
    }, "TMsgForm");
    const auto asked = AnswerNextModal([answer](QWidget *box) {
        QTest::keyClick(box, Qt::Key(answer), answer == Qt::Key_Escape ? Qt::NoModifier : Qt::ShiftModifier);
    }, "TSaveMsgForm");
    QCOMPARE(f.App->DisplayChanged(bits), ends);
    QCOMPARE(*asked, answer != 0);
    QCOMPARE(warning.contains("Due to change of resolution, please relaunch Sitelarks"), answer != 0);
    QCOMPARE(f.Doc().Card().SceneCount(), 2);
}

namespace {
// A receiver whose handling fails the way a command's input/output can.
class TFailingReceiver : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw SitelarksError(QStringLiteral("Cannot read the disk"));
        return QObject::event(e);
    }
};
} // namespace

void TEditorStartupTest::anErrorNoCommandHandlesIsShownAndTheProgramGoesOn()
{
    TTestEnv env; // the message box's pictures
    TFailingReceiver receiver;
    for (int round = 0; round < 2; ++round) {
        QString shown;
        const auto answered = AnswerNextModal([&shown](QWidget *box) {
            for (QLabel *label : box->findChildren<QLabel *>())
                shown += label->text();
            QTest::keyClick(box, Qt::Key_Return);
        }, "TMsgForm");
        QEvent event(QEvent::User);
        QVERIFY(!QApplication::sendEvent(&receiver, &event)); // not handled, and no crash
        QVERIFY(*answered);
        QVERIFY2(shown.contains("Cannot read the disk"), qPrintable(shown));
    }
}

// The program's own application object, with its general error handler.
int main(int argc, char **argv)
{
    TEditorApplication app(argc, argv);
    TEditorStartupTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_editor_startup.moc"
