#pragma once
// Painting the stage itself: the background (colour, and a picture tiled or
// centred), the border, and the rectangle inside the border that items are
// clipped to.
#include "base/colors.h"

#include <QRect>

class QPainter;
class TMaskedBitmap;
class TStage;

// Placement of a background picture (the stage's TileStyle).
constexpr int PlaceTiled = 0;
constexpr int PlaceCentred = 1;

// The rectangle inside a visible border of a width x height stage; when the
// border is wider than half the stage, only the centre point.
QRect StageClipRect(const TStage &stage, int width, int height);

// With stretch and a centred placement the picture, on a bitmap of its own
// size filled with the colour, is stretched over (0, 0, width, height).
// Otherwise the painter's clip rectangle (the whole width x height without
// clipping) is filled with the colour and, unless noPicture is set or there
// is no picture, the picture is drawn centred or tiled from (0, 0), its
// transparent pixels showing the colour.
void PaintBackground(QPainter &painter, const TMaskedBitmap *picture, int placement, bool stretch, bool noPicture,
                     int height, int width, TColor colour);

// Removes the clipping; when half the painter's device width and half its
// height are both at least borderWidth, that many nested one-pixel frames
// are drawn inward from the edge, otherwise the whole device is filled.
void PaintBorder(QPainter &painter, int borderWidth, TColor colour);

// The one-pixel outline of a rectangle on its own edge pixels.
void FrameRect(QPainter &painter, const QRect &rect, const QColor &colour);
