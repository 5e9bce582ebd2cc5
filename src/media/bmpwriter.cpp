#include "media/bmpwriter.h"
#include "base/savefile.h"

#include "base/error.h"


namespace {

void PutWord(QByteArray &out, int offset, quint16 value)
{
    out[offset] = char(value & 0xFF);
    out[offset + 1] = char(value >> 8);
}

void PutLong(QByteArray &out, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// Pixel index at (x, y) for the accepted formats.
inline int IndexAt(const QImage &image, const uchar *line, int x)
{
    switch (image.format()) {
    case QImage::Format_Mono:
        return (line[x >> 3] >> (7 - (x & 7))) & 1;
    case QImage::Format_MonoLSB:
        return (line[x >> 3] >> (x & 7)) & 1;
    default:
        return line[x];
    }
}

} // namespace

int BmpBitsForTable(int tableSize)
{
    if (tableSize <= 2)
        return 1;
    if (tableSize <= 16)
        return 4;
    return 8;
}

QByteArray EncodeBmp(const QImage &image, int bitsPerPixel)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_Indexed8 && format != QImage::Format_Mono
        && format != QImage::Format_MonoLSB)
        throw SitelarksError(QStringLiteral("Only palette images can be written as BMP files."));
    if (image.width() < 1 || image.height() < 1)
        throw SitelarksError(QStringLiteral("An empty image cannot be written as a BMP file."));

    QList<QRgb> table = image.colorTable();
    if (table.isEmpty() && format != QImage::Format_Indexed8)
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)}; // Qt's default for a bare mono image
    const int bits = bitsPerPixel == 0 ? BmpBitsForTable(int(table.size())) : bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8)
        throw SitelarksError(QStringLiteral("BMP depth %1 is not supported.").arg(bits));
    const int entries = 1 << bits;
    if (table.size() > entries)
        throw SitelarksError(QStringLiteral("%1 colours do not fit a %2-bit BMP file.")
                                 .arg(table.size()).arg(bits));

    const int width = image.width();
    const int height = image.height();
    const qint64 rowBytes = ((qint64(width) * bits + 31) / 32) * 4;
    const qint64 pixelBytes = rowBytes * height;
    const qint64 offBits = 14 + 40 + qint64(entries) * 4;
    if (offBits + pixelBytes > 0x7FFFFFFF)
        throw SitelarksError(QStringLiteral("The image is too large for a BMP file."));

    QByteArray out(int(offBits + pixelBytes), '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutLong(out, 2, quint32(out.size()));
    PutLong(out, 10, quint32(offBits));
    // BITMAPINFOHEADER; a positive height means bottom-up rows.
    PutLong(out, 14, 40);
    PutLong(out, 18, quint32(width));
    PutLong(out, 22, quint32(height));
    PutWord(out, 26, 1);
    PutWord(out, 28, quint16(bits));
    PutLong(out, 30, 0); // BI_RGB
    PutLong(out, 34, quint32(pixelBytes));
    PutLong(out, 38, quint32(image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 2835));
    PutLong(out, 42, quint32(image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 2835));
    PutLong(out, 46, quint32(entries));
    PutLong(out, 50, 0);

    char *palette = out.data() + 54;
    for (int i = 0; i < int(table.size()); ++i) {
        palette[4 * i] = char(qBlue(table[i]));
        palette[4 * i + 1] = char(qGreen(table[i]));
        palette[4 * i + 2] = char(qRed(table[i]));
    }

    uchar *pixels = reinterpret_cast<uchar *>(out.data() + offBits);
    for (int y = 0; y < height; ++y) {
        const uchar *line = image.constScanLine(y);
        uchar *row = pixels + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int index = IndexAt(image, line, x);
            if (index >= entries)
                throw SitelarksError(QStringLiteral("Pixel index %1 does not fit a %2-bit BMP file.")
                                         .arg(index).arg(bits));
            switch (bits) {
            case 8:
                row[x] = uchar(index);
                break;
            case 4:
                row[x >> 1] |= uchar((x & 1) ? index : index << 4);
                break;
            default:
                row[x >> 3] |= uchar(index << (7 - (x & 7)));
                break;
            }
        }
    }
    return out;
}

void WriteBmpFile(const QString &path, const QImage &image, int bitsPerPixel)
{
    const QByteArray data = EncodeBmp(image, bitsPerPixel);
    QString reason;
    if (!WriteFileSafely(path, data, &reason))
        throw SitelarksError(QStringLiteral("Cannot write the file \"%1\": %2").arg(path, reason));
}
