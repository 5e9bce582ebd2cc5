// Starting the editor: a second instance waits at the start-up lock until
// the first has shown its main window; a start-up check that fails ends the
// start with its message and saves nothing; the user values and the window
// placement are written when the editor ends.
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

QTEST_MAIN(TEditorStartupTest)
#include "test_editor_startup.moc"
