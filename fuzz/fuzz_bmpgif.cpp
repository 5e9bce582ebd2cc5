// The BMP and GIF writers: a palette picture made from the input (its first
// bytes give the size and the palette, the rest the pixels) reads back from
// both files with the same colours at every pixel.
#include "fuzzenv.h"

#include "media/bmpwriter.h"
#include "media/gifwriter.h"

#include <QImage>

namespace {

QImage PictureOf(const uint8_t *data, size_t size)
{
    if (size < 3)
        return QImage();
    const int width = 1 + data[0] % 48;
    const int height = 1 + data[1] % 48;
    const int colours = 1 + data[2] % 256;
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    size_t at = 3;
    auto next = [&] { return at < size ? data[at++] : uint8_t(at++ * 37); };
    for (int i = 0; i < colours; ++i) {
        const int r = next(), g = next(), b = next();
        table.append(qRgb(r, g, b));
    }
    image.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, next() % colours);
    return image;
}

void CheckSameColours(const QImage &written, const QImage &read, const char *what)
{
    FuzzCheck(!read.isNull() && read.size() == written.size(), QString::fromLatin1(what));
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            FuzzCheck((written.pixel(x, y) & 0xFFFFFF) == (read.pixel(x, y) & 0xFFFFFF),
                      QStringLiteral("%1 at %2,%3").arg(QLatin1String(what)).arg(x).arg(y));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzEnv();
    const QImage picture = PictureOf(data, size);
    if (picture.isNull())
        return 0;
    CheckSameColours(picture, QImage::fromData(EncodeBmp(picture), "BMP"), "BMP");
    CheckSameColours(picture, QImage::fromData(EncodeGif({TGifFrame{picture, 0}}), "GIF"), "GIF");
    return 0;
}
