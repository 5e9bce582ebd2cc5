// sitelarks-cli as a user runs it: global options, verb dispatch, exit codes,
// and the checks verb on the build's application directory.
#include "commands/carddocument.h"
#include "document/registerclasses.h"
#include "support/clirun.h"
#include "support/samplecard.h"
#include "support/testenv.h"
#include "support/wavfixture.h"

#include <QDir>
#include <QRegularExpression>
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
    void initTestCase();
    void init() { FHome = std::make_unique<QTemporaryDir>(); }
    void cleanup() { FHome.reset(); }

    void checksPass();
    void checksReportMissingData();
    void exitCodes_data();
    void exitCodes();
    void helpListsVerbs();
    void fullOutputFails_data();
    void fullOutputFails();
    void readingVerbsWriteNothing_data();
    void cutOffCardFailsTheWritingVerbs_data();
    void cutOffCardFailsTheWritingVerbs();
    void messagesNameTheCause_data();
    void messagesNameTheCause();
    void readingVerbsWriteNothing();
    void readingVerbsWithoutTempDirNamed_data();
    void readingVerbsWithoutTempDirNamed();

private:
    // Runs the program with its user folders inside the test's temporary folder.
    TRun Run(const QStringList &args) const
    {
        const TCliRun run = RunCli(FHome->path(), args);
        return {run.Exit, QString::fromUtf8(run.Out), QString::fromUtf8(run.Err)};
    }
    std::unique_ptr<QTemporaryDir> FHome;
    QTemporaryDir FInputs; // a card and a sound the verbs read
};

void TestCli::initTestCase()
{
    QVERIFY(SaveSampleProject(FInputs.filePath("sample.orv")));
    QFile wav(FInputs.filePath("tone.wav"));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 8000, 8)), WavChunk("data", QByteArray(800, 'x'))}));
}

void TestCli::checksPass()
{
    const TRun run = Run({"checks"});
    QCOMPARE(run.Code, 0);
    QCOMPARE(run.Out, QString("ok\n"));
    // The run left no temp folder behind and wrote no user settings file.
    QCOMPARE(QDir(FHome->path()).entryList({"Sitelarks-*"}, QDir::Dirs), QStringList());
    QVERIFY(!QFileInfo::exists(FHome->path() + "/config/Orvane Software/Sitelarks.ini"));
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

// Every verb that prints fails when its output cannot be written.
void TestCli::fullOutputFails_data()
{
    QTest::addColumn<QStringList>("args");
    const QString card = FInputs.filePath("sample.orv");
    QTest::newRow("info") << QStringList{"info", card};
    QTest::newRow("trace") << QStringList{"trace", card, "--frames", "3"};
    QTest::newRow("card") << QStringList{"card", card};
    QTest::newRow("describe") << QStringList{"describe", card};
    QTest::newRow("wavinfo") << QStringList{"wavinfo", FInputs.filePath("tone.wav")};
    QTest::newRow("checks") << QStringList{"checks"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
}

void TestCli::fullOutputFails()
{
    QFETCH(QStringList, args);
    const TCliRun run = RunCli(FHome->path(), args, QString(), {0, QStringLiteral("/dev/full")});
    QCOMPARE(run.Exit, 1);
    QVERIFY2(QString::fromUtf8(run.Err).contains(QRegularExpression("error: [Cc]annot write .*standard output")),
             run.Err.constData());
}

// Verbs that only read leave neither a settings file nor a temp folder.
void TestCli::readingVerbsWriteNothing_data()
{
    fullOutputFails_data();
}

void TestCli::readingVerbsWriteNothing()
{
    QFETCH(QStringList, args);
    const QString temp = FHome->path() + "/tmp";
    const TCliRun run = RunCli(FHome->path(), args, temp);
    QVERIFY2(run.Exit == 0, run.Err.constData());
    QVERIFY(!QFileInfo::exists(FHome->path() + "/config"));
    QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// With no TMPDIR the card verbs that only read put their working copy on a
// memory filesystem when there is one: what they print stays the same.
void TestCli::readingVerbsWithoutTempDirNamed_data()
{
    QTest::addColumn<QStringList>("args");
    const QString card = FInputs.filePath("sample.orv");
    QTest::newRow("info") << QStringList{"info", card, "--json"};
    QTest::newRow("trace") << QStringList{"trace", card, "--frames", "3"};
    QTest::newRow("card") << QStringList{"card", card};
    QTest::newRow("describe") << QStringList{"describe", card};
}

void TestCli::readingVerbsWithoutTempDirNamed()
{
    QFETCH(QStringList, args);
    const TCliRun named = RunCli(FHome->path(), args);
    TCliShortage unnamed;
    unnamed.NoTempDirNamed = true;
    const TCliRun run = RunCli(FHome->path(), args, QString(), unnamed);
    QVERIFY2(run.Exit == 0, run.Err.constData());
    QCOMPARE(run.Err, named.Err);
    QCOMPARE(run.Out, named.Out);
    QVERIFY(!run.Out.isEmpty());
}

// A project file cut off in its sound: reading verbs warn, writing verbs
// write what there is and fail, so the result is not taken for the card.
void TestCli::cutOffCardFailsTheWritingVerbs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    const QString cut = FInputs.filePath("cut.orv");
    QTest::newRow("info") << QStringList{"info", cut} << 0;
    QTest::newRow("resave") << QStringList{"resave", cut, FInputs.filePath("resaved.orv")} << 1;
    QTest::newRow("export") << QStringList{"export", cut, FInputs.filePath("web/cut")} << 1;
}

void TestCli::cutOffCardFailsTheWritingVerbs()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFile whole(FInputs.filePath("sample.orv"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(FInputs.filePath("cut.orv"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.indexOf("Sound\\Ding.wav;") + 600));
    cut.close();
    const TRun run = Run(args);
    QCOMPARE(run.Code, code);
    QVERIFY2(run.Err.startsWith("warning: " + cut.fileName()
                                + " is damaged; the card opens without what could not be read: Sound\\Ding.wav\n"),
             qPrintable(run.Err));
    if (code != 0)
        QVERIFY2(run.Err.contains("error: the result lacks what could not be read from the project file: "
                                  "Sound\\Ding.wav\n"),
                 qPrintable(run.Err));
}

// Failures say what went wrong with which file, not a guess.
void TestCli::messagesNameTheCause_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    const QString in = FInputs.path();
    QTest::newRow("gif of a missing picture")
        << QStringList{"gif", in + "/nosuch.png", in + "/x.gif"} << 1
        << "error: Cannot open " + in + "/nosuch.png: No such file or directory\n";
    QTest::newRow("wavinfo on a folder") << QStringList{"wavinfo", in} << 1
                                         << "error: " + QFileInfo(in).fileName() + ": file " + in
                                                + " is a folder, not a sound file\n";
    QTest::newRow("checks of a missing folder")
        << QStringList{"checks", "--appdir", in + "/nosuch"} << 1
        << "error: The application folder " + in + "/nosuch does not exist\n";
    QTest::newRow("resave into a missing folder")
        << QStringList{"resave", in + "/sample.orv", in + "/nosuch/x.orv"} << 1
        << "error: Cannot write " + in + "/nosuch/x.orv: No such file or directory\n";
    QTest::newRow("resave onto a folder")
        << QStringList{"resave", in + "/sample.orv", in} << 1
        << "error: Cannot write " + in + ": Filename refers to a directory\n";
}

void TestCli::messagesNameTheCause()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    const TRun run = Run(args);
    QCOMPARE(run.Err, err);
    QCOMPARE(run.Code, code);
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
