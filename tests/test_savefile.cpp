// Files are written whole or not at all: the write helper on its own, and the
// verbs that write files run on a disk too short for what they write (a
// child process under a file size limit), where each must fail, say why and
// keep the earlier file of that name as it was.
#include "base/savefile.h"
#include "commands/carddocument.h"
#include "document/registerclasses.h"
#include "support/clirun.h"
#include "support/samplecard.h"
#include "support/testenv.h"
#include "support/wavfixture.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The verb's file arguments as paths inside folder.
QStringList InFolder(QStringList args, const QString &folder)
{
    for (qsizetype i = 1; i < args.size(); ++i)
        args[i] = folder + QLatin1Char('/') + args[i];
    return args;
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString FCard;

    QString Path(const QString &name) const { return FDir.filePath(name); }

private slots:
    void initTestCase()
    {
        FCard = Path("sample.orv");
        QVERIFY(SaveSampleProject(FCard));
        // A picture of noise, whose GIF is far larger than its PNG.
        QImage noise(200, 200, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        QVERIFY(noise.save(Path("noise.png")));
        // Two seconds of 16-bit mono sound: an AU file of 16 KB.
        std::vector<int> samples(2 * 8000);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int((i * 37) % 20000) - 10000;
        WriteAll(Path("tone.wav"), WavFile({WavChunk("fmt ", WavFormatBody(1, 1, 8000, 16)),
                                            WavChunk("data", PcmBytes(16, samples))}));
    }

    void writesAndReplaces()
    {
        const QString target = Path("plain.txt");
        QString why;
        QVERIFY(WriteFileSafely(target, "first", &why));
        QVERIFY(WriteFileSafely(target, "second", &why));
        QCOMPARE(ReadAll(target), QByteArray("second"));
    }

    void failuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("into a missing folder") << "missing/file.txt" << "No such file or directory";
        QTest::newRow("onto a folder") << "folder" << "Filename refers to a directory";
    }

    void failuresKeepTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QDir().mkpath(Path("folder"));
        QString why;
        QVERIFY(!WriteFileSafely(Path(target), "bytes", &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        QVERIFY(QFileInfo(Path("folder")).isDir());
        QVERIFY(!QFileInfo::exists(Path("missing")));
    }

    void verbsOnAShortDisk_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("message");
        // Each limit is above what the verb must write on its way (the
        // unpacked card, the stage picture) and below the file it is asked
        // for.
        const QString tooLarge = "File too large";
        QTest::newRow("render") << QStringList{"render", "sample.orv", "out.bmp"} << "out.bmp" << qint64(40000)
                                << tooLarge;
        // The stage picture is written first, and is larger than the GIF.
        QTest::newRow("snapshot") << QStringList{"snapshot", "sample.orv", "out.gif"} << "out.gif" << qint64(16000)
                                  << "Error saving image";
        QTest::newRow("gif") << QStringList{"gif", "noise.png", "out.gif"} << "out.gif" << qint64(8000) << tooLarge;
        QTest::newRow("wav2au") << QStringList{"wav2au", "tone.wav", "out.au"} << "out.au" << qint64(4096)
                                << tooLarge;
        QTest::newRow("resave") << QStringList{"resave", "sample.orv", "out.orv"} << "out.orv" << qint64(8000)
                                << "Not enough disk space for saving Sitelarks";
    }

    void verbsOnAShortDisk()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QFETCH(qint64, limit);
        QFETCH(QString, message);
        QTemporaryDir work;
        for (const QString &input : {QStringLiteral("sample.orv"), QStringLiteral("noise.png"), QStringLiteral("tone.wav")})
            QVERIFY(QFile::copy(Path(input), work.filePath(input)));
        const QByteArray earlier = "an earlier file that must survive";
        WriteAll(work.filePath(output), earlier);
        const TCliRun run = RunCli(work.path() + "/home", InFolder(args, work.path()), work.path() + "/tmp", {limit, {}});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.contains(message.toUtf8()), run.Err.constData());
        QCOMPARE(ReadAll(work.filePath(output)), earlier);
        // Nothing half-written is left beside it.
        QStringList left = QDir(work.path()).entryList(QDir::Files);
        left.sort();
        QStringList expected{"noise.png", "sample.orv", "tone.wav"};
        if (!expected.contains(output))
            expected << output;
        expected.sort();
        QCOMPARE(left, expected);
    }

    // Opening a card where its working copy does not fit says so, rather
    // than calling the card damaged.
    void openingOnAShortDisk()
    {
        QTemporaryDir work;
        const TCliRun run = RunCli(work.path() + "/home", {"info", FCard}, work.path() + "/tmp", {1000, {}});
        QCOMPARE(run.Exit, 1);
        QVERIFY2(run.Err.startsWith("error: Cannot write ") && run.Err.endsWith(": File too large\n"),
                 run.Err.constData());
        QVERIFY2(!run.Err.contains("damaged"), run.Err.constData());
    }

    // The same verbs with room enough write the file.
    void verbsWithRoom_data() { verbsOnAShortDisk_data(); }
    void verbsWithRoom()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QTemporaryDir work;
        for (const QString &input : {QStringLiteral("sample.orv"), QStringLiteral("noise.png"), QStringLiteral("tone.wav")})
            QVERIFY(QFile::copy(Path(input), work.filePath(input)));
        WriteAll(work.filePath(output), "an earlier file");
        const TCliRun run = RunCli(work.path() + "/home", InFolder(args, work.path()), work.path() + "/tmp", {4 << 20, {}});
        QVERIFY2(run.Exit == 0, run.Err.constData());
        QVERIFY(QFileInfo(work.filePath(output)).size() > 100);
    }
};

QTEST_GUILESS_MAIN(TestSaveFile)
#include "test_savefile.moc"
