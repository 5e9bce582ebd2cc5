#include "motion/stagepaint.h"

#include "document/maskedbitmap.h"
#include "document/stage.h"

#include <QPaintDevice>
#include <QPainter>

QRect StageClipRect(const TStage &stage, int width, int height)
{
    // An invisible border leaves the whole stage to the background and items.
    const int border = stage.BorderVisible ? std::max(0, stage.BorderWidth) : 0;
    if (2 * border > width || 2 * border > height)
        return QRect(width / 2, height / 2, 1, 1);
    return QRect(border, border, width - 2 * border, height - 2 * border);
}

void PaintBackground(QPainter &painter, const TMaskedBitmap *picture, int placement, bool stretch, bool noPicture,
                     int height, int width, TColor colour)
{
    const bool hasPicture = picture && picture->FrameCount() > 0;
    const QColor fill = ToQColor(colour);
    if (stretch && placement == PlaceCentred) {
        if (!hasPicture) {
            painter.fillRect(QRect(0, 0, width, height), fill);
            return;
        }
        QImage own(picture->FrameWidth(), picture->FrameHeight(), QImage::Format_RGB32);
        own.fill(fill);
        {
            QPainter p(&own);
            picture->DrawFrame(p, 0, 0, 0);
        }
        painter.drawImage(QRect(0, 0, width, height), own);
        return;
    }
    const QRect area = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : QRect(0, 0, width, height);
    painter.fillRect(area, fill);
    if (noPicture || !hasPicture)
        return;
    const int pw = picture->FrameWidth(), ph = picture->FrameHeight();
    if (placement == PlaceCentred) {
        picture->DrawFrame(painter, (width - pw) / 2, (height - ph) / 2, 0);
        return;
    }
    for (int y = 0; y < height; y += ph)
        for (int x = 0; x < width; x += pw)
            picture->DrawFrame(painter, x, y, 0);
}

void PaintBorder(QPainter &painter, int borderWidth, TColor colour)
{
    painter.setClipping(false);
    const QPaintDevice *device = painter.device();
    if (!device || borderWidth <= 0)
        return;
    const QRect whole(0, 0, device->width(), device->height());
    const QColor c = ToQColor(colour);
    if (whole.width() / 2 < borderWidth || whole.height() / 2 < borderWidth) {
        painter.fillRect(whole, c);
        return;
    }
    for (int k = 0; k < borderWidth; ++k)
        FrameRect(painter, whole.adjusted(k, k, -k, -k), c);
}

void FrameRect(QPainter &painter, const QRect &rect, const QColor &colour)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    painter.fillRect(QRect(l, t, w, 1), colour);
    painter.fillRect(QRect(l, t + h - 1, w, 1), colour);
    painter.fillRect(QRect(l, t, 1, h), colour);
    painter.fillRect(QRect(l + w - 1, t, 1, h), colour);
}
