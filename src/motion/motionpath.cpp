#include "motion/motionpath.h"

#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/timeactions.h"
#include "base/pathmath.h"
#include "base/settings.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

qint32 Clamp32(qint64 v)
{
    return static_cast<qint32>(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint32 LapLengthOf(const TItemBase &item)
{
    return Clamp32(qint64(item.FPathLength) + qint64(item.FLapPause) * item.FStep);
}

} // namespace

void TItemBase::RebuildCurve()
{
    FCurve = SampleCurve(FPathPoints);
    RebuildLengths(*this);
}

void RebuildLengths(TItemBase &item)
{
    item.FCurveLengths = CurveLengths(item.FCurve);
    item.FPathLength = item.FCurveLengths.isEmpty() ? 0 : item.FCurveLengths.last();
    item.FLapLength = LapLengthOf(item);
}

bool HasMotion(const TItemBase &item)
{
    return !item.FCurveLengths.isEmpty() && item.FCurve.size() == item.FCurveLengths.size() && item.FStep > 0
           && item.FLapLength > 0;
}

bool IsStopAtEnd(const TItemBase &item)
{
    return item.FPathDirType == 0 && item.FPathLoop != -1;
}

void ResetPathMotion(TItemBase &item)
{
    item.FLap = item.FPrevLap = 0;
    item.FStep = Clamp32(qint64(item.FPathSpeed) * 256);
    // The lap length goes first so that the event limit never sees a stale one.
    item.FLapLength = LapLengthOf(item);
    const bool moves = HasMotion(item);
    item.FLapFrames = moves ? Clamp32(item.FLapLength / item.FStep + 1) : 0;
    if (!moves)
        item.FEventLimit = 0;
    else if (item.FPathLoop == -1)
        item.FEventLimit = EndlessEventLimit;
    else
        item.FEventLimit = Clamp32(((qint64(item.FPathLoop) + 1) * item.FLapLength / item.FStep + 1) * 65536);
    item.FCurveIndex = item.FPrevCurveIndex = 0;
    if (!item.FPathPoints.isEmpty()) {
        const qint32 start = item.FPathPoints.constFirst();
        item.FPosX = PointX(start);
        item.FPosY = PointY(start);
    }
    item.FOffsetX = item.FOffsetY = 0;
    item.FForward = item.FPrevForward = true;
}

namespace {

// Places the item on its curve rem (1/256 pixel) into the lap, in the lap's
// direction: at the sample passed last, moved toward the next one by the rest.
void PlaceOnCurve(TItemBase &item, qint64 rem)
{
    const QList<qint32> &lengths = item.FCurveLengths;
    const qsizetype last = lengths.size() - 1;
    qsizetype i;
    qint64 r;
    qsizetype next;
    // From one frame to the next the item passes a sample or two: the search
    // starts at the sample of the previous frame and walks a few steps, so it
    // reads one or two cache lines of the lengths where a bisection of the
    // whole curve would read several (and a large scene has them in no cache).
    const qsizetype hint = std::clamp<qsizetype>(item.FCurveIndex, 0, last);
    constexpr int Walk = 4;
    if (item.FForward) {
        // The largest i with lengths[i] <= rem.
        if (lengths[hint] <= rem) {
            i = hint;
            for (int k = 0; k < Walk && i < last && lengths[i + 1] <= rem; ++k)
                ++i;
            if (i < last && lengths[i + 1] <= rem)
                i = std::upper_bound(lengths.begin() + i + 1, lengths.end(), rem) - lengths.begin() - 1;
        } else {
            i = std::upper_bound(lengths.begin(), lengths.begin() + hint, rem) - lengths.begin() - 1;
        }
        i = std::max<qsizetype>(i, 0);
        r = rem - lengths[i];
        next = i < last ? i + 1 : -1;
    } else {
        // The smallest i with rem >= FPathLength - lengths[i], that is lengths[i] >= FPathLength - rem.
        const qint64 fromStart = qint64(item.FPathLength) - rem;
        if (lengths[hint] >= fromStart) {
            i = hint;
            for (int k = 0; k < Walk && i > 0 && lengths[i - 1] >= fromStart; ++k)
                --i;
            if (i > 0 && lengths[i - 1] >= fromStart)
                i = std::lower_bound(lengths.begin(), lengths.begin() + i, fromStart) - lengths.begin();
        } else {
            i = std::lower_bound(lengths.begin() + hint + 1, lengths.end(), fromStart) - lengths.begin();
        }
        i = std::min(i, last);
        r = rem - (qint64(item.FPathLength) - lengths[i]);
        next = (i > 0 && i < last) ? i - 1 : -1;
    }
    item.FCurveIndex = static_cast<qint32>(i);
    // Read through a const list: the non-const operator[] would look at the
    // list's shared header (to detach), one more line of memory per item.
    const QList<qint32> &curve = item.FCurve;
    const qint32 sample = curve[i];
    qint64 x = PointX(sample);
    qint64 y = PointY(sample);
    if (r != 0 && next >= 0)
        PointToward(sample, curve[next], r, x, y);
    item.FPosX = Clamp32(x);
    item.FPosY = Clamp32(y);
}

} // namespace

void PositionAt(TItemBase &item, qint32 frame)
{
    const qint64 rel = qint64(frame) - item.FStartFrame;
    if (rel < 0)
        return;
    if (item.FActive && item.FCurrentGfx)
        item.FCurrentGfx->AdvanceTo(Clamp32(rel));
    if (item.FActive && !item.FFinished) {
        if (!HasMotion(item))
            return;
        item.FPrevLap = item.FLap;
        item.FPrevCurveIndex = item.FCurveIndex;
        item.FPrevForward = item.FForward;
        const qint64 d = rel * item.FStep;
        qint64 lap = d / item.FLapLength;
        const qint64 rem = d % item.FLapLength;
        bool atEnd = rem > item.FPathLength; // in the pause at the end of the lap
        if (item.FPathLoop >= 0 && item.FPathLoop < lap) {
            lap = item.FPathLoop;
            item.FFinished = true;
            atEnd = true;
        }
        item.FLap = Clamp32(lap);
        item.FForward = !(item.FPathDirType == 2 && lap % 2 == 1);
        if (atEnd) {
            const qsizetype i = (!item.FForward || item.FPathDirType == 1) ? 0 : item.FCurve.size() - 1;
            item.FCurveIndex = static_cast<qint32>(i);
            const qint32 sample = std::as_const(item.FCurve)[i];
            item.FPosX = PointX(sample) + item.FOffsetX;
            item.FPosY = PointY(sample) + item.FOffsetY;
            return;
        }
        PlaceOnCurve(item, rem);
    }
    if (!item.FFinished) {
        item.FPosX += item.FOffsetX;
        item.FPosY += item.FOffsetY;
    }
}

qint32 FrameAtSample(const TItemBase &item, qint32 frame, qsizetype sample)
{
    if (!HasMotion(item))
        return frame;
    const qsizetype last = item.FCurveLengths.size() - 1;
    const qsizetype s = std::clamp<qsizetype>(sample, 0, last);
    const qint64 step = item.FStep;
    const qint64 lapStart = qint64(item.FLap) * item.FLapLength;
    if (item.FForward) {
        qint64 v;
        if (s == last)
            v = item.FCurveLengths[s] + lapStart;
        else
            // Rounded up, so that the item is at or past the sample.
            v = item.FCurveLengths[s] + step - 1 + (IsStopAtEnd(item) ? 0 : lapStart);
        return Clamp32(v / step + item.FStartFrame);
    }
    const qint64 rem = ((qint64(frame) - item.FStartFrame) * step) % item.FLapLength;
    return Clamp32(frame + (qint64(item.FPathLength) - item.FCurveLengths[s] - rem) / step);
}

qint32 ItemTimelineEnd(const TItemBase &item)
{
    qint64 e = item.FLapFrames;
    if (HasMotion(item))
        e -= 1;
    if (item.FLapFrames <= 0 || item.FPathDirType > 2 || IsStopAtEnd(item))
        e += Settings().ExtraFrames;
    if (item.FPathDirType == 0 && item.FPathLoop == -1)
        for (const TBaseObject *event : item.FTimedEvents.List)
            e = std::max<qint64>(e, static_cast<const TTimeActions *>(event)->FTime >> 16);
    return Clamp32(e + item.FStartFrame);
}
