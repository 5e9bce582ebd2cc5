// Reduction to 8 bits that keeps the key colour: the depth chosen from the
// colour count, exact copies of few-coloured pictures, the key at index 0 and
// no visible entry equal to the key.
#include "base/error.h"
#include "media/quantize.h"

#include <QtTest>
#include <cmath>

namespace {

constexpr TColor Green = 0x0000FF00; // 0,255,0 as 0x00BBGGRR

// count distinct colours; with withKey the first of them is the key's.
QImage ColoredImage(int count, bool withKey, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = (y * width + x) % count;
            image.setPixel(x, y, withKey && i == 0 ? qRgb(0, 255, 0) : qRgb(i % 256, 7 + i / 256, 99));
        }
    return image;
}

// Smooth gradients, noise and a key-coloured disc: a picture with thousands
// of colours, many of them close to the key.
QImage PhotoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = int((seed >> 16) % 9) - 4;
            const int r = qBound(0, x * 255 / width / 3 + noise, 255);
            const int g = qBound(0, 200 + y * 55 / height + noise, 255);
            const int b = qBound(0, (x + y) * 255 / (width + height) / 4 + noise, 255);
            const int dx = x - width / 2, dy = y - height / 2;
            image.setPixel(x, y, dx * dx + dy * dy < 100 ? qRgb(0, 255, 0) : qRgb(r, g, b));
        }
    return image;
}

void VerifyKeyRules(const TReduction &reduction, const QImage &source)
{
    const QImage &out = reduction.Image;
    QCOMPARE(out.format(), QImage::Format_Indexed8);
    QCOMPARE(int(out.colorCount()), 1 << reduction.BitsPerPixel);
    QCOMPARE(out.color(0) & 0xFFFFFF, 0x00FF00u);
    for (int i = 1; i < out.colorCount(); ++i)
        QVERIFY2((out.color(i) & 0xFFFFFF) != 0x00FF00u, qPrintable(QString::number(i)));
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const bool key = (source.pixel(x, y) & 0xFFFFFF) == 0x00FF00u;
            QCOMPARE(out.pixelIndex(x, y) == 0, key);
        }
}

} // namespace

class TestQuantize : public QObject
{
    Q_OBJECT

private slots:
    void depthFromColorCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("bits");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 4;
        QTest::newRow("15") << 15 << 4;
        QTest::newRow("16") << 16 << 8;
        QTest::newRow("200") << 200 << 8;
        QTest::newRow("300") << 300 << 8;
    }
    void depthFromColorCount()
    {
        QFETCH(int, count);
        QFETCH(int, bits);
        QCOMPARE(TargetBitsPerPixel(count), bits);
    }

    void reduction_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("exact");
        QTest::newRow("single colour") << 1 << false << 1 << true;
        QTest::newRow("key only") << 1 << true << 1 << true;
        QTest::newRow("key and one") << 2 << true << 4 << true;
        QTest::newRow("15 colours") << 15 << false << 4 << true;
        QTest::newRow("16 colours") << 16 << false << 8 << true;
        QTest::newRow("200 colours") << 200 << false << 8 << true;
        QTest::newRow("255 colours") << 255 << false << 8 << true;
        QTest::newRow("256 with key") << 256 << true << 8 << true;
        QTest::newRow("256 without key") << 256 << false << 8 << false;
        QTest::newRow("300 colours") << 300 << true << 8 << false;
    }
    void reduction()
    {
        QFETCH(int, count);
        QFETCH(bool, withKey);
        QFETCH(int, bits);
        QFETCH(bool, exact);
        const QImage source = ColoredImage(count, withKey);
        QCOMPARE(CountColors(source, Green), count > 256 ? 257 : count);
        const TReduction reduction = ReduceColorRes(source, Green);
        QCOMPARE(reduction.BitsPerPixel, bits);
        QCOMPARE(reduction.Exact, exact);
        VerifyKeyRules(reduction, source);
        if (exact)
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x)
                    QCOMPARE(reduction.Image.pixel(x, y) & 0xFFFFFF, source.pixel(x, y) & 0xFFFFFF);
    }

    void photoKeepsKeyAndQuality_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("banner") << 160 << 120;
        QTest::newRow("photo, sampled palette search") << 640 << 480;
    }
    void photoKeepsKeyAndQuality()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QImage source = PhotoLike(width, height);
        source.setPixel(1, 1, qRgb(0, 255, 0)); // a lone key pixel between sample points
        QVERIFY(CountColors(source, Green) > 256);
        const TReduction reduction = ReduceColorRes(source, Green);
        QVERIFY(!reduction.Exact);
        VerifyKeyRules(reduction, source);
        double squares = 0;
        int visible = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb a = source.pixel(x, y), b = reduction.Image.pixel(x, y);
                if ((a & 0xFFFFFF) == 0x00FF00u)
                    continue;
                for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                    squares += d * d;
                ++visible;
            }
        const double psnr = 10 * std::log10(255.0 * 255.0 / (squares / (3.0 * visible)));
        QVERIFY2(psnr > 35, qPrintable(QString::number(psnr)));
    }

    void otherKeyColour()
    {
        // Key 255,0,255 (0x00FF00FF): a magenta area becomes index 0.
        QImage source = PhotoLike(64, 48);
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, 0, qRgb(255, 0, 255));
        const TReduction reduction = ReduceColorRes(source, 0x00FF00FF);
        QCOMPARE(reduction.Image.color(0) & 0xFFFFFF, 0xFF00FFu);
        for (int x = 0; x < 64; ++x)
            QCOMPARE(reduction.Image.pixelIndex(x, 0), 0);
        for (int x = 0; x < 64; ++x)
            QVERIFY(reduction.Image.pixelIndex(x, 1) != 0); // green disc is not the key now
    }

    void seeThroughPixelsBecomeKey()
    {
        QImage source(4, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgba(10, 20, 30, 0));
        source.setPixel(1, 0, qRgba(10, 20, 30, 127));
        source.setPixel(2, 0, qRgba(10, 20, 30, 128));
        source.setPixel(3, 0, qRgba(200, 0, 0, 255));
        QCOMPARE(CountColors(source, Green), 3);
        const TReduction reduction = ReduceColorRes(source, Green);
        QVERIFY(reduction.Exact);
        QCOMPARE(reduction.Image.pixelIndex(0, 0), 0);
        QCOMPARE(reduction.Image.pixelIndex(1, 0), 0);
        QCOMPARE(reduction.Image.pixel(2, 0) & 0xFFFFFF, 0x0A141Eu);
        QCOMPARE(reduction.Image.pixel(3, 0) & 0xFFFFFF, 0xC80000u);
    }

    void nudge_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<uint>("key");
        QTest::addColumn<uint>("result");
        QTest::newRow("green key") << uint(qRgb(0, 255, 0)) << uint(qRgb(0, 255, 0)) << uint(qRgb(0, 254, 0));
        QTest::newRow("black key") << uint(qRgb(0, 0, 0)) << uint(qRgb(0, 0, 0)) << uint(qRgb(0, 1, 0));
        QTest::newRow("other colour") << uint(qRgb(0, 254, 0)) << uint(qRgb(0, 255, 0)) << uint(qRgb(0, 254, 0));
    }
    void nudge()
    {
        QFETCH(uint, color);
        QFETCH(uint, key);
        QFETCH(uint, result);
        QCOMPARE(uint(NudgeFromKey(color, key)), result);
    }

    void paletteImagesKeepIndexes()
    {
        QImage source(3, 1, QImage::Format_Indexed8);
        source.setColorTable({qRgb(1, 2, 3), qRgba(9, 9, 9, 0), qRgb(0, 255, 0)});
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, 0, uint(2 - x));
        QVERIFY(IsPaletteImage(source));
        QVERIFY(!IsPaletteImage(QImage(1, 1, QImage::Format_RGB32)));
        const QImage keyed = KeyedIndexed(source, Green);
        QCOMPARE(keyed.color(0), qRgb(1, 2, 3));
        QCOMPARE(keyed.color(1), qRgb(0, 255, 0)); // see-through entry takes the key
        QCOMPARE(keyed.pixelIndex(0, 0), 2);
        QCOMPARE(KeyIndexOf(keyed, Green), 1);
        QCOMPARE(KeyIndexOf(source, 0x00FF0000), -1);
    }

    void nullImageThrows()
    {
        QVERIFY_THROWS_EXCEPTION(SitelarksError, ReduceColorRes(QImage(), Green));
    }
};

QTEST_GUILESS_MAIN(TestQuantize)
#include "test_quantize.moc"
