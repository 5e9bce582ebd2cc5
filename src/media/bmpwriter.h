#pragma once
// Writer for palette BMP files (1, 4 or 8 bits per pixel, uncompressed,
// BITMAPINFOHEADER, bottom-up rows padded to 4 bytes), the form in which the
// magazines keep their pictures.
#include <QByteArray>
#include <QImage>
#include <QString>

// The smallest BMP depth (1, 4 or 8) whose palette holds tableSize entries.
int BmpBitsForTable(int tableSize);

// The complete file image. The image is Format_Indexed8 (with its colour
// table), Format_Mono or Format_MonoLSB. bitsPerPixel 0 picks
// BmpBitsForTable of the colour table. The palette is written with all
// 2^bits entries, unused ones black. Throws SitelarksError when the image
// does not fit the depth (more colours or a pixel index beyond it).
QByteArray EncodeBmp(const QImage &image, int bitsPerPixel = 0);

// Writes EncodeBmp(image, bitsPerPixel) to path through QSaveFile.
void WriteBmpFile(const QString &path, const QImage &image, int bitsPerPixel = 0);
