// The clip-art library tool on four fixture pictures (tests/data/clipart)
// with known metadata, one of them clipped and so left out: the objects and
// their topics, the variants of every picture, the previews and GIFs, the
// animations and the backgrounds, read back through the media library lookups.
#include "base/settings.h"
#include "media/medialib.h"
#include "media/resarchive.h"
#include "search/searchdata.h"

#include <QColor>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestGenClipart : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FRoot;
    QString FLib;
    TDataLibrary FData;

    static QString Tool() { return QStringLiteral(SITELARKS_TOOLS_DIR "/sitelarks-genclipart"); }

    const TItem *Object(TSearchCategory category, const QString &name)
    {
        const int index = FData.Engine(category).IndexOfName(name);
        return index >= 0 ? &FData.Engine(category).Item(index) : nullptr;
    }

    static QImage Entry(const QString &path, int variant = lvLibrary)
    {
        QImage image;
        LoadLibraryBitmap(path, image, variant);
        return image;
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(Tool()))
            QSKIP("the clip-art library is switched off in this build (SITELARKS_CLIPART_LIBRARY)");
        FLib = FRoot.path() + "/lib";
        QProcess tool;
        tool.start(Tool(), {"--every", "1", "--jobs", "2", SITELARKS_TEST_DATA "/clipart", FLib});
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray output = tool.readAllStandardOutput();
        QVERIFY2(output.contains("3 images, 3 animations"), output.constData());
        // the clipped picture stays out: drawn unclipped it would be a black square
        QVERIFY2(output.contains(" 1 pictures skipped"), output.constData());
        QVERIFY(QFileInfo::exists(FLib + "/library.stamp"));

        ResetResourceArchives();
        TSettings &s = Settings();
        s = TSettings();
        s.SearchEnabled = true;
        s.searchLibrary = FLib + "/Library/";
        s.LibraryNames = {"openclipart"};
        s.LibraryDirs = {FLib + "/Library/"};
        s.PreviewDirs = {FLib + "/Preview/"};
        s.JavaDirs = {FLib + "/JavaLib/"};
        LoadLibraryIndexes();
        QVERIFY(LibraryIndexesLoaded());
        FData.Setup(FLib + "/search/");
    }
    void cleanupTestCase() { ResetResourceArchives(); }

    void objectsFromTheMetadata_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("essence");
        QTest::addColumn<QStringList>("keywords");
        // repeated, empty and author keywords dropped; the title's last keyword word is the essence
        QTest::newRow("dog") << "openclipart/image/happy_dog" << "Happy Dog" << "dog" << QStringList{"animal", "pet"};
        // keywords split at "," and ";", "[" "]" dropped, lower case
        QTest::newRow("apple") << "openclipart/image/red_apple" << "Red Apple" << "apple"
                               << QStringList{"fruit", "food", "red"};
        // no metadata: the folder names are the topic, the file name the display name
        QTest::newRow("star") << "openclipart/image/star" << "star" << "stars" << QStringList{"shapes"};
    }
    void objectsFromTheMetadata()
    {
        QFETCH(QString, name);
        QFETCH(QString, display);
        QFETCH(QString, essence);
        QFETCH(QStringList, keywords);
        const TItem *item = Object(scImage, name);
        QVERIFY(item);
        QCOMPARE(item->DisplayName, display);
        QCOMPARE(item->Essence, essence);
        QCOMPARE(item->Keywords, keywords);
        QCOMPARE(item->Frames, 1);
        QVERIFY(FData.Items(scImage).contains(display));
        QVERIFY(FData.Topics(scImage).contains(essence));
        for (const QString &keyword : keywords)
            QVERIFY(FData.Topics(scImage).contains(keyword));
        QVERIFY(FData.Keywords(scImage).contains(essence));
    }

    void aClippedPictureIsLeftOut()
    {
        QVERIFY(Object(scImage, "openclipart/image/star"));
        QVERIFY(!Object(scImage, "openclipart/image/clipped_moon"));
        QVERIFY(!FData.Topics(scImage).contains("moon"));
    }

    void imageVariantsLoad()
    {
        const QString dog = "openclipart/image/happy_dog";
        QCOMPARE(ListEntryVariants(dog),
                 (QStringList{"happy_dog\\o1s1c1.bmp", "happy_dog\\o2s1c1.bmp", "happy_dog\\o1s2c1.bmp",
                              "happy_dog\\o1s3c1.bmp", "happy_dog\\o1s1c2.bmp", "happy_dog\\o1s1c3.bmp"}));
        const QImage plain = Entry(dog + "/o1s1c1");
        QCOMPARE(plain.size(), QSize(64, 32)); // 200 x 100 fitted into 64
        QCOMPARE(plain.format(), QImage::Format_Indexed8);
        QCOMPARE(Entry(dog + "/o1s2c1").size(), QSize(96, 48));
        QCOMPARE(Entry(dog + "/o1s3c1").size(), QSize(40, 20));
        const QImage mirrored = Entry(dog + "/o2s1c1");
        QCOMPARE(mirrored.convertToFormat(QImage::Format_RGB32),
                 plain.mirrored(true, false).convertToFormat(QImage::Format_RGB32));
        // the blue eye on the left, the body red; the corners keep the key colour
        QCOMPARE(plain.pixel(0, 0), qRgb(0, 255, 0));
        QCOMPARE(plain.pixel(32, 16), qRgb(0xc0, 0x40, 0x20));
        QCOMPARE(plain.pixel(12, 16), qRgb(0x20, 0x40, 0xc0));
        const QImage turned = Entry(dog + "/o1s1c2");
        QCOMPARE(turned.size(), plain.size());
        QCOMPARE(turned.pixel(0, 0), qRgb(0, 255, 0));
        QVERIFY(turned.pixel(32, 16) != plain.pixel(32, 16));
        QCOMPARE(QColor(turned.pixel(32, 16)).hsvHue(), (QColor(plain.pixel(32, 16)).hsvHue() + 120) % 360);
    }

    void previewAndGif()
    {
        const QImage preview = Entry("openclipart/image/red_apple", lvPreview);
        QCOMPARE(preview.size(), QSize(48, 48));
        QVERIFY(Entry("openclipart/image/red_apple/o1s1c1", lvPreview).isNull()); // previews have no variants
        QTemporaryDir dir;
        const QString gif = dir.path() + "/apple.gif";
        QVERIFY(ExtractLibraryGif("openclipart/image/red_apple\\o1s1c1.bmp", gif));
        QImageReader reader(gif);
        QCOMPARE(QByteArray(reader.format()), QByteArray("gif"));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(64, 64));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);   // the key colour is the GIF's transparency
        QCOMPARE(image.pixel(32, 40), qRgb(0xe0, 0x10, 0x10));
    }

    void animations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("motion");
        // picture n gets motion n % 3, in file name order
        QTest::newRow("turning dog") << "openclipart/anim/happy_dog_turning" << "turning";
        QTest::newRow("pulsing apple") << "openclipart/anim/red_apple_pulsing" << "pulsing";
        QTest::newRow("blinking star") << "openclipart/anim/star_blinking" << "blinking";
    }
    void animations()
    {
        QFETCH(QString, name);
        QFETCH(QString, motion);
        const TItem *item = Object(scAnimation, name);
        QVERIFY(item);
        QCOMPARE(item->Frames, 8);
        QVERIFY(item->Keywords.contains(motion));
        const QImage strip = Entry(name + "/o1s1c1");
        QCOMPARE(strip.size(), QSize(8 * 64, 64));
        const QStringList variants = ListEntryVariants(name);
        QCOMPARE(variants.size(), 3);
        QVERIFY(!Entry(name + "/o2s1c1").isNull());
        QVERIFY(!Entry(name, lvPreview).isNull());
        // the frames differ from one another
        QVERIFY(strip.copy(0, 0, 64, 64) != strip.copy(64 * 7, 0, 64, 64));
    }

    void backgrounds()
    {
        for (const QString &name : {QStringLiteral("openclipart/bkd/tile_checks_blue"),
                                    QStringLiteral("openclipart/bkd/back_gradient_sunset_across"),
                                    QStringLiteral("openclipart/bkd/back_happy_dog_468x60")}) {
            QVERIFY2(Object(scBackground, name), qPrintable(name));
            QVERIFY2(!Entry(name).isNull(), qPrintable(name));
            QVERIFY(!Entry(name, lvPreview).isNull());
            QTemporaryDir dir;
            QVERIFY(ExtractLibraryGif(name + ".bmp", dir.path() + "/b.gif"));
            QVERIFY(ListEntryVariants(name).isEmpty());
        }
        QCOMPARE(Entry("openclipart/bkd/tile_checks_blue").size(), QSize(40, 40));
        QCOMPARE(Entry("openclipart/bkd/back_gradient_sunset_across").size(), QSize(468, 120));
        QCOMPARE(Entry("openclipart/bkd/back_happy_dog_468x60").size(), QSize(468, 60));
        QCOMPARE(Object(scBackground, "openclipart/bkd/tile_checks_blue")->Essence, QStringLiteral("checks"));
    }
};

QTEST_GUILESS_MAIN(TestGenClipart)
#include "test_genclipart.moc"
