#pragma once
// Reading BMP files without Qt's image plugins: the uncompressed Windows
// bitmaps that the card folders and the program's archives hold (1, 4, 8, 24
// and 32 bits a pixel, bottom-up or top-down). Qt's reader, even when told
// the format, loads every image-format plugin (and the libraries each one
// needs) to ask whether it reads BMP, which costs a short run most of its
// start-up.
#include <QByteArray>
#include <QImage>

// The picture as Qt's BMP reader gives it (Format_Mono for 1 bit, Indexed8
// for 4 and 8 bits, RGB32 otherwise), or a null image when bytes are not
// such a file; a compressed or otherwise unusual one is left to QImageReader.
QImage DecodeBmp(const QByteArray &bytes);
