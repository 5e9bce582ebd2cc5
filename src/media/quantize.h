#pragma once
// Reduction of pictures to at most 8 bits per pixel that keeps the card's
// transparent key colour: key pixels end up at palette index 0, and no other
// palette entry has the key's RGB, so nothing else turns see-through.
#include "base/colors.h"
#include "base/settings.h"

#include <QImage>

// An RGB32 copy in which every pixel with alpha below 128 has the key's RGB
// (the see-through parts of the source stay see-through) and the rest are
// made opaque.
QImage KeyedRgb(const QImage &image, TColor key);

// Whether the picture has at most 8 bits per pixel (palette or grey).
bool IsPaletteImage(const QImage &image);

// A Format_Indexed8 copy of a palette or grey picture in which every entry
// with alpha below 128 has the key's RGB and every entry is opaque. Pixels
// keep their indexes.
QImage KeyedIndexed(const QImage &image, TColor key);

// Number of distinct colours of KeyedRgb(image, key), counting up to limit
// (the scan stops once limit colours are seen).
int CountColors(const QImage &image, TColor key, int limit = 257);

// Depth for a colour count: fewer than 2 colours 1 bit, fewer than 16
// 4 bits, otherwise 8 bits.
int TargetBitsPerPixel(int colorCount);

// color when its RGB differs from key's, else that colour with green moved
// one step (down, or up from 0).
QRgb NudgeFromKey(QRgb color, QRgb key);

struct TReduction
{
    QImage Image;         // Format_Indexed8, 2^BitsPerPixel colours, entry 0 = key
    int BitsPerPixel = 8; // 1, 4 or 8
    bool Exact = false;   // every pixel kept its colour
};

// Reduces any picture to TargetBitsPerPixel of its colour count. When the
// colours fit (key plus at most 2^bits - 1 others) the result is exact;
// otherwise libimagequant chooses 255 colours for the visible pixels.
// Throws SitelarksError when the quantiser fails.
TReduction ReduceColorRes(const QImage &image, TColor key);

// The index of the first colour-table entry whose RGB equals the key, or -1.
int KeyIndexOf(const QImage &indexed, TColor key);
