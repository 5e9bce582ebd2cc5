#include "motion/eventmarkers.h"

#include "document/card.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "motion/motionpath.h"
#include "base/pathmath.h"
#include "base/settings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr qint64 FrameUnit = 65536; // one frame in 16.16

qint32 Clamp32(qint64 v)
{
    return static_cast<qint32>(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// The curve length covered per frame. Before the first motion reset FStep
// is still 0; it is always FPathSpeed * 256 after one.
qint64 StepOf(const TItemBase &item)
{
    return item.FStep > 0 ? item.FStep : qint64(std::max(0, item.FPathSpeed)) * 256;
}

bool HasSamples(const TItemBase &item)
{
    return !item.FCurveLengths.isEmpty() && item.FCurve.size() == item.FCurveLengths.size();
}

bool Repeats(const TItemBase &item)
{
    return item.FPathDirType == 1 || item.FPathDirType == 2 || (item.FPathDirType == 0 && item.FPathLoop == -1);
}

// Sample i moved toward sample i + 1 by r (1/256 pixel), as the item moves
// between two samples.
void PlaceMarker(const TItemBase &item, qsizetype i, qint64 r, TTimeActions &event)
{
    const qint32 sample = item.FCurve[i];
    qint64 x = PointX(sample);
    qint64 y = PointY(sample);
    if (r > 0 && i + 1 < item.FCurve.size())
        PointToward(sample, item.FCurve[i + 1], r, x, y);
    event.FMarkerX = Clamp32(x);
    event.FMarkerY = Clamp32(y);
}

qint64 SquaredDistance(qint32 point, int x, int y)
{
    const qint64 dx = qint64(PointX(point)) - x;
    const qint64 dy = qint64(PointY(point)) - y;
    return dx * dx + dy * dy;
}

} // namespace

TItemBounds ItemBoundsOf(const TItemBase &item)
{
    const TGfxItemBase *gfx = item.FCurrentGfx ? item.FCurrentGfx : item.FGfx;
    TItemBounds r;
    r.Left = item.FPosX - item.FHalfWidth - item.FMarginLeft;
    r.Top = item.FPosY - item.FHalfHeight;
    r.Right = r.Left + (gfx ? gfx->GetWidth() : 0) + item.FMarginRight;
    r.Bottom = r.Top + (gfx ? gfx->GetHeight() : 0);
    return r;
}

TItemBounds StageInnerRect(const TItemBase &item)
{
    const TCard *card = item.Card();
    const int width = card && card->CardWidth > 0 ? card->CardWidth : Settings().StageWidth;
    const int height = card && card->CardHeight > 0 ? card->CardHeight : Settings().StageHeight;
    const TScene *scene = item.Scene();
    const int border = scene && scene->Stage ? std::max(0, scene->Stage->BorderWidth) : 0;
    if (2 * border > width || 2 * border > height)
        return {width / 2, height / 2, width / 2 + 1, height / 2 + 1};
    return {border, border, width - border, height - border};
}

qint32 EventFrame(const TTimeActions &event)
{
    return event.FTime / 65536;
}

qint32 LapFrameOf(const TItemBase &item, qint32 frame)
{
    if (item.FLapFrames <= 0 || !Repeats(item) || item.FStep <= 0 || item.FLapLength <= 0)
        return frame;
    // Where the item stands in its lap, in whole frames, as the events fire:
    // FLapFrames counts the frame at the end of the lap too, so it is no lap
    // to reduce by. On back and forth a backward lap holds the events
    // mirrored, at the lap's whole frames minus the position.
    const qint64 step = item.FStep;
    const qint64 lapLength = item.FLapLength;
    const qint64 d = qint64(frame) * step;
    qint64 lap = d / lapLength;
    qint64 rem = d % lapLength;
    if (rem < 0) {
        rem += lapLength;
        --lap;
    }
    const qint64 inLap = rem / step;
    if (item.FPathDirType == 2 && lap % 2 != 0)
        return qint32(lapLength / step - inLap);
    return qint32(inLap);
}

TTimeActions *FindEventAt(const TItemBase &item, qint32 frame)
{
    const qint64 time = LapFrameOf(item, frame);
    for (TBaseObject *object : item.FTimedEvents.List) {
        auto *event = static_cast<TTimeActions *>(object);
        if (event->FTime == time * FrameUnit)
            return event;
    }
    return nullptr;
}

void TItemBase::LayoutMarkers()
{
    const TItemBounds r = ItemBoundsOf(*this);
    const TItemBounds s = StageInnerRect(*this);

    // The side buttons go left of an item that reaches past the stage's
    // right edge. An item lying wholly left of the stage has them at the
    // stage's left edge, where they can still be seen and pressed.
    int dx = 0;
    if (s.Right < r.Right + 20 && r.Left + 10 < s.Right)
        dx = r.Left - r.Right - 20;
    else if (r.Right - 5 < s.Left)
        dx = s.Left - r.Right;
    int dy = 0;
    if (r.Top < s.Top) {
        if (r.Bottom > 20)
            dy = s.Top - r.Top;
    } else if (r.Top + 60 > s.Bottom && s.Bottom > r.Top + 20) {
        dy = s.Bottom - r.Top - 60;
    }
    FEventListX = dx;
    FEventListY = dy;

    const int columnX = r.Right + dx + 11;
    const int columnY = r.Top + dy + 64;
    const bool onPath = HasSamples(*this);
    const qint64 step = StepOf(*this);
    qint32 column = 0;
    for (TBaseObject *object : FTimedEvents.List) {
        auto *event = static_cast<TTimeActions *>(object);
        const qint64 e = onPath ? (event->FTime / FrameUnit) * step + ((event->FTime % FrameUnit) * step) / FrameUnit : 0;
        if (!onPath || e > FPathLength) {
            event->FMarkerSample = -1;
            event->FMarkerX = columnX;
            event->FMarkerY = Clamp32(columnY + qint64(11) * column);
            ++column;
            continue;
        }
        // The largest sample whose length does not exceed e (the first one
        // for an event before the start).
        qsizetype i = std::upper_bound(FCurveLengths.begin(), FCurveLengths.end(), e) - FCurveLengths.begin() - 1;
        i = std::max<qsizetype>(i, 0);
        event->FMarkerDist = Clamp32(e);
        event->FMarkerSample = static_cast<qint32>(i);
        PlaceMarker(*this, i, e - FCurveLengths[i], *event);
    }
    FOffPathMarkers = column;
}

qint32 MarkerAt(const TItemBase &item, int x, int y, qint32 &kind)
{
    const bool column = IsStopAtEnd(item);
    for (qsizetype i = 0; i < item.FTimedEvents.Count(); ++i) {
        const auto *event = item.FTimedEvents.At<TTimeActions>(i);
        const bool inColumn = event->FMarkerSample < 0;
        if (inColumn && !column)
            continue;
        if (std::abs(qint64(event->FMarkerX) - x) <= 4 && std::abs(qint64(event->FMarkerY) - y) <= 4) {
            kind = inColumn ? ColumnMarkerKind : CurveMarkerKind;
            return static_cast<qint32>(i);
        }
    }
    return -1;
}

TMarkerDrag DragMarker(TItemBase &item, TTimeActions &event, qint32 kind, int x, int y)
{
    TMarkerDrag result;
    const qint64 step = StepOf(item);
    if (kind == CurveMarkerKind && step <= 0)
        return result;
    const qint64 dxm = qint64(event.FMarkerX) - x, dym = qint64(event.FMarkerY) - y;
    if (kind == ColumnMarkerKind || (kind == CurveMarkerKind && dxm * dxm + dym * dym <= 9)) {
        result.FrameChanged = true;
        result.Frame = Clamp32(std::max<qint64>(0, qint64(EventFrame(event)) + item.FStartFrame));
        return result;
    }
    if (kind != CurveMarkerKind || !HasSamples(item))
        return result;

    const qsizetype count = item.FCurve.size();
    const bool closed = item.FPathDirType == 1;
    const qsizetype current = std::clamp<qsizetype>(event.FMarkerSample, 0, count - 1);
    const qsizetype start = (closed || current > 9) ? (current + count - 10) % count : 0;
    qsizetype best = -1;
    qint64 bestDistance = 0;
    for (qsizetype k = 0; k < 20; ++k) {
        qsizetype s = start + k;
        if (s >= count) {
            if (!closed)
                break;
            s -= count;
        }
        const qint64 d = SquaredDistance(item.FCurve[s], x, y);
        if (best < 0 || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    if (best < 0)
        return result;

    const qint64 length = item.FCurveLengths[best];
    event.FMarkerSample = static_cast<qint32>(best);
    event.FMarkerX = PointX(item.FCurve[best]);
    event.FMarkerY = PointY(item.FCurve[best]);
    event.FMarkerDist = Clamp32(length);
    // Rounded up, so that the item has reached the sample at that frame.
    const qint64 frames = best == count - 1 ? length / step : (length + step - 1) / step;
    const qint32 time = Clamp32(std::min<qint64>(frames, std::numeric_limits<qint32>::max() / FrameUnit) * FrameUnit);
    result.TimeChanged = time != event.FTime;
    event.FTime = time;
    result.FrameChanged = true;
    result.Frame = Clamp32(time / FrameUnit + qint64(item.FStartFrame));
    return result;
}

qint32 ShiftEventTime(TItemBase &item, TTimeActions &event, qint32 kind, qint32 frames, qint32 currentFrame, bool *moved)
{
    if (moved)
        *moved = false;
    if (frames <= 0 || (kind != skLater && kind != skEarlier))
        return currentFrame;
    const qint64 n = frames;
    const qint64 before = event.FTime;
    qint64 time = before;
    qint64 frame = currentFrame;
    if (kind == skLater) {
        const qint64 end = ItemTimelineEnd(item);
        // A bound never moves anything backward.
        frame = std::min(frame + n, std::max<qint64>(frame, end));
        const qint64 endTime = (end - item.FStartFrame) * FrameUnit;
        time = std::min(time + n * FrameUnit, std::max(time, endTime));
    } else {
        time = std::max(time - n * FrameUnit, std::min<qint64>(time, 0));
        frame = std::max(frame - n, std::min<qint64>(frame, 0));
    }
    event.FTime = Clamp32(time);
    if (moved)
        *moved = event.FTime != before;
    return Clamp32(frame);
}
