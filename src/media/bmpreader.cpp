#include "media/bmpreader.h"

#include <cstdint>
#include <cstring>

namespace {
uint32_t Le32(const uchar *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t Le16(const uchar *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

constexpr qsizetype FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t Uncompressed = 0; // BI_RGB
// Larger pictures are left to QImageReader and its allocation limit.
constexpr qint64 MostPixels = qint64(1) << 26;
}

QImage DecodeBmp(const QByteArray &bytes)
{
    if (bytes.size() < FileHeaderSize + qsizetype(InfoHeaderSize) || !bytes.startsWith("BM"))
        return QImage();
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const uint32_t pixelsAt = Le32(data + 10);
    const uchar *info = data + FileHeaderSize;
    const uint32_t headerSize = Le32(info);
    const qint64 width = int32_t(Le32(info + 4));
    const qint64 rawHeight = int32_t(Le32(info + 8));
    const int bits = Le16(info + 14);
    const uint32_t compression = Le32(info + 16);
    const uint32_t colorsUsed = Le32(info + 32);
    const bool topDown = rawHeight < 0;
    const qint64 height = topDown ? -rawHeight : rawHeight;
    if (headerSize < InfoHeaderSize || Le16(info + 12) != 1 || compression != Uncompressed || width <= 0
        || height <= 0 || width * height > MostPixels
        || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return QImage();

    const qint64 stride = (width * bits + 31) / 32 * 4;
    if (qint64(pixelsAt) + stride * height > bytes.size())
        return QImage();
    QList<QRgb> palette;
    if (bits <= 8) {
        const qint64 count = colorsUsed ? qint64(colorsUsed) : (qint64(1) << bits);
        const qint64 paletteAt = FileHeaderSize + qint64(headerSize);
        if (count > (qint64(1) << bits) || paletteAt + 4 * count > qint64(pixelsAt))
            return QImage();
        for (qint64 i = 0; i < count; ++i) {
            const uchar *entry = data + paletteAt + 4 * i;
            palette.append(qRgb(entry[2], entry[1], entry[0]));
        }
    }

    const QImage::Format format = bits == 1 ? QImage::Format_Mono
                                  : bits <= 8 ? QImage::Format_Indexed8
                                              : QImage::Format_RGB32;
    QImage image(int(width), int(height), format);
    if (image.isNull())
        return QImage();
    if (bits <= 8)
        image.setColorTable(palette);
    for (qint64 y = 0; y < height; ++y) {
        const uchar *row = data + pixelsAt + stride * (topDown ? y : height - 1 - y);
        uchar *out = image.scanLine(int(y));
        switch (bits) {
        case 1:
            std::memcpy(out, row, size_t((width + 7) / 8));
            break;
        case 4:
            for (qint64 x = 0; x < width; ++x)
                out[x] = x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
            break;
        case 8:
            std::memcpy(out, row, size_t(width));
            break;
        default: {
            auto *pixels = reinterpret_cast<QRgb *>(out);
            const int step = bits / 8;
            for (qint64 x = 0; x < width; ++x, row += step)
                pixels[x] = qRgb(row[2], row[1], row[0]);
        }
        }
        if (bits <= 8 && bits > 1) {
            for (qint64 x = 0; x < width; ++x)
                if (out[x] >= palette.size())
                    return QImage(); // an index beyond the palette: Qt decides what it means
        } else if (bits == 1 && palette.size() < 2) {
            return QImage();
        }
    }
    image.setDotsPerMeterX(int32_t(Le32(info + 24)));
    image.setDotsPerMeterY(int32_t(Le32(info + 28)));
    return image;
}
