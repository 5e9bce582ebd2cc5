#include "media/imageformat.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>

namespace {

// Size of the BMP info header and the depth in it; 0 when unreadable.
void BmpHeader(const QString &path, quint32 &headerSize, int &bits)
{
    headerSize = 0;
    bits = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return;
    for (int i = 3; i >= 0; --i)
        headerSize = (headerSize << 8) | uchar(head[14 + i]);
    // BITMAPCOREHEADER keeps the depth at offset 24, the others at 28.
    const int at = headerSize == 12 ? 24 : 28;
    bits = uchar(head[at]) | (uchar(head[at + 1]) << 8);
}

} // namespace

QString FormatName(const QString &readerFormat)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("pcx"), QStringLiteral("PCX")},
        {QStringLiteral("gif"), QStringLiteral("CompuServe GIF")},
        {QStringLiteral("tif"), QStringLiteral("TIFF")},
        {QStringLiteral("tiff"), QStringLiteral("TIFF")},
        {QStringLiteral("tga"), QStringLiteral("TARGA.")},
        {QStringLiteral("bmp"), QStringLiteral("Windows BMP.")},
        {QStringLiteral("jpg"), QStringLiteral("JPEG")},
        {QStringLiteral("jpeg"), QStringLiteral("JPEG")},
        {QStringLiteral("wmf"), QStringLiteral("Windows MetaFile.")},
        {QStringLiteral("eps"), QStringLiteral("EPS")},
        {QStringLiteral("ras"), QStringLiteral("Sun Raster")},
        {QStringLiteral("pic"), QStringLiteral("Macintosh Pict")},
        {QStringLiteral("pict"), QStringLiteral("Macintosh Pict")},
        {QStringLiteral("pcd"), QStringLiteral("Kodak PhotoCD")},
        {QStringLiteral("png"), QStringLiteral("CompuServe PNG")},
        {QStringLiteral("psd"), QStringLiteral("PSD")},
    };
    const QString key = readerFormat.toLower();
    return names.value(key, key);
}

bool ImageFileInfo(const QString &path, TImageFileInfo &info)
{
    QImageReader reader(path);
    const QString format = QString::fromLatin1(reader.format());
    if (format.isEmpty())
        return false;
    QSize size = reader.size();
    int bits = 0;
    if (reader.imageFormat() != QImage::Format_Invalid)
        bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    if (!size.isValid() || bits == 0) {
        const QImage image = reader.read();
        if (image.isNull())
            return false;
        size = image.size();
        bits = image.depth();
    }
    info.FormatName = FormatName(format);
    if (format == QLatin1String("bmp")) {
        quint32 headerSize = 0;
        int fileBits = 0;
        BmpHeader(path, headerSize, fileBits);
        if (headerSize == 12)
            info.FormatName = QStringLiteral("OS/2 BMP v. 1.x.");
        else if (headerSize == 64)
            info.FormatName = QStringLiteral("OS/2 BMP v. 2.x.");
        if (fileBits > 0)
            bits = fileBits;
    }
    info.Width = size.width();
    info.Height = size.height();
    info.BitsPerPixel = bits;
    info.FileSize = QFileInfo(path).size();
    return info.Width > 0 && info.Height > 0;
}
