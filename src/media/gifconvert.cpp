#include "media/gifconvert.h"

#include "base/error.h"
#include "media/gifwriter.h"
#include "media/quantize.h"

#include <QFileInfo>
#include <QImageReader>

QImage GifReadyImage(const QImage &image, TColor key, int *transparentIndex)
{
    if (!IsPaletteImage(image)) {
        *transparentIndex = 0;
        return ReduceColorRes(image, key).Image;
    }
    QImage indexed = KeyedIndexed(image, key);
    const int keyIndex = KeyIndexOf(indexed, key);
    *transparentIndex = keyIndex;
    if (keyIndex < 0)
        return indexed;
    // A GIF has one transparent index: every entry with the key's RGB uses it.
    const QList<QRgb> table = indexed.colorTable();
    uchar remap[256];
    for (int i = 0; i < 256; ++i)
        remap[i] = uchar(i);
    bool duplicates = false;
    for (int i = keyIndex + 1; i < int(table.size()); ++i)
        if ((table[i] & 0xFFFFFF) == (table[keyIndex] & 0xFFFFFF)) {
            remap[i] = uchar(keyIndex);
            duplicates = true;
        }
    if (duplicates)
        for (int y = 0; y < indexed.height(); ++y) {
            uchar *line = indexed.scanLine(y);
            for (int x = 0; x < indexed.width(); ++x)
                line[x] = remap[line[x]];
        }
    return indexed;
}

void ConvertImageToGifFile(const QImage &image, const QString &gifPath, TColor key)
{
    int transparentIndex = -1;
    const QImage ready = GifReadyImage(image, key, &transparentIndex);
    WriteGifFile(gifPath, {TGifFrame{ready, 0}}, transparentIndex);
}

void ConvertBmpToGifFile(const QString &bmpPath, const QString &gifPath, TColor key)
{
    QImageReader reader(bmpPath);
    const QImage image = reader.read();
    if (image.isNull())
        throw SitelarksError(QStringLiteral("Error loading image \"%1\".")
                                 .arg(QFileInfo(bmpPath).completeBaseName()));
    ConvertImageToGifFile(image, gifPath, key);
}

QString ConvertBmpToGif(const QString &bmpBase, const QString &outputDir, TColor key)
{
    const QString gifPath = outputDir + QFileInfo(bmpBase).fileName() + QStringLiteral(".gif");
    ConvertBmpToGifFile(bmpBase + QStringLiteral(".bmp"), gifPath, key);
    return gifPath;
}
