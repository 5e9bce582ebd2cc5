// sitelarks-cli as a user runs it: global options, verb dispatch, exit codes,
// and the checks verb on the build's application directory.
#include "support/clirun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct TRun
{
    int Code = -1;
    QString Out;
    QString Err;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void init() { FHome = std::make_unique<QTemporaryDir>(); }
    void cleanup() { FHome.reset(); }

    void checksPass();
    void checksReportMissingData();
    void exitCodes_data();
    void exitCodes();
    void helpListsVerbs();

private:
    // Runs the program with its user folders inside the test's temporary folder.
    TRun Run(const QStringList &args) const
    {
        const TCliRun run = RunCli(FHome->path(), args);
        return {run.Exit, QString::fromUtf8(run.Out), QString::fromUtf8(run.Err)};
    }
    std::unique_ptr<QTemporaryDir> FHome;
};

void TestCli::checksPass()
{
    const TRun run = Run({"checks"});
    QCOMPARE(run.Code, 0);
    QCOMPARE(run.Out, QString("ok\n"));
    // The run left no temp folder behind, and its user settings file is the test's.
    const QStringList parents = QDir(FHome->path()).entryList({"Sitelarks-*"}, QDir::Dirs);
    QCOMPARE(parents.size(), 1);
    QCOMPARE(QDir(FHome->path() + "/" + parents.first()).entryList({"Tmp*"}, QDir::Dirs), QStringList());
    QVERIFY(QFileInfo::exists(FHome->path() + "/config/Orvane Software/Sitelarks.ini"));
}

void TestCli::checksReportMissingData()
{
    const QString app = FHome->path() + "/emptyapp";
    QDir().mkpath(app + "/Data");
    const TRun run = Run({"checks", "--appdir", app});
    QCOMPARE(run.Code, 1);
    QCOMPARE(run.Err, "error: Sitelarks is missing some data files, please reinstall(" + app + "/Data/cursor.txt)\n");
    QCOMPARE(run.Out, QString());
}

void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::newRow("no verb") << QStringList() << 2 << "Usage:";
    QTest::newRow("unknown verb") << QStringList({"frobnicate"}) << 2 << "error: unknown verb 'frobnicate'";
    QTest::newRow("unknown option") << QStringList({"--frob"}) << 2 << "error: Unknown option 'frob'.";
    QTest::newRow("verb option unknown") << QStringList({"checks", "--frob"}) << 2 << "error: Unknown option 'frob'.";
    QTest::newRow("too many arguments") << QStringList({"checks", "extra"}) << 2
                                        << "error: wrong number of arguments; usage: sitelarks-cli checks";
    QTest::newRow("version") << QStringList({"--version"}) << 0 << "";
    QTest::newRow("verb help") << QStringList({"checks", "--help"}) << 0 << "";
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    const TRun run = Run(args);
    QCOMPARE(run.Code, code);
    QVERIFY2(err.isEmpty() ? run.Err.isEmpty() : run.Err.startsWith(err), qPrintable(run.Err));
}

void TestCli::helpListsVerbs()
{
    const TRun run = Run({"--help"});
    QCOMPARE(run.Code, 0);
    QVERIFY(run.Out.startsWith("Usage: sitelarks-cli [options] VERB [ARGS...]\n"));
    QVERIFY(run.Out.contains("--version"));
    QVERIFY(run.Out.contains("\n  checks [--appdir DIR]\n"));
    const TRun verb = Run({"checks", "--help"});
    QVERIFY2(verb.Out.startsWith("Usage: sitelarks-cli checks [--appdir DIR]"), qPrintable(verb.Out));
    QVERIFY(verb.Out.contains("--appdir <DIR>"));
    const TRun version = Run({"--version"});
    QCOMPARE(version.Out, QString("sitelarks-cli " SITELARKS_VERSION "\n"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
