// Resource archives, the interface archive, the button bitmap cache and the
// media library lookups, on small archives made in a temporary folder.
#include "base/error.h"
#include "media/resarchive.h"
#include "base/settings.h"
#include "support/archivefixture.h"

#include <QTemporaryDir>
#include <QTest>

class TestResArchive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FRoot;
    QString FDir;
    QByteArray FBark;

    QString Path(const QString &relative) const { return FDir + relative; }
    static QImage Marker()
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        return image;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FRoot.isValid());
        FDir = FRoot.path() + u'/';
        FBark = WavBytes(8000, QByteArray("\x80\x90\xa0\x90\x80\x70\x60", 7));

        // data directory: interface and cursor archives
        WriteArchive(Path("Data"), "inter",
                     {{"stdwin\\single.bmp", BmpBytes(7, 5, Qt::red)},
                      {"Logo.bmp", BmpBytes(4, 4, Qt::blue)}},
                     {"toolong.bmp;0;99999"});
        WriteArchive(Path("Data"), "cursors", {{"00.bmp", BmpBytes(32, 32, Qt::white)}});
        // interface directory: loose files, one shadowed by the archive
        WriteFixtureFile(Path("Inter/Loose/Pic.BMP"), BmpBytes(6, 2, Qt::green));
        WriteFixtureFile(Path("Inter/StdWin/Single.bmp"), BmpBytes(9, 9, Qt::yellow));
        WriteFixtureFile(Path("Inter/logo.bmp"), BmpBytes(8, 3, Qt::cyan));

        // the built-in library; its index files spelt in upper case on disk
        WriteArchive(Path("Lib"), "IMAGE.RIF", "Image.Rdf",
                     {{"dog\\o1s1c1.bmp", BmpBytes(3, 2, Qt::red)},
                      {"Dog\\o1s1c2.bmp", BmpBytes(3, 3, Qt::red)},
                      {"dup.bmp", BmpBytes(5, 1, Qt::red)},
                      {"dup.bmp", BmpBytes(6, 1, Qt::red)}},
                     {"broken.bmp;12x;10", "nolength.bmp;0", "past.bmp;0;1000000", "far.bmp;999999;1",
                      "signed.bmp;-1;10"});
        WriteArchive(Path("Lib"), "anim",
                     {{"walk\\o1s1c1.bmp", BmpBytes(20, 5, Qt::red)},
                      {"walker\\o1s1c1.bmp", BmpBytes(20, 5, Qt::red)},
                      {"walk\\o2s1c1.bmp", BmpBytes(20, 5, Qt::red)},
                      {"walk.bmp", BmpBytes(20, 5, Qt::red)}});
        WriteArchive(Path("Lib"), "sound", {{"bark.wav", FBark}});
        WriteArchive(Path("Preview"), "image", {{"dog.bmp", BmpBytes(16, 12, Qt::gray)}});
        WriteArchive(Path("Java"), "image", {{"dog\\o1s1c1.gif", GifBytes()}});
        // a second library without animations; a third whose data file is missing
        WriteArchive(Path("Extra"), "image", {{"cat.bmp", BmpBytes(2, 7, Qt::black)}});
        WriteArchive(Path("NoData"), "image", {{"cat.bmp", BmpBytes(2, 7, Qt::black)}});
        QVERIFY(QFile::remove(Path("NoData/image.rdf")));
    }

    void init()
    {
        ResetResourceArchives();
        TSettings &s = Settings();
        s = TSettings();
        s.DataDir = Path("Data/");
        s.InterfaceDir = Path("Inter/");
        s.SearchEnabled = true;
        s.searchLibrary = Path("Lib/");
        s.searchPreview = Path("Preview/");
        s.searchJava = Path("Java/");
        s.LibraryNames = QStringList{"deflib", "Extra", "nodata", "nameonly"};
        s.LibraryDirs = QStringList{Path("Lib/"), Path("Extra"), Path("NoData/"), QString()};
        s.PreviewDirs = QStringList{Path("Preview/"), QString(), QString(), QString()};
        s.JavaDirs = QStringList{Path("Java/"), QString(), QString(), QString()};
        LoadCursorArchiveIndex();
        LoadLibraryIndexes();
    }

    void cleanupTestCase() { ResetResourceArchives(); }

    // The archives the build packs into its application directory.
    void buildArchives()
    {
        const QString data = QStringLiteral(SITELARKS_APPDIR "/Data/");
        if (!QFile::exists(data + "cursors.rif"))
            QSKIP("the application directory of the build has no archives");
        LoadCursorArchiveIndex(data + "cursors.rif");
        QVERIFY(!CursorArchiveIndex().isEmpty());
        QImage cursor;
        QVERIFY(LoadLibraryBitmap("deflib/cursors/00", cursor));
        QVERIFY(!cursor.isNull());
        OpenInterfaceArchive(data + "inter");
        QVERIFY(InterfaceArchiveOpen());
        QImage dummy;
        QVERIFY(ReadInterfaceEntry("dummy.bmp", dummy));
        QCOMPARE(LoadInterfaceBitmap("dummy").size(), dummy.size());
    }

    // --- index lines -------------------------------------------------------

    void findArchiveEntry_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("length");
        QTest::newRow("plain") << "a\\b.bmp;12;34" << "A\\B.BMP" << true << qint64(12) << qint64(34);
        QTest::newRow("upper-case name") << "A.bmp;1;2" << "a.bmp" << false << qint64(0) << qint64(0);
        QTest::newRow("offset not decimal") << "a;1x;2" << "a" << false << qint64(0) << qint64(0);
        QTest::newRow("length not decimal") << "a;1;0x10" << "a" << false << qint64(0) << qint64(0);
        QTest::newRow("third field") << "a;1;2;3" << "a" << false << qint64(0) << qint64(0);
        QTest::newRow("no length") << "a;1" << "a" << false << qint64(0) << qint64(0);
        QTest::newRow("no fields") << "a" << "a" << false << qint64(0) << qint64(0);
        QTest::newRow("negative offset") << "a;-4;2" << "a" << false << qint64(0) << qint64(0);
        QTest::newRow("blanks around numbers") << "a; 7 ;8 " << "a" << true << qint64(7) << qint64(8);
    }

    void findArchiveEntry()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(qint64, offset);
        QFETCH(qint64, length);
        TArchiveEntry entry;
        QCOMPARE(FindArchiveEntry({line}, key, entry), found);
        if (found) {
            QCOMPARE(entry.Offset, offset);
            QCOMPARE(entry.Length, length);
        }
    }

    void firstMatchDecides()
    {
        TArchiveEntry entry;
        QVERIFY(!FindArchiveEntry({"a;x;1", "a;0;1"}, "a", entry));
        QVERIFY(FindArchiveEntry({"a;3;1", "a;0;1"}, "a", entry));
        QCOMPARE(entry.Offset, qint64(3));
    }

    // --- media paths -------------------------------------------------------

    void parseMediaPath()
    {
        const TMediaPath p = ParseMediaPath("DefLib/IMAGE/Dog/o1s1c1");
        QCOMPARE(p.Library, QString("DefLib"));
        QCOMPARE(p.Type, QString("image"));
        QCOMPARE(p.Key, QString("Dog\\o1s1c1"));
        QVERIFY(IsPlainFilePath("C:\\Pics\\a.bmp"));
        QVERIFY(IsPlainFilePath("/home/a.bmp"));
        QVERIFY(!IsPlainFilePath("deflib/image/a"));
        QVERIFY(!IsPlainFilePath("\\StdWin\\Single"));
    }

    void loadLibraryBitmap_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QSize>("size"); // invalid: nothing found
        QTest::newRow("separators and case") << "deflib/IMAGE/Dog/o1s1c1" << 0 << QSize(3, 2);
        QTest::newRow("backslashes, extension") << "DEFLIB\\image\\dog\\o1s1c1.BMP" << 0 << QSize(3, 2);
        QTest::newRow("upper-case index name") << "deflib/image/dog/o1s1c2" << 0 << QSize();
        QTest::newRow("first of two lines") << "deflib/image/dup" << 0 << QSize(5, 1);
        QTest::newRow("offset not decimal") << "deflib/image/broken" << 0 << QSize();
        QTest::newRow("no length field") << "deflib/image/nolength" << 0 << QSize();
        QTest::newRow("runs past end") << "deflib/image/past" << 0 << QSize();
        QTest::newRow("starts past end") << "deflib/image/far" << 0 << QSize();
        QTest::newRow("negative offset") << "deflib/image/signed" << 0 << QSize();
        QTest::newRow("missing entry") << "deflib/image/horse" << 0 << QSize();
        QTest::newRow("preview variant") << "deflib/image/dog" << 1 << QSize(16, 12);
        QTest::newRow("library variant lacks preview entry") << "deflib/image/dog" << 0 << QSize();
        QTest::newRow("second library") << "EXTRA/Image/Cat" << 0 << QSize(2, 7);
        QTest::newRow("cursor") << "deflib/cursors/00" << 0 << QSize(32, 32);
        QTest::newRow("cursor, library ignored") << "other/CURSORS/00.bmp" << 2 << QSize(32, 32);
        QTest::newRow("no animations in second library") << "extra/anim/walk\\o1s1c1" << 0 << QSize();
        QTest::newRow("library without directories") << "nameonly/image/cat" << 0 << QSize();
    }

    void loadLibraryBitmap()
    {
        QFETCH(QString, path);
        QFETCH(int, variant);
        QFETCH(QSize, size);
        TMessageCollector messages;
        QImage bitmap = Marker();
        QCOMPARE(LoadLibraryBitmap(path, bitmap, variant), size.isValid());
        QCOMPARE(LibraryEntryExists(path, variant), size.isValid());
        if (size.isValid())
            QCOMPARE(bitmap.size(), size);
        else
            QCOMPARE(bitmap, Marker());
        QCOMPARE(messages.Messages, QStringList());
    }

    void plainFilePath()
    {
        WriteFixtureFile(Path("Loose/Plain.bmp"), BmpBytes(4, 9, Qt::red));
        TMessageCollector messages;
        QImage bitmap = Marker();
        QVERIFY(LoadLibraryBitmap(Path("Loose/Plain.bmp"), bitmap));
        QCOMPARE(bitmap.size(), QSize(4, 9));
        // letter case of the host path does not matter, ".bmp" is added
        bitmap = Marker();
        QVERIFY(LoadLibraryBitmap(Path("LOOSE/plain"), bitmap));
        QCOMPARE(bitmap.size(), QSize(4, 9));
        QVERIFY(LibraryEntryExists(Path("loose/PLAIN.bmp")));
        bitmap = Marker();
        QVERIFY(!LoadLibraryBitmap(Path("Loose/none.bmp"), bitmap));
        QVERIFY(!LoadLibraryBitmap("C:\\Pics\\dog.bmp", bitmap));
        QCOMPARE(bitmap, Marker());
        QCOMPARE(messages.Messages, QStringList());
    }

    void unknownTypeOrLibraryIsReportedAndMissing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("type") << "deflib/movie/dog" << "Error|Bad media type movie";
        QTest::newRow("library") << "NoLib/Image/dog" << "Error|Bad media library image nolib";
        QTest::newRow("nothing but a name") << "dog" << "Error|Bad media type ";
    }

    void unknownTypeOrLibraryIsReportedAndMissing()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        TMessageCollector messages;
        QImage bitmap = Marker();
        QVERIFY(!LoadLibraryBitmap(path, bitmap));
        QCOMPARE(bitmap, Marker());
        QVERIFY(!LibraryEntryExists(path));
        QVERIFY(ExtractLibraryEntry(path + ".bmp").isEmpty());
        QCOMPARE(ListEntryVariants(path), QStringList());
        QCOMPARE(messages.Messages, QStringList(4, message));
    }

    void libraryNotFound()
    {
        TMessageCollector messages;
        QCOMPARE(LibraryDirectory("Ghost", 0), QString());
        QCOMPARE(messages.Messages, QStringList{"Error|Library not found ghost"});
        // a library whose indexes were read but that has left the library list
        Settings().LibraryNames[1] = "renamed";
        QImage bitmap = Marker();
        QVERIFY(!LoadLibraryBitmap("extra/image/cat", bitmap));
        QCOMPARE(bitmap, Marker());
        QCOMPARE(messages.Messages.last(), QString("Error|Library not found extra"));
    }

    void libraryDirectoryEndsInSlash()
    {
        QCOMPARE(LibraryDirectory("DEFLIB", lvApplet), Path("Java/"));
        QCOMPARE(LibraryDirectory("extra", lvLibrary), Path("Extra/"));
    }

    void missingDataFileIsReported()
    {
        TMessageCollector messages;
        QImage bitmap = Marker();
        QVERIFY(!LoadLibraryBitmap("nodata/image/cat", bitmap));
        QCOMPARE(bitmap, Marker());
        QCOMPARE(messages.Messages, QStringList{"Error|Could not open " + Path("NoData/image.rdf")});
        QVERIFY(!LibraryEntryExists("nodata/image/cat"));
    }

    // --- index lists -------------------------------------------------------

    void indexLists()
    {
        TMessageCollector messages; // no message for a library without anim.rif
        QVERIFY(LibraryIndexesLoaded());
        const TMediaIndexList &anims = MediaIndexList("anim", lvLibrary);
        QCOMPARE(anims.size(), 4);
        QCOMPARE(anims[0].Name, QString("deflib"));
        QCOMPARE(anims[0].Lines.size(), 4);
        QCOMPARE(anims[1].Name, QString("Extra"));
        QVERIFY(anims[1].Lines.isEmpty());
        QCOMPARE(MediaIndexList("image", lvPreview)[0].Lines, QStringList{"dog.bmp;0;" + QString::number(BmpBytes(16, 12, Qt::gray).size())});
        // sound has the library variant only
        QCOMPARE(MediaIndexList("sound", lvApplet)[0].Lines.size(), 1);
        QCOMPARE(MediaIndexList("CURSORS", 0)[0].Lines, CursorArchiveIndex());
        QCOMPARE(*FindLibraryIndex("Image", "EXTRA", lvLibrary), QStringList{"cat.bmp;0;" + QString::number(BmpBytes(2, 7, Qt::black).size())});
        QCOMPARE(messages.Messages, QStringList());
        QVERIFY(MediaIndexList("gif", 0).isEmpty());
        QCOMPARE(messages.Messages, QStringList{"Error|Bad media type gif"});
    }

    void indexesNeedSearchAndLibraryDirectory()
    {
        ResetResourceArchives();
        Settings().SearchEnabled = false;
        LoadLibraryIndexes();
        QVERIFY(!LibraryIndexesLoaded());
        Settings().SearchEnabled = true;
        Settings().searchLibrary = Path("NotInserted/");
        LoadLibraryIndexes();
        QVERIFY(!LibraryIndexesLoaded());
        QVERIFY(QDir().mkpath(Path("NotInserted")));
        LoadLibraryIndexes();
        QVERIFY(LibraryIndexesLoaded());
        QCOMPARE(MediaIndexList("image", 0).size(), 4);
        // a second load does not double the lists
        LoadLibraryIndexes();
        QCOMPARE(MediaIndexList("image", 0).size(), 4);
        ReleaseLibraryIndexes();
        QVERIFY(!LibraryIndexesLoaded());
        QVERIFY(MediaIndexList("image", 0).isEmpty());
    }

    void listEntryVariants()
    {
        QCOMPARE(ListEntryVariants("deflib/anim/walk"), (QStringList{"walk\\o1s1c1.bmp", "walk\\o2s1c1.bmp"}));
        QCOMPARE(ListEntryVariants("DefLib\\ANIM\\Walker"), QStringList{"walker\\o1s1c1.bmp"});
        QCOMPARE(ListEntryVariants("deflib/anim/run"), QStringList());
    }

    // --- extraction --------------------------------------------------------

    void extractEntry()
    {
        QCOMPARE(ExtractLibraryEntry("DEFLIB/Sound/Bark.WAV"), FBark);
        QVERIFY(ExtractLibraryEntry("deflib/sound/bark").isEmpty()); // no extension is added
        const QString target = Path("Out/bark.wav");
        QDir().mkpath(Path("Out"));
        QVERIFY(ExtractLibraryEntryToFile("deflib/sound/bark.wav", target));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), FBark);
        QVERIFY(!ExtractLibraryEntryToFile("deflib/sound/meow.wav", Path("Out/meow.wav")));
        QVERIFY(!QFile::exists(Path("Out/meow.wav")));
    }

    void extractToUnwritableDestinationThrows()
    {
        QVERIFY_THROWS_EXCEPTION(SitelarksError,
                                 ExtractLibraryEntryToFile("deflib/sound/bark.wav", Path("NoSuchDir/x/bark.wav")));
    }

    void extractLibraryGif_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("as stored in an origin") << "deflib/image/dog\\o1s1c1.bmp";
        QTest::newRow("other case and separators") << "DefLib/Image/Dog/O1S1C1.BMP";
    }

    void extractLibraryGif()
    {
        QFETCH(QString, path);
        const QString target = Path("Out/dog.gif");
        QDir().mkpath(Path("Out"));
        QFile::remove(target);
        QVERIFY(ExtractLibraryGif(path, target));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), GifBytes());
        QCOMPARE(QImage(target).size(), QSize(1, 1));
    }

    // --- interface archive -------------------------------------------------

    void interfaceBitmap_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("archive entry beats loose file") << "\\StdWin\\Single" << QSize(7, 5);
        QTest::newRow("with extension") << "StdWin\\Single.BMP" << QSize(7, 5);
        QTest::newRow("slashes") << "StdWin/Single" << QSize(7, 5);
        QTest::newRow("leading slash is a separator") << "/StdWin/Single" << QSize(7, 5);
        QTest::newRow("upper-case index name: loose file") << "Logo" << QSize(8, 3);
        QTest::newRow("loose file, case ignored") << "\\loose\\pic" << QSize(6, 2);
        QTest::newRow("entry past end: empty") << "toolong" << QSize(10, 10);
        QTest::newRow("nothing: empty") << "StdWin\\Missing" << QSize(10, 10);
        QTest::newRow("host file") << "" << QSize(9, 9); // filled in below
    }

    void interfaceBitmap()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        if (name.isEmpty())
            name = Path("Inter/StdWin/Single.bmp");
        OpenInterfaceArchive(Path("Data/inter"));
        QVERIFY(InterfaceArchiveOpen());
        QCOMPARE(LoadInterfaceBitmap(name).size(), size);
    }

    void interfaceBitmapWithoutArchive()
    {
        QVERIFY(!InterfaceArchiveOpen());
        QCOMPARE(LoadInterfaceBitmap("\\StdWin\\Single").size(), QSize(9, 9));
        OpenInterfaceArchive(Path("Data/inter"));
        CloseInterfaceArchive();
        QVERIFY(!InterfaceArchiveOpen());
        QCOMPARE(LoadInterfaceBitmap("\\StdWin\\Single").size(), QSize(9, 9));
        // an archive without data file stays closed
        OpenInterfaceArchive(Path("Data/nothing"));
        QVERIFY(!InterfaceArchiveOpen());
        QCOMPARE(LoadInterfaceBitmap("StdWin\\Single").size(), QSize(9, 9));
    }

    void createFilledBitmap()
    {
        const QImage red = CreateFilledBitmap(4, 3, 0x000000FF);
        QCOMPARE(red.size(), QSize(4, 3));
        QCOMPARE(red.pixel(3, 2), qRgb(255, 0, 0));
        const QImage teal = CreateFilledBitmap(2, 2, 0x00808000);
        QCOMPARE(teal.pixel(0, 0), qRgb(0, 128, 128));
        QCOMPARE(CreateFilledBitmap(5, 6, NoFillColor).size(), QSize(5, 6));
    }

    // --- button cache ------------------------------------------------------

    void buttonCacheShares()
    {
        OpenInterfaceArchive(Path("Data/inter"));
        const QString dir = Settings().InterfaceDir;
        int w1 = 0, h1 = 0, w2 = 30, h2 = 30;
        TButtonBitmap first = AcquireButtonBitmap(dir, "StdWin\\Single", w1, h1);
        TButtonBitmap second = AcquireButtonBitmap(dir, "/StdWin/Single", w2, h2);
        QCOMPARE(first, second);
        QCOMPARE(QSize(w1, h1), QSize(7, 5));
        QCOMPARE(QSize(w2, h2), QSize(7, 5));
        QCOMPARE(ButtonCache().Count(), 1);
        QCOMPARE(ButtonCache().FindStream(first)->FUseCount, 2);
        QCOMPARE(QImage::fromData(*first, "BMP").size(), QSize(7, 5));

        ReleaseButtonBitmap(first);
        QCOMPARE(ButtonCache().Count(), 1);
        QCOMPARE(QImage::fromData(*second, "BMP").size(), QSize(7, 5)); // still valid
        ReleaseButtonBitmap(second);
        QCOMPARE(ButtonCache().Count(), 0);
        QCOMPARE(ButtonCache().FindStream(first), nullptr);
    }

    void buttonBitmapFallbacks()
    {
        const QString dir = Settings().InterfaceDir;
        // archive closed: the loose file
        int w = 0, h = 0;
        TButtonBitmap loose = AcquireButtonBitmap(dir, "Loose\\Pic", w, h);
        QCOMPARE(QSize(w, h), QSize(6, 2));
        // nothing: an empty bitmap of the size asked for, size left as asked
        w = 20;
        h = 8;
        TButtonBitmap empty = AcquireButtonBitmap(dir, "StdWin\\NoSuch", w, h);
        QCOMPARE(QSize(w, h), QSize(20, 8));
        QCOMPARE(QImage::fromData(*empty, "BMP").size(), QSize(20, 8));
        QVERIFY(loose != empty);
        QCOMPARE(ButtonCache().Count(), 2);
        ReleaseButtonBitmap(loose);
        ReleaseButtonBitmap(empty);
        ReleaseButtonBitmap(empty); // a stream no longer held is ignored
        QCOMPARE(ButtonCache().Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestResArchive)
#include "test_resarchive.moc"
