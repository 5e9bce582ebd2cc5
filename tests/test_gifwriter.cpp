// The GIF writer and the GIF conversions: files read back with giflib and Qt,
// transparency, animation frames, delays and loop count.
#include "base/error.h"
#include "media/bmpwriter.h"
#include "media/gifconvert.h"
#include "media/gifwriter.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>
#include <gif_lib.h>

#include <memory>

namespace {

constexpr TColor Green = 0x0000FF00;

struct TGifCloser
{
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
using TGifPtr = std::unique_ptr<GifFileType, TGifCloser>;

TGifPtr Slurp(const QString &path)
{
    int error = 0;
    TGifPtr gif(DGifOpenFileName(QFile::encodeName(path).constData(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK)
        return nullptr;
    return gif;
}

// Transparent index of a frame, -1 without a graphics control block.
int TransparentIndexOf(GifFileType *gif, int frame, int *delay = nullptr)
{
    GraphicsControlBlock gcb{};
    if (DGifSavedExtensionToGCB(gif, frame, &gcb) != GIF_OK)
        return -2;
    if (delay)
        *delay = gcb.DelayTime;
    return gcb.TransparentColor;
}

int LoopCountOf(GifFileType *gif)
{
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock &block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11
                && memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                const ExtensionBlock &data = image.ExtensionBlocks[e + 1];
                return data.Bytes[1] | (data.Bytes[2] << 8);
            }
        }
    }
    return -1;
}

QImage Indexed(int width, int height, const QList<QRgb> &table, int seed = 0)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 2 * y + seed) % table.size()));
    return image;
}

QList<QRgb> Ramp(int count)
{
    QList<QRgb> table;
    for (int i = 0; i < count; ++i)
        table.append(qRgb(i, 128, (i * 5) & 0xFF));
    return table;
}

QByteArray FileStart(const QString &path, int n)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.read(n);
}

} // namespace

class TestGifWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;

    QString Path(const QString &name) const { return FDir.filePath(name); }

private slots:
    void stillWithTransparency_data()
    {
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("mapSize");
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 4;
        QTest::newRow("16") << 16 << 16;
        QTest::newRow("17") << 17 << 32;
        QTest::newRow("256") << 256 << 256;
    }
    void stillWithTransparency()
    {
        QFETCH(int, colors);
        QFETCH(int, mapSize);
        QList<QRgb> table = Ramp(colors);
        table[0] = qRgb(0, 255, 0);
        const QImage image = Indexed(23, 11, table);
        const QString path = Path(QStringLiteral("still%1.gif").arg(colors));
        WriteGifFile(path, {TGifFrame{image, 0}}, 0);

        QCOMPARE(FileStart(path, 6), QByteArray("GIF89a"));
        TGifPtr gif = Slurp(path);
        QVERIFY(gif);
        QCOMPARE(gif->SWidth, 23);
        QCOMPARE(gif->SHeight, 11);
        QCOMPARE(gif->ImageCount, 1);
        QCOMPARE(gif->SColorMap->ColorCount, mapSize);
        QCOMPARE(TransparentIndexOf(gif.get(), 0), 0);
        QCOMPARE(LoopCountOf(gif.get()), -1);
        const SavedImage &frame = gif->SavedImages[0];
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 23; ++x)
                QCOMPARE(int(frame.RasterBits[y * 23 + x]), image.pixelIndex(x, y));
        for (int i = 0; i < colors; ++i) {
            const GifColorType &c = gif->SColorMap->Colors[i];
            QCOMPARE(qRgb(c.Red, c.Green, c.Blue), table[i]);
        }

        // Qt shows index 0 as see-through and everything else as it is.
        const QImage read = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 23; ++x) {
                const int index = image.pixelIndex(x, y);
                if (index == 0)
                    QCOMPARE(qAlpha(read.pixel(x, y)), 0);
                else
                    QCOMPARE(read.pixel(x, y), table[index]);
            }
    }

    void stillWithoutTransparency()
    {
        const QString path = Path(QStringLiteral("opaque.gif"));
        WriteGifFile(path, {TGifFrame{Indexed(5, 5, Ramp(4)), 0}}, -1);
        TGifPtr gif = Slurp(path);
        QVERIFY(gif);
        QCOMPARE(TransparentIndexOf(gif.get(), 0), -2); // no control block at all
        QVERIFY(!QImageReader(path).read().hasAlphaChannel());
    }

    void monoFrame()
    {
        QImage mono(9, 3, QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 255, 0), qRgb(10, 20, 30)});
        mono.fill(1);
        mono.setPixel(4, 1, 0);
        const QString path = Path(QStringLiteral("mono.gif"));
        WriteGifFile(path, {TGifFrame{mono, 0}}, 0);
        const QImage read = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(read.pixel(4, 1)), 0);
        QCOMPARE(read.pixel(0, 0), qRgb(10, 20, 30));
    }

    void animation()
    {
        const QList<QRgb> first = Ramp(8);
        QList<QRgb> second = Ramp(8);
        second[3] = qRgb(1, 2, 3); // a frame of its own colours
        const QList<TGifFrame> frames{{Indexed(12, 6, first, 0), 10},
                                      {Indexed(12, 6, second, 1), 20},
                                      {Indexed(12, 6, first, 2), 35}};
        const QString path = Path(QStringLiteral("anim.gif"));
        WriteGifFile(path, frames, 0, 2);

        TGifPtr gif = Slurp(path);
        QVERIFY(gif);
        QCOMPARE(gif->ImageCount, 3);
        QCOMPARE(LoopCountOf(gif.get()), 2);
        const int delays[] = {10, 20, 35};
        for (int f = 0; f < 3; ++f) {
            int delay = -1;
            QCOMPARE(TransparentIndexOf(gif.get(), f, &delay), 0);
            QCOMPARE(delay, delays[f]);
            const SavedImage &image = gif->SavedImages[f];
            QCOMPARE(image.ImageDesc.ColorMap != nullptr, f == 1);
            for (int x = 0; x < 12; ++x)
                QCOMPARE(int(image.RasterBits[12 + x]), frames[f].Image.pixelIndex(x, 1));
        }
        QCOMPARE(gif->SavedImages[1].ImageDesc.ColorMap->Colors[3].Blue, GifByteType(3));

        QImageReader reader(path);
        QCOMPARE(reader.imageCount(), 3);
        QCOMPARE(reader.loopCount(), 2);
        QVERIFY(!reader.read().isNull());
        QCOMPARE(reader.nextImageDelay(), 100);
    }

    void loopForever()
    {
        const QString path = Path(QStringLiteral("forever.gif"));
        WriteGifFile(path, {{Indexed(2, 2, Ramp(2)), 5}, {Indexed(2, 2, Ramp(2), 1), 5}}, -1, 0);
        TGifPtr gif = Slurp(path);
        QVERIFY(gif);
        QCOMPARE(LoopCountOf(gif.get()), 0);
        QCOMPARE(TransparentIndexOf(gif.get(), 1), NO_TRANSPARENT_COLOR);
    }

    void refusesBadFrames_data()
    {
        QTest::addColumn<QList<QImage>>("images");
        QTest::newRow("no frames") << QList<QImage>{};
        QTest::newRow("true colour") << QList<QImage>{QImage(4, 4, QImage::Format_RGB32)};
        QTest::newRow("sizes differ") << QList<QImage>{Indexed(4, 4, Ramp(2)), Indexed(5, 4, Ramp(2))};
        QImage beyond = Indexed(4, 4, Ramp(4));
        beyond.scanLine(0)[0] = 4; // index 4 beyond a 4-entry map
        QTest::newRow("index beyond map") << QList<QImage>{beyond};
        QTest::newRow("no colour table") << QList<QImage>{QImage(4, 4, QImage::Format_Indexed8)};
    }
    void refusesBadFrames()
    {
        QFETCH(QList<QImage>, images);
        QList<TGifFrame> frames;
        for (const QImage &image : images)
            frames.append({image, 0});
        const QString path = Path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".gif"));
        QVERIFY_THROWS_EXCEPTION(SitelarksError, WriteGifFile(path, frames));
        QVERIFY(!QFile::exists(path));
    }

    void convertsTrueColourBmp()
    {
        QImage source(30, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                source.setPixel(x, y, x < 10 ? qRgb(0, 255, 0) : qRgb(x * 8, y / 2 * 12, 77));
        const QString bmp = Path(QStringLiteral("photo.bmp"));
        QVERIFY(source.save(bmp, "BMP")); // a 24-bit BMP
        const QString gifPath = Path(QStringLiteral("photo.gif"));
        ConvertBmpToGifFile(bmp, gifPath, Green);

        TGifPtr gif = Slurp(gifPath);
        QVERIFY(gif);
        QCOMPARE(TransparentIndexOf(gif.get(), 0), 0);
        const QImage read = QImageReader(gifPath).read().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                if (x < 10)
                    QCOMPARE(qAlpha(read.pixel(x, y)), 0);
                else
                    QCOMPARE(read.pixel(x, y), source.pixel(x, y)); // 200 colours and the key fit exactly
            }
    }

    void convertsPaletteBmpWithKeyElsewhere()
    {
        // Key at 5 and again at 7: both end up as the one transparent index 5.
        QList<QRgb> table = Ramp(8);
        table[5] = qRgb(0, 255, 0);
        table[7] = qRgb(0, 255, 0);
        const QImage image = Indexed(16, 4, table);
        const QString bmp = Path(QStringLiteral("palette.bmp"));
        WriteBmpFile(bmp, image, 4);
        const QString gifPath = ConvertBmpToGif(Path(QStringLiteral("palette")), FDir.path() + QLatin1Char('/'), Green);
        QCOMPARE(gifPath, Path(QStringLiteral("palette.gif")));

        TGifPtr gif = Slurp(gifPath);
        QVERIFY(gif);
        QCOMPARE(TransparentIndexOf(gif.get(), 0), 5);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x) {
                const int index = image.pixelIndex(x, y);
                QCOMPARE(int(gif->SavedImages[0].RasterBits[y * 16 + x]), index == 7 ? 5 : index);
            }
    }

    void convertsPaletteWithoutKey()
    {
        int transparent = 99;
        const QImage ready = GifReadyImage(Indexed(4, 4, Ramp(4)), Green, &transparent);
        QCOMPARE(transparent, -1);
        QCOMPARE(ready.format(), QImage::Format_Indexed8);
    }

    void missingSourceThrows()
    {
        try {
            ConvertBmpToGifFile(Path(QStringLiteral("none.bmp")), Path(QStringLiteral("none.gif")), Green);
            QFAIL("no error");
        } catch (const SitelarksError &error) {
            QCOMPARE(error.Text(), QStringLiteral("Error loading image \"none\"."));
        }
        QVERIFY(!QFile::exists(Path(QStringLiteral("none.gif"))));
    }
};

QTEST_GUILESS_MAIN(TestGifWriter)
#include "test_gifwriter.moc"
