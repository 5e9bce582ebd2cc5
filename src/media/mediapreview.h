#pragma once
// What a magazine window shows of a medium: the preview frames as the card
// will show them (the transparent colour replaced by the window's colour),
// where the preview lies in its box, and the information lines.
#include "base/colors.h"
#include "media/magazine.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

// The frames of an image (one) or an animation strip (FFrames frames of
// FFrameWidth x FFrameHeight) read from the magazine file, with every pixel
// of the TransparentColor setting painted in background. Empty when the file
// cannot be read.
QList<QImage> BuildPreviewList(const TMagazine &magazine, const TImageDB &record, TColor background);

// A picture's place in a square box of side box: at its own size when it
// fits, else scaled so that its larger side is box (the other rounded);
// centred either way.
QRect PreviewRect(const QSize &picture, int box);

// The information lines of a record (image, animation or sound).
QStringList MediaInfoLines(const TBaseMediaDB &record);
