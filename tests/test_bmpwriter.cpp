// The palette BMP writer: header fields, row padding, the three depths, and
// files that Qt and ImageMagick read back pixel for pixel; the reader that
// needs no image plugins against Qt's.
#include "base/error.h"
#include "media/bmpreader.h"
#include "media/bmpwriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

quint32 LongAt(const QByteArray &data, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uchar(data[offset + i]);
    return v;
}

// A palette picture whose every row and column differ, so flipped or shifted
// rows show up.
QImage Pattern(int width, int height, int colors)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colors; ++i)
        table.append(qRgb((i * 37) & 0xFF, (i * 91 + 10) & 0xFF, (255 - i * 13) & 0xFF));
    image.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x * 3 + y * 7 + x * y) % colors));
    return image;
}

QImage ReadBack(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return reader.read();
}

void ComparePixels(const QImage &actual, const QImage &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if ((actual.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4").arg(x).arg(y)
                                     .arg(actual.pixel(x, y), 0, 16).arg(expected.pixel(x, y), 0, 16)));
}

} // namespace

class TestBmpWriter : public QObject
{
    Q_OBJECT

private slots:
    void headerAndPadding_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("rowBytes");
        QTest::newRow("1 bit, 1 wide") << 1 << 1 << 2 << 4;
        QTest::newRow("1 bit, 33 wide") << 1 << 33 << 2 << 8;
        QTest::newRow("4 bits, 7 wide") << 4 << 7 << 16 << 4;
        QTest::newRow("4 bits, 9 wide") << 4 << 9 << 11 << 8;
        QTest::newRow("8 bits, 5 wide") << 8 << 5 << 200 << 8;
        QTest::newRow("8 bits, 8 wide") << 8 << 8 << 256 << 8;
    }
    void headerAndPadding()
    {
        QFETCH(int, bits);
        QFETCH(int, width);
        QFETCH(int, colors);
        QFETCH(int, rowBytes);
        const int height = 3;
        const QImage image = Pattern(width, height, colors);
        const QByteArray data = EncodeBmp(image, bits);

        const int entries = 1 << bits;
        QCOMPARE(data.left(2), QByteArray("BM"));
        QCOMPARE(LongAt(data, 2), quint32(data.size()));
        QCOMPARE(LongAt(data, 10), quint32(54 + entries * 4));
        QCOMPARE(LongAt(data, 14), 40u);
        QCOMPARE(LongAt(data, 18), quint32(width));
        QCOMPARE(LongAt(data, 22), quint32(height)); // positive: bottom-up
        QCOMPARE(uchar(data[28]), uchar(bits));
        QCOMPARE(LongAt(data, 30), 0u);
        QCOMPARE(LongAt(data, 34), quint32(rowBytes * height));
        QCOMPARE(LongAt(data, 46), quint32(entries));
        QCOMPARE(data.size(), 54 + entries * 4 + rowBytes * height);
        // Palette entries are blue, green, red, 0.
        QCOMPARE(uchar(data[54]), uchar(qBlue(image.color(0))));
        QCOMPARE(uchar(data[55]), uchar(qGreen(image.color(0))));
        QCOMPARE(uchar(data[56]), uchar(qRed(image.color(0))));
        QCOMPARE(uchar(data[57]), uchar(0));

        ComparePixels(ReadBack(data), image);
    }

    void depthFromTable_data()
    {
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("bits");
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 4;
        QTest::newRow("16") << 16 << 4;
        QTest::newRow("17") << 17 << 8;
        QTest::newRow("256") << 256 << 8;
    }
    void depthFromTable()
    {
        QFETCH(int, colors);
        QFETCH(int, bits);
        const QImage image = Pattern(6, 4, colors);
        const QByteArray data = EncodeBmp(image);
        QCOMPARE(int(uchar(data[28])), bits);
        ComparePixels(ReadBack(data), image);
    }

    void monoImages_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("Mono") << int(QImage::Format_Mono);
        QTest::newRow("MonoLSB") << int(QImage::Format_MonoLSB);
    }
    void monoImages()
    {
        QFETCH(int, format);
        QImage image(19, 5, QImage::Format(format));
        image.setColorTable({qRgb(0, 255, 0), qRgb(200, 10, 30)});
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 19; ++x)
                image.setPixel(x, y, uint((x + y * y) % 3 == 0));
        const QByteArray data = EncodeBmp(image);
        QCOMPARE(int(uchar(data[28])), 1);
        ComparePixels(ReadBack(data), image);
    }

    void refusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("bits");
        QTest::newRow("true colour") << QImage(4, 4, QImage::Format_RGB32) << 8;
        QTest::newRow("17 colours in 4 bits") << Pattern(4, 4, 17) << 4;
        QImage index5 = Pattern(4, 4, 2);
        index5.setColorCount(6);
        index5.setPixel(1, 1, 5);
        QTest::newRow("index 5 in 1 bit") << index5 << 1;
        QTest::newRow("depth 2") << Pattern(4, 4, 2) << 2;
        QTest::newRow("empty") << QImage() << 8;
    }
    void refusesWhatDoesNotFit()
    {
        QFETCH(QImage, image);
        QFETCH(int, bits);
        QVERIFY_THROWS_EXCEPTION(SitelarksError, EncodeBmp(image, bits));
    }

    void writesFileReadByImageMagick_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
        QTest::newRow("8") << 8;
    }
    void writesFileReadByImageMagick()
    {
        QFETCH(int, bits);
        const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
        if (convert.isEmpty())
            QSKIP("ImageMagick is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pattern.bmp"));
        const QImage image = Pattern(13, 7, bits == 1 ? 2 : bits == 4 ? 16 : 256);
        WriteBmpFile(path, image, bits);

        QImageReader reader(path);
        ComparePixels(reader.read(), image);

        // ImageMagick writes the pixels as binary PPM: "P6\n13 7\n255\n" + RGB.
        QProcess process;
        process.start(convert, {path, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray ppm = process.readAllStandardOutput();
        const QByteArray header = "P6\n13 7\n255\n";
        QVERIFY2(ppm.startsWith(header), ppm.left(20).constData());
        QCOMPARE(ppm.size(), int(header.size()) + 13 * 7 * 3);
        QImage fromMagick(reinterpret_cast<const uchar *>(ppm.constData() + header.size()), 13, 7,
                          13 * 3, QImage::Format_RGB888);
        ComparePixels(fromMagick.convertToFormat(QImage::Format_RGB32), image);
    }

    // The plugin-free reader gives what Qt's BMP reader gives.
    void readerMatchesQt_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("colors"); // 0: a true-colour picture
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("topDown");
        QTest::newRow("1 bit") << 13 << 2 << 1 << false;
        QTest::newRow("4 bits, odd width") << 7 << 16 << 4 << false;
        QTest::newRow("8 bits") << 10 << 200 << 8 << false;
        QTest::newRow("8 bits, top-down") << 9 << 40 << 8 << true;
        QTest::newRow("24 bits, padded rows") << 5 << 0 << 24 << false;
        QTest::newRow("24 bits, top-down") << 6 << 0 << 24 << true;
    }
    void readerMatchesQt()
    {
        QFETCH(int, width);
        QFETCH(int, colors);
        QFETCH(int, bits);
        QFETCH(bool, topDown);
        QImage image = Pattern(width, 5, colors ? colors : 256);
        if (!colors)
            image = image.convertToFormat(QImage::Format_RGB32);
        // Our writer writes palettes; Qt's writes true colour as 24 bits.
        QByteArray data;
        if (colors) {
            data = EncodeBmp(image, bits);
        } else {
            QBuffer buffer(&data);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "BMP"));
        }
        QCOMPARE(int(uchar(data[28])), bits);
        if (topDown) {
            // The same rows stored from the top, with a negative height.
            const qsizetype at = qsizetype(LongAt(data, 10));
            const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;
            QByteArray flipped = data.left(at);
            for (int y = image.height() - 1; y >= 0; --y)
                flipped += data.mid(at + y * stride, stride);
            const quint32 height = quint32(-image.height());
            for (int i = 0; i < 4; ++i)
                flipped[22 + i] = char((height >> (8 * i)) & 0xFF);
            data = flipped;
        }
        const QImage expected = ReadBack(data);
        QVERIFY(!expected.isNull());
        const QImage decoded = DecodeBmp(data);
        QCOMPARE(decoded.format(), expected.format());
        ComparePixels(decoded, expected);
        ComparePixels(decoded, image);
    }

    // What it does not read is left to Qt: compressed, cut off, not a BMP.
    void readerLeavesOthers_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("RLE compression") << 0;
        QTest::newRow("cut off") << 1;
        QTest::newRow("no BM") << 2;
        QTest::newRow("16 bits") << 3;
    }
    void readerLeavesOthers()
    {
        QFETCH(int, damage);
        QByteArray data = EncodeBmp(Pattern(8, 4, 100), 8);
        QVERIFY(!DecodeBmp(data).isNull());
        if (damage == 0)
            data[30] = 1;
        else if (damage == 1)
            data.chop(5);
        else if (damage == 2)
            data[0] = 'X';
        else
            data[28] = 16;
        QVERIFY(DecodeBmp(data).isNull());
    }

    void unwritablePathThrows()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(SitelarksError,
            WriteBmpFile(dir.filePath(QStringLiteral("missing/x.bmp")), Pattern(2, 2, 2)));
    }
};

QTEST_GUILESS_MAIN(TestBmpWriter)
#include "test_bmpwriter.moc"
