#pragma once
// Conversions of pictures into GIF files whose transparency is the card's
// key colour, as publishing and the stage snapshot need them.
#include "base/settings.h"

#include <QImage>
#include <QString>

// A palette picture ready for GIF: pictures of more than 8 bits are reduced
// as an import reduces them; pictures of up to 8 bits keep their colours.
// *transparentIndex is the entry holding the key colour (-1 when the picture
// has none); pixels of other entries with the key's RGB are moved to it.
QImage GifReadyImage(const QImage &image, TColor key, int *transparentIndex);

// Writes the picture as a still GIF with the key colour transparent.
void ConvertImageToGifFile(const QImage &image, const QString &gifPath, TColor key);

// Reads a BMP (or any picture Qt reads) and writes it as GIF. Throws
// SitelarksError with "Error loading image ..." when the source cannot be read.
void ConvertBmpToGifFile(const QString &bmpPath, const QString &gifPath, TColor key);

// The snapshot's form: bmpBase + ".bmp" becomes outputDir + base name +
// ".gif" (outputDir ends in "/"). Returns the GIF path.
QString ConvertBmpToGif(const QString &bmpBase, const QString &outputDir, TColor key);
