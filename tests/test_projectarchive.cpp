// The project archive: exact bytes of what is packed, round trips of working
// directories, and the entries that must never be written when unpacking.
#include "base/error.h"
#include "base/messages.h"
#include "document/projectarchive.h"
#include "support/filebytes.h"
#include "support/messagecollector.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray EntryHeader(const QByteArray &path, qint64 size)
{
    QByteArray header = path + ';' + QByteArray::number(size) + ';';
    return header.leftJustified(ArchiveEntryHeaderSize, ' ');
}

QByteArray Entry(const QByteArray &path, const QByteArray &data)
{
    return EntryHeader(path, data.size()) + data;
}

// relative path -> bytes of every file below dir
QMap<QString, QByteArray> Contents(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), ReadBytes(path));
    }
    return files;
}

QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(size);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(gen.bounded(256));
    return bytes;
}

} // namespace

class TestProjectArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir FTmp;
    int FCase = 0;

    // A fresh working directory with the three media folders.
    QString NewWorkDir()
    {
        const QString dir = FTmp.filePath(QStringLiteral("work%1").arg(++FCase));
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(dir + u'/' + QLatin1String(folder));
        return dir;
    }

    QString ArchiveFile(const QByteArray &bytes)
    {
        const QString path = FTmp.filePath(QStringLiteral("archive%1.orv").arg(++FCase));
        WriteBytes(path, bytes);
        return path;
    }

private slots:
    void packWritesHeaderPaddedEntriesAndBackslashes()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Card.Dat", "Ver970609\r\n468\r\n");
        WriteBytes(dir + "/Image/logo.bmp", "BMlogo");
        WriteBytes(dir + "/Image/ImageMagazine.INI", "ItemDB 0\r\n");
        WriteBytes(dir + "/Sound/Empty.wav", QByteArray());     // empty: left out
        WriteBytes(dir + "/Temp", "4711\nhost\nsitelarks\n");  // the lock file, never packed
        WriteBytes(dir + "/Image/Temp", "T");                     // a medium of that name is
        WriteBytes(dir + "/.staging/Card.Dat", "not packed");   // dot folders are skipped
        const QString archive = FTmp.filePath("format.orv");

        QVERIFY(PackDirectory(dir, archive));

        const QByteArray expected = QByteArray("Ver970609") + Entry("Card.Dat", "Ver970609\r\n468\r\n")
                                    + Entry("Image\\ImageMagazine.INI", "ItemDB 0\r\n") + Entry("Image\\logo.bmp", "BMlogo")
                                    + Entry("Image\\Temp", "T");
        const QByteArray actual = ReadBytes(archive);
        QCOMPARE(actual, expected);
        QCOMPARE(actual.mid(9, ArchiveEntryHeaderSize).trimmed(), QByteArray("Card.Dat;16;"));
    }

    void packLeavesNoTemporaryFiles()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Card.Dat", "x");
        QDir out(FTmp.filePath("out"));
        out.mkpath(".");
        QVERIFY(PackDirectory(dir, out.filePath("a.orv")));
        QCOMPARE(out.entryList(QDir::Files | QDir::Hidden), QStringList{"a.orv"});
    }

    void roundTripRestoresEveryFile()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Card.Dat", "Ver970609\r\n468\r\n120\r\n");
        WriteBytes(dir + "/Image/Big picture.bmp", RandomBytes(9 * 1024 * 1024 + 17)); // several copy chunks
        WriteBytes(dir + "/Image/ImageMagazine.INI", "ItemDB 0\r\n");
        WriteBytes(dir + "/Animation/Runner.bmp", RandomBytes(70000));
        WriteBytes(dir + "/Sound/Ding.wav", RandomBytes(4000));
        WriteBytes(dir + QString::fromUtf8("/Image/Grüße.bmp"), "umlaut");
        const QString archive = FTmp.filePath("roundtrip.orv");
        QVERIFY(PackDirectory(dir, archive));

        const QString target = NewWorkDir();
        QStringList skipped;
        QVERIFY(UnpackArchive(archive, target, &skipped));
        QVERIFY(skipped.isEmpty());
        QCOMPARE(Contents(target), Contents(dir));
    }

    void acceptedHeaders_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("current") << QByteArray("Ver970609") << true;
        QTest::newRow("old") << QByteArray("Ver970518") << true;
        QTest::newRow("short file") << QByteArray("Ver97") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("other") << QByteArray("PK\x03\x04xxxxxxxxxxxx") << false;
        QTest::newRow("lower case") << QByteArray("ver970609") << false;
    }
    void acceptedHeaders()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        const QString archive = ArchiveFile(bytes + (bytes.size() >= 9 ? Entry("Card.Dat", "card") : QByteArray()));
        QCOMPARE(ArchiveHeaderAccepted(archive), accepted);
        const QString dir = NewWorkDir();
        QCOMPARE(UnpackArchive(archive, dir), accepted);
        QCOMPARE(QFile::exists(dir + "/Card.Dat"), accepted && bytes.size() >= 9);
    }

    void missingArchiveThrows()
    {
        QVERIFY_THROWS_EXCEPTION(SitelarksError, ArchiveHeaderAccepted(FTmp.filePath("nothing-here.orv")));
        QVERIFY_THROWS_EXCEPTION(SitelarksError, UnpackArchive(FTmp.filePath("nothing-here.orv"), NewWorkDir()));
    }

    void zeroSizeEntryIsFollowedByTheNextHeader()
    {
        const QString archive = ArchiveFile("Ver970609" + EntryHeader("Image\\nothing.bmp", 0) + EntryHeader("Image\\minus.bmp", -4)
                                            + Entry("Card.Dat", "card"));
        const QString dir = NewWorkDir();
        QVERIFY(UnpackArchive(archive, dir));
        QCOMPARE(ReadBytes(dir + "/Card.Dat"), QByteArray("card"));
        QVERIFY(!QFile::exists(dir + "/Image/nothing.bmp"));
        QVERIFY(!QFile::exists(dir + "/Image/minus.bmp"));
    }

    void unsafeEntriesAreNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("entryPath");
        QTest::newRow("parent") << QByteArray("..\\escape.txt");
        QTest::newRow("parent inside") << QByteArray("Image\\..\\..\\escape.txt");
        QTest::newRow("parent slashes") << QByteArray("Image/../../escape.txt");
        QTest::newRow("drive") << QByteArray("C:\\escape.txt");
        QTest::newRow("drive relative") << QByteArray("C:escape.txt");
        QTest::newRow("rooted backslash") << QByteArray("\\escape.txt");
        QTest::newRow("absolute host path") << QByteArray("/ESCAPE_ABSOLUTE/escape.txt");
        QTest::newRow("empty") << QByteArray("");
    }
    void unsafeEntriesAreNeverWritten()
    {
        QFETCH(QByteArray, entryPath);
        // The working directory sits two levels down so that "..\.." stays in the test folder.
        const QString outer = FTmp.filePath(QStringLiteral("outer%1").arg(++FCase));
        const QString dir = outer + "/inner/work";
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(dir + u'/' + QLatin1String(folder));
        const QString archive = ArchiveFile("Ver970609" + Entry(entryPath, "evil") + Entry("Card.Dat", "card"));

        QStringList skipped;
        QVERIFY(UnpackArchive(archive, dir, &skipped));
        QCOMPARE(skipped, QStringList{QString::fromLatin1(entryPath)});
        QCOMPARE(ReadBytes(dir + "/Card.Dat"), QByteArray("card"));
        QDirIterator it(outer, QDir::Files, QDirIterator::Subdirectories);
        QStringList written;
        while (it.hasNext())
            written << QDir(outer).relativeFilePath(it.next());
        QCOMPARE(written, QStringList{"inner/work/Card.Dat"});
        QVERIFY(!QFile::exists("/ESCAPE_ABSOLUTE"));
    }

    void lockFileIsNeverReplaced()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Temp", "lock");
        const QString archive = ArchiveFile("Ver970609" + Entry("TEMP", "overwritten") + Entry("Image\\Temp", "medium"));
        QStringList skipped;
        QVERIFY(UnpackArchive(archive, dir, &skipped));
        QCOMPARE(skipped, QStringList{"TEMP"});
        QCOMPARE(ReadBytes(dir + "/Temp"), QByteArray("lock"));
        QCOMPARE(ReadBytes(dir + "/Image/Temp"), QByteArray("medium"));
    }

    void entryInMissingFolderIsSkippedAndUnpackGoesOn()
    {
        const QString archive = ArchiveFile("Ver970609" + Entry("preview\\index.html", "<html>") + Entry("Image\\a.bmp", "A"));
        const QString dir = NewWorkDir();
        QStringList skipped;
        QVERIFY(UnpackArchive(archive, dir, &skipped));
        QCOMPARE(skipped, QStringList{"preview\\index.html"});
        QVERIFY(!QFileInfo::exists(dir + "/preview"));
        QCOMPARE(ReadBytes(dir + "/Image/a.bmp"), QByteArray("A"));
    }

    void foldersAndFilesMatchWithoutRegardToCase()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Image/Logo.bmp", "old");
        const QString archive = ArchiveFile("Ver970609" + Entry("IMAGE\\logo.BMP", "new"));
        QVERIFY(UnpackArchive(archive, dir));
        QCOMPARE(QDir(dir + "/Image").entryList(QDir::Files), QStringList{"Logo.bmp"});
        QCOMPARE(ReadBytes(dir + "/Image/Logo.bmp"), QByteArray("new"));
    }

    void truncatedEntryIsNotWritten()
    {
        const QByteArray whole = "Ver970609" + Entry("Card.Dat", "card") + EntryHeader("Image\\cut.bmp", 1000) + QByteArray(400, 'x');
        const QString archive = ArchiveFile(whole);
        const QString dir = NewWorkDir();
        QStringList skipped;
        QVERIFY(UnpackArchive(archive, dir, &skipped));
        QCOMPARE(ReadBytes(dir + "/Card.Dat"), QByteArray("card"));
        QVERIFY(!QFile::exists(dir + "/Image/cut.bmp"));
        QCOMPARE(skipped, QStringList{"Image\\cut.bmp"});
    }

    void trailingPartialHeaderEndsTheArchive()
    {
        const QString archive = ArchiveFile("Ver970609" + Entry("Card.Dat", "card") + QByteArray("Image\\a.bmp;3;"));
        const QString dir = NewWorkDir();
        QVERIFY(UnpackArchive(archive, dir));
        QCOMPARE(Contents(dir).keys(), QStringList{"Card.Dat"});
    }

    void damagedEntryHeaderThrows()
    {
        const QString archive = ArchiveFile("Ver970609" + Entry("Card.Dat", "card") + QByteArray(ArchiveEntryHeaderSize, 'z'));
        QVERIFY_THROWS_EXCEPTION(SitelarksError, UnpackArchive(archive, NewWorkDir()));
    }

    void vanishedFileIsReportedAndLeftOut()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Card.Dat", "card");
        QVERIFY(QFile::link(dir + "/Image/gone.bmp", dir + "/Image/dangling.bmp"));
        const QString archive = FTmp.filePath("vanished.orv");
        TMessageCollector log;
        QVERIFY(PackDirectory(dir, archive));
        QCOMPARE(log.Messages, QStringList{"Error|Could not find " + dir + "/Image/dangling.bmp"});
        QCOMPARE(ReadBytes(archive), QByteArray("Ver970609") + Entry("Card.Dat", "card"));
    }

    void failedPackKeepsThePreviousProjectFile()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Card.Dat", "card");
        WriteBytes(dir + "/Image/huge.bmp", QByteArray(3 * 1024 * 1024, 'h'));
        const QString archive = FTmp.filePath("previous.orv");
        const QByteArray previous = "Ver970609" + Entry("Card.Dat", "the card saved before");
        WriteBytes(archive, previous);

        // A file size limit makes the write fail the way a full disk does.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 1024 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        TMessageCollector log;
        const bool packed = PackDirectory(dir, archive);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!packed);
        QCOMPARE(log.Messages, QStringList{"Error|Not enough disk space for saving Sitelarks"});
        QCOMPARE(ReadBytes(archive), previous);
        QCOMPARE(QDir(FTmp.path()).entryList({"previous.orv*"}, QDir::Files | QDir::Hidden), QStringList{"previous.orv"});
    }

    void packIntoMissingFolderFails()
    {
        const QString dir = NewWorkDir();
        WriteBytes(dir + "/Card.Dat", "card");
        TMessageCollector log;
        QVERIFY(!PackDirectory(dir, FTmp.filePath("no/such/folder/x.orv")));
        // A missing folder is not a full disk.
        QCOMPARE(log.Messages, QStringList{"Error|Cannot write " + FTmp.filePath("no/such/folder/x.orv")
                                           + ": No such file or directory"});
    }
};

QTEST_GUILESS_MAIN(TestProjectArchive)
#include "test_projectarchive.moc"
