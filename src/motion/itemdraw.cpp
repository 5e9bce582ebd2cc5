// Drawing the picture graphics: a still image shows frame 0, an animation the
// frame its timeline has reached; both stand with their centre on the item's
// position.
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/maskedbitmap.h"

#include <QPainter>

#include <algorithm>

namespace {

QPoint DrawnPlace(const TItemBase &item)
{
    return QPoint(item.FPosX - item.FHalfWidth, item.FPosY - item.FHalfHeight);
}

} // namespace

void TItemImage::Draw(QPainter &painter, TDrawStyle style)
{
    if (const TItemBase *item = Item(); item && FPicture) {
        const QPoint at = DrawnPlace(*item);
        FPicture->DrawFrame(painter, at.x(), at.y(), 0, style);
    }
}

bool TItemImage::HitTest(int x, int y) const
{
    const TItemBase *item = Item();
    if (!item)
        return false;
    const QPoint at = DrawnPlace(*item);
    return x >= at.x() && y >= at.y() && x < at.x() + GetWidth() && y < at.y() + GetHeight();
}

void TItemImage::DrawPreview(QPainter &painter, QPoint point)
{
    if (FPicture)
        FPicture->DrawFrame(painter, point.x(), point.y(), 0);
}

void TItemAnim::Draw(QPainter &painter, TDrawStyle style)
{
    if (const TItemBase *item = Item(); item && FPicture) {
        const QPoint at = DrawnPlace(*item);
        FPicture->DrawFrame(painter, at.x(), at.y(), FFrameIndex, style);
    }
}

void TItemAnim::AdvanceTo(qint32 frame)
{
    const int n = FPicture ? FPicture->FrameCount() : 0;
    if (n == 0)
        return;
    const TItemBase *item = Item();
    qint64 a = frame;
    if (item)
        a = item->FFrozen ? item->FAnimFreezeFrame : qint64(frame) - item->FAnimOffset;
    // A tempo of 0 or less from a damaged card would divide by zero.
    a = std::max<qint64>(a, 0) / std::max(1, Tempo);
    if (AnimTempoLoop > 0 && a / n >= AnimTempoLoop)
        FFrameIndex = n - 1;
    else
        FFrameIndex = static_cast<qint32>(a % n);
}
