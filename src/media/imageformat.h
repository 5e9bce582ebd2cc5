#pragma once
// What an image file is: its format name as the magazines store it, its size
// and depth.
#include <QString>

// The name stored as FFormatName for a format Qt's readers report ("bmp",
// "gif", "jpeg", ...): the magazines' traditional names ("Windows BMP.",
// "CompuServe GIF", "JPEG", "TIFF", "TARGA.", "CompuServe PNG", ...), else
// the reader's own name.
QString FormatName(const QString &readerFormat);

struct TImageFileInfo
{
    QString FormatName; // see FormatName; OS/2 bitmaps are told apart
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0; // of the file (BMP: the header's depth)
    qint64 FileSize = 0;  // bytes
};

// Reads the file's header; false when it is not an image Qt can read.
bool ImageFileInfo(const QString &path, TImageFileInfo &info);
