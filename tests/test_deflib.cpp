// The built-in media library "deflib" that the build generates into its
// application directory: every lookup runs on the real archives through the
// build's own installation settings.
#include "base/messages.h"
#include "media/resarchive.h"
#include "media/soundlist.h"
#include "media/wavefile.h"
#include "base/settings.h"
#include "support/testenv.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

const QRgb Key = qRgb(0, 255, 0);

bool IsKey(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == (Key & 0xFFFFFF);
}

int KeyPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsKey(image.pixel(x, y));
    return count;
}

// The object names of a library index: entry names without their variant
// suffix ("star\o1s1c1.bmp" -> "star") or extension ("clouds.bmp" -> "clouds").
QStringList ObjectNames(const QString &type)
{
    static const QRegularExpression suffix(QStringLiteral("(\\\\o\\ds\\dc\\d)?\\.bmp$"));
    QStringList names;
    for (const TLibraryIndex &library : MediaIndexList(type, lvLibrary)) {
        if (library.Name != QLatin1String("deflib"))
            continue;
        for (const QString &line : library.Lines) {
            const QString name = ArchiveLineName(line).remove(suffix);
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

struct TGifInfo
{
    bool Valid = false;
    int TransparentIndex = -1;
    QList<QRgb> GlobalTable;
};

// The global colour table and the transparent index of the first graphic
// control extension of a GIF file image.
TGifInfo ReadGifInfo(const QByteArray &gif)
{
    TGifInfo info;
    if (gif.size() < 13 || !gif.startsWith("GIF89a"))
        return info;
    const auto byte = [&](qsizetype i) { return i < gif.size() ? int(uchar(gif[i])) : -1; };
    qsizetype pos = 13;
    if (byte(10) & 0x80) {
        const int entries = 1 << ((byte(10) & 7) + 1);
        for (int i = 0; i < entries; ++i, pos += 3)
            info.GlobalTable << qRgb(byte(pos), byte(pos + 1), byte(pos + 2));
    }
    while (pos + 1 < gif.size() && byte(pos) == 0x21) {
        const int label = byte(pos + 1);
        pos += 2;
        if (label == 0xF9 && byte(pos) == 4 && (byte(pos + 1) & 1))
            info.TransparentIndex = byte(pos + 4);
        while (pos < gif.size() && byte(pos) > 0) // skip the sub-blocks
            pos += byte(pos) + 1;
        ++pos;
    }
    info.Valid = pos < gif.size() && byte(pos) == 0x2C; // an image descriptor follows
    return info;
}

} // namespace

class TestDeflib : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnv> FEnv;
    QStringList FMessages;
    TMessageHandler FPreviousHandler;
    QTemporaryDir FOut;

private slots:
    void initTestCase()
    {
        QVERIFY(FOut.isValid());
        FPreviousHandler = SetMessageHandler([this](const QString &title, const QString &text) {
            FMessages << title + QStringLiteral(": ") + text;
        });
        FEnv = std::make_unique<TTestEnv>(); // the build's own Sitelarks.ini
        LoadCursorArchiveIndex();
        LoadLibraryIndexes();
        LoadSoundList();
    }

    void cleanupTestCase()
    {
        ResetResourceArchives();
        FEnv.reset();
        SetMessageHandler(FPreviousHandler);
    }

    void init() { FMessages.clear(); }
    // No lookup may end in "Bad media library", "Library not found" or a
    // reader's complaint.
    void cleanup() { QVERIFY2(FMessages.isEmpty(), qPrintable(FMessages.join(u'\n'))); }

    void settingsPointAtTheGeneratedLibrary()
    {
        const TSettings &s = Settings();
        QVERIFY(s.SearchEnabled);
        QVERIFY(!s.LibraryNames.isEmpty());
        QCOMPARE(s.LibraryNames.first(), QStringLiteral("deflib"));
        const QString app = TTestEnv::AppDir();
        QCOMPARE(s.LibraryDirs.first(), app + QStringLiteral("deflib/Library/"));
        QCOMPARE(s.PreviewDirs.first(), app + QStringLiteral("deflib/Preview/"));
        QCOMPARE(s.JavaDirs.first(), app + QStringLiteral("deflib/JavaLib/"));
        QVERIFY(LibraryIndexesLoaded());
        for (const char *type : {"image", "anim", "bkd"})
            for (int variant : {lvLibrary, lvPreview, lvApplet}) {
                const QStringList *index = FindLibraryIndex(QLatin1String(type), QStringLiteral("deflib"), variant);
                QVERIFY(index);
                QVERIFY2(!index->isEmpty(), qPrintable(QLatin1String(type) + QString::number(variant)));
            }
        QVERIFY(!FindLibraryIndex(QStringLiteral("sound"), QStringLiteral("deflib"), lvLibrary)->isEmpty());
    }

    void imageOnKeyColour_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("star") << "deflib/image/star/o1s1c1";
        QTest::newRow("separators and case") << "DEFLIB\\Image\\Star\\O1S1C1";
        QTest::newRow("with extension") << "deflib/image/star\\o1s1c1.bmp";
        QTest::newRow("star colour") << "deflib/image/star/o1s1c2";
        QTest::newRow("arrow turned") << "deflib/image/arrow/o2s1c1";
        QTest::newRow("button large") << "deflib/image/button/o1s2c1";
        QTest::newRow("sun") << "deflib/image/sun/o1s1c1";
        QTest::newRow("heart") << "deflib/image/heart/o1s1c1";
    }

    void imageOnKeyColour()
    {
        QFETCH(QString, path);
        QImage image;
        QVERIFY(LoadLibraryBitmap(path, image));
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        const int w = image.width(), h = image.height();
        for (const QPoint &corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            QVERIFY2(IsKey(image.pixel(corner)), qPrintable(QString::number(image.pixel(corner), 16)));
        QVERIFY(!IsKey(image.pixel(w / 2, h / 2)));
        // a picture, not a blot: several colours besides the key
        QSet<QRgb> colours;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 8, qPrintable(QString::number(colours.size())));
        // stored as an 8-bit file
        QString entry = path;
        if (!entry.contains(u'.'))
            entry += QStringLiteral(".bmp");
        const QByteArray bmp = ExtractLibraryEntry(entry);
        QVERIFY(bmp.startsWith("BM"));
        QCOMPARE(int(uchar(bmp[28])), 8);
    }

    // Every variant of every image and animation loads, lies on the key colour
    // and has its GIF in the applet directory; each object has the default
    // variant and another one.
    void everyVariantComplete_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("image") << "image";
        QTest::newRow("anim") << "anim";
    }

    void everyVariantComplete()
    {
        QFETCH(QString, type);
        const QStringList objects = ObjectNames(type);
        QVERIFY(objects.size() >= (type == QLatin1String("image") ? 5 : 1));
        static const QRegularExpression digits(QStringLiteral("\\\\o[1-9]s[1-9]c[1-9]\\.bmp$"));
        for (const QString &object : objects) {
            const QString base = QStringLiteral("deflib/") + type + u'/' + object;
            const QStringList variants = ListEntryVariants(base);
            QVERIFY2(variants.contains(object + QStringLiteral("\\o1s1c1.bmp")), qPrintable(object));
            QVERIFY2(variants.size() >= 2, qPrintable(object));
            for (const QString &variant : variants) {
                QVERIFY2(digits.match(variant).hasMatch(), qPrintable(variant));
                const QString path = QStringLiteral("deflib/") + type + u'/' + variant;
                QImage image;
                QVERIFY2(LoadLibraryBitmap(path, image), qPrintable(path));
                QVERIFY2(IsKey(image.pixel(0, 0)), qPrintable(path));
                QVERIFY2(LibraryEntryExists(QString(path).replace(QStringLiteral(".bmp"), QStringLiteral(".gif")),
                                            lvApplet),
                         qPrintable(path));
            }
        }
    }

    void listEntryVariants()
    {
        QCOMPARE(ListEntryVariants(QStringLiteral("deflib/image/star")),
                 QStringList({"star\\o1s1c1.bmp", "star\\o1s1c2.bmp", "star\\o1s1c3.bmp", "star\\o1s2c1.bmp",
                              "star\\o2s1c1.bmp"}));
        QCOMPARE(ListEntryVariants(QStringLiteral("Deflib\\ANIM\\Spinner")),
                 QStringList({"spinner\\o1s1c1.bmp", "spinner\\o1s1c2.bmp", "spinner\\o2s1c1.bmp"}));
        QVERIFY(ListEntryVariants(QStringLiteral("deflib/image/sta")).isEmpty());
        QVERIFY(ListEntryVariants(QStringLiteral("deflib/image/nosuch")).isEmpty());
    }

    void animationStrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("spinner") << "deflib/anim/spinner/o1s1c1" << 8 << QSize(40, 40);
        QTest::newRow("spinner other way") << "deflib/anim/spinner/o2s1c1" << 8 << QSize(40, 40);
        QTest::newRow("bounce") << "deflib/anim/bounce/o1s1c2" << 8 << QSize(40, 56);
    }

    void animationStrip()
    {
        QFETCH(QString, path);
        QFETCH(int, frames);
        QFETCH(QSize, frameSize);
        QImage strip;
        QVERIFY(LoadLibraryBitmap(path, strip));
        QCOMPARE(strip.size(), QSize(frames * frameSize.width(), frameSize.height()));
        QImage previous;
        for (int i = 0; i < frames; ++i) {
            const QImage frame = strip.copy(i * frameSize.width(), 0, frameSize.width(), frameSize.height());
            QVERIFY(IsKey(frame.pixel(0, 0)));
            const int key = KeyPixels(frame);
            QVERIFY2(key > 0 && key < frame.width() * frame.height(), qPrintable(QString::number(i)));
            if (i > 0)
                QVERIFY2(frame != previous, qPrintable(QString::number(i))); // it moves
            previous = frame;
        }
    }

    // Backgrounds are opaque tiles: nothing of them may show through.
    void backgroundTiles()
    {
        const QStringList objects = ObjectNames(QStringLiteral("bkd"));
        QVERIFY(objects.contains(QStringLiteral("clouds")));
        for (const QString &object : objects) {
            QImage tile;
            QVERIFY(LoadLibraryBitmap(QStringLiteral("deflib/bkd/") + object, tile));
            QVERIFY(tile.width() >= 32 && tile.height() >= 32);
            QCOMPARE(KeyPixels(tile), 0);
            QVERIFY(ListEntryVariants(QStringLiteral("deflib/bkd/") + object).isEmpty());
        }
    }

    // One small preview per object, named after it without variant suffix.
    void previewPerObject_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("image") << "image";
        QTest::newRow("anim") << "anim";
        QTest::newRow("bkd") << "bkd";
    }

    void previewPerObject()
    {
        QFETCH(QString, type);
        const QStringList objects = ObjectNames(type);
        QVERIFY(!objects.isEmpty());
        for (const QString &object : objects) {
            const QString path = QStringLiteral("deflib/") + type + u'/' + object;
            QVERIFY2(LibraryEntryExists(path, lvPreview), qPrintable(path));
            QImage preview;
            QVERIFY(LoadLibraryBitmap(path, preview, lvPreview));
            QVERIFY2(preview.width() <= 50 && preview.height() <= 50, qPrintable(path));
            QVERIFY(KeyPixels(preview) < preview.width() * preview.height());
        }
        QCOMPARE(MediaIndexList(type, lvPreview).first().Lines.size(), objects.size());
    }

    void appletGif_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("keyed");
        QTest::newRow("image") << "deflib/image/star\\o1s1c1.bmp" << true;
        QTest::newRow("image, other case") << "DEFLIB/IMAGE/Heart/O1S1C2.BMP" << true;
        QTest::newRow("animation strip") << "deflib/anim/spinner\\o1s1c2.bmp" << true;
        QTest::newRow("background") << "deflib/bkd/clouds.bmp" << false;
    }

    void appletGif()
    {
        QFETCH(QString, path);
        QFETCH(bool, keyed);
        const QString gifPath = FOut.filePath(QStringLiteral("out.gif"));
        QFile::remove(gifPath);
        QVERIFY(ExtractLibraryGif(path, gifPath));
        QFile file(gifPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const TGifInfo info = ReadGifInfo(file.readAll());
        QVERIFY(info.Valid);
        QVERIFY(info.TransparentIndex >= 0 && info.TransparentIndex < info.GlobalTable.size());
        QVERIFY(IsKey(info.GlobalTable[info.TransparentIndex]));

        // the same picture as the library's BMP, see-through where it has the key
        QImage bmp, gif(gifPath);
        QVERIFY(LoadLibraryBitmap(path, bmp));
        QCOMPARE(gif.size(), bmp.size());
        int seeThrough = 0;
        for (int y = 0; y < bmp.height(); ++y)
            for (int x = 0; x < bmp.width(); ++x) {
                const QRgb b = bmp.pixel(x, y), g = gif.pixel(x, y);
                if (IsKey(b)) {
                    QCOMPARE(qAlpha(g), 0);
                    ++seeThrough;
                } else {
                    QCOMPARE(qAlpha(g), 255);
                    QCOMPARE(g & 0xFFFFFF, b & 0xFFFFFF);
                }
            }
        QCOMPARE(seeThrough > 0, keyed);
    }

    void missingGif()
    {
        const QString gifPath = FOut.filePath(QStringLiteral("missing.gif"));
        QVERIFY(!ExtractLibraryGif(QStringLiteral("deflib/image/nosuch\\o1s1c1.bmp"), gifPath));
        QVERIFY(!QFile::exists(gifPath));
    }

    void soundExtractsAsWav_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::newRow("chime") << "deflib/sound/chime.wav" << 22050 << 16;
        QTest::newRow("click") << "DEFLIB\\Sound\\Click.WAV" << 11025 << 8;
        QTest::newRow("spoken word") << "deflib/sound/hello.wav" << 22050 << 16;
        QTest::newRow("music loop") << "deflib/sound/beatloop.wav" << 11025 << 16;
    }

    void soundExtractsAsWav()
    {
        QFETCH(QString, path);
        QFETCH(int, rate);
        QFETCH(int, bits);
        const QString wavPath = FOut.filePath(QStringLiteral("sound.wav"));
        QVERIFY(ExtractLibraryEntryToFile(path, wavPath));
        TWaveTool tool;
        TAudio audio;
        QVERIFY(ReadWaveFile(tool, audio, wavPath));
        QCOMPARE(audio.FEncoding, QStringLiteral("PCM"));
        QCOMPARE(audio.FChannels, 1);
        QCOMPARE(audio.FSampleRate, rate);
        QCOMPARE(audio.FBitsPerSample, bits);
        QVERIFY(audio.FSamples > rate / 100);
        QVERIFY(audio.FDuration > 0);
        // audible, and it ends on silence rather than with a crack
        int loudest = 0;
        for (qsizetype i = 0; i < audio.FSamples; ++i)
            loudest = std::max(loudest, std::abs(int(audio.FLeft[size_t(i)])));
        QVERIFY2(loudest > 16000, qPrintable(QString::number(loudest)));
        QVERIFY(std::abs(audio.FLeft[size_t(audio.FSamples - 1)]) < 1024);
    }

    void soundListMatchesTheLibrary()
    {
        const QString listPath = Settings().DataDir + QStringLiteral("sound.txt");
        QFile file(listPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.endsWith("\r\n"));
        QCOMPARE(text.count("\n"), text.count("\r\n"));

        const TSoundList &list = SoundList();
        const TSoundCategory &effects = list[2];
        QCOMPARE(effects.FName, QStringLiteral("EFFECTS"));
        QStringList paths;
        for (const TSoundCategory &category : list)
            for (const TSoundRec &rec : category.FRecords) {
                paths << rec.FMediaPath;
                QVERIFY(!rec.FName.isEmpty());
                QVERIFY(category.FGroups.contains(rec.FGroup));
                // the record's sound is in the library
                QVERIFY2(LibraryEntryExists(rec.FMediaPath + QStringLiteral(".wav")), qPrintable(rec.FMediaPath));
            }
        // every category has sounds, in more than one group
        for (const TSoundCategory &category : list) {
            QVERIFY2(category.FGroups.size() >= 2, qPrintable(category.FName));
            QVERIFY(category.FRecords.size() > category.FGroups.size());
        }
        QVERIFY(paths.contains("deflib\\sound\\chime"));
        QVERIFY(paths.contains("deflib\\sound\\click"));
        int voice = -1;
        QVERIFY(FindSoundRec(QStringLiteral("deflib\\sound\\hello"), &voice));
        QCOMPARE(voice, 0);
        QCOMPARE(MediaIndexList(QStringLiteral("sound"), lvLibrary).first().Lines.size(), paths.size());
        int category = -1;
        const TSoundRec *chime = FindSoundRec(QStringLiteral("deflib\\sound\\chime"), &category);
        QVERIFY(chime);
        QCOMPARE(category, 2);
        QCOMPARE(chime->FName, QStringLiteral("Chime"));
    }

    // Every cursor of cursor.txt is "deflib/cursors/<name>" in the cursor archive.
    void cursorsOfTheDataDirectory()
    {
        QFile file(Settings().DataDir + QStringLiteral("cursor.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int cursors = 0;
        while (!file.atEnd()) {
            const QString name = QString::fromUtf8(file.readLine()).trimmed().section(u'\t', 0, 0);
            if (name.isEmpty())
                continue;
            QImage cursor;
            QVERIFY2(LoadLibraryBitmap(QStringLiteral("deflib/cursors/") + name, cursor), qPrintable(name));
            QCOMPARE(cursor.size(), QSize(32, 32));
            QVERIFY(IsKey(cursor.pixel(31, 31)));
            QVERIFY(KeyPixels(cursor) < 32 * 32);
            ++cursors;
        }
        QVERIFY(cursors > 0);
        QImage first;
        QVERIFY(LoadLibraryBitmap(QStringLiteral("deflib/cursors/00"), first));
    }
};

QTEST_GUILESS_MAIN(TestDeflib)
#include "test_deflib.moc"
