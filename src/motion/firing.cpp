#include "motion/firing.h"

#include "document/actionbase.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/timeactions.h"
#include "motion/motionpath.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 OneFrame = 65536;

qint32 Clamp32(qint64 v)
{
    return static_cast<qint32>(
        std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// The item's events in time order, with their times read once.
void RunActions(TItemBase *owner, const TBaseObjectCont &actions, qint32 time, bool playing)
{
    if (owner)
        owner->FShownBefore = owner->FShown;
    // Actions change items and the stage, never an action list.
    for (TBaseObject *action : actions.List)
        static_cast<TActionBase *>(action)->PlayAction(time, playing);
}

// The item's events in time order; firing one runs its actions. The times
// come from times when given (one per event, in list order).
class TEventRun
{
public:
    TEventRun(TItemBase &item, bool playing, const qint32 *times)
        : FItem(item), FEvents(item.FTimedEvents.List), FTimes(times), FPlaying(playing)
    {
    }

    qsizetype Count() const { return FEvents.size(); }
    qint64 Time(qsizetype i) const
    {
        return FTimes ? FTimes[i] : static_cast<const TTimeActions *>(FEvents[i])->FTime;
    }
    void Fire(qsizetype i, qint64 time) const
    {
        RunActions(&FItem, static_cast<const TTimeActions *>(FEvents[i])->FActions, Clamp32(time), FPlaying);
    }

private:
    TItemBase &FItem;
    const QList<TBaseObject *> &FEvents;
    const qint32 *const FTimes;
    const bool FPlaying;
};

// The part of the rule that follows the path: lap by lap, forward laps in
// time order, backward laps (back and forth) mirrored in time. Each lap's
// events run at that lap's stage time: the item's start frame and the whole
// laps before it.
//
// On back and forth the turning points belong to the forward laps, so that
// each fires once a turn: a forward lap runs from its time 0 to its end and
// ends with the events placed at or beyond the end of the lap, which a
// backward lap never meets; a backward lap holds the events strictly inside
// the lap, each at the lap's stage time + lap - time.
void FirePathPart(TItemBase &item, const TEventRun &run, qint64 rel, bool playing, bool frameZeroDone)
{
    const qint64 step = item.FStep;
    const qint64 lapLength = item.FLapLength;
    const qint64 d = rel * step;
    const qint64 lap = d / lapLength;
    item.FLap = Clamp32(lap);
    const qint64 f = (d % lapLength) / step * OneFrame; // position in the lap, whole frames
    const qint64 g = lapLength / step * OneFrame;       // the lap, whole frames
    const qint64 limit = item.FEventLimit;
    const bool backAndForth = item.FPathDirType == 2;
    const qsizetype n = run.Count();
    const qint64 start = qint64(item.FStartFrame) * OneFrame;
    const auto base = [&](qint64 i) { return start + i * g; };
    const auto isForward = [&](qint64 i) { return !(backAndForth && i % 2 == 1); };
    constexpr qint64 Whole = std::numeric_limits<qint64>::max() / 4;

    // A forward lap from after lap position `from` to its end, and what lies beyond it.
    const auto fireForwardRest = [&](qint64 i, qint64 from) {
        for (qsizetype e = 0; e < n && run.Time(e) < limit; ++e)
            if (run.Time(e) > from)
                run.Fire(e, base(i) + run.Time(e));
    };
    // A backward lap from after lap position `from` up to position `to`.
    const auto fireBackward = [&](qint64 i, qint64 from, qint64 to) {
        for (qsizetype e = n - 1; e >= 0; --e) {
            const qint64 t = run.Time(e);
            if (t < g - to || t <= 0)
                break;
            if (t < g - from && t < limit)
                run.Fire(e, base(i) + g - t);
        }
    };
    const auto fireRest = [&](qint64 i, qint64 from) {
        if (isForward(i))
            fireForwardRest(i, from);
        else
            fireBackward(i, from, Whole);
    };
    const auto fireWhole = [&](qint64 i) { fireRest(i, isForward(i) ? -Whole : 0); };

    // A path that ends runs its events in the first lap only, and those
    // placed from the event limit on fire by plain time, so neither part
    // fires them twice.
    const bool ends = item.FPathLoop != -1;
    const bool forward = isForward(lap);
    item.FForward = forward;

    // Playing, h is where the previous frame stood in its lap, and only what
    // the item passed since then fires. A seek has no previous frame: it
    // replays every completed lap, then the current lap from its start.
    qint64 h = 0;
    bool fromLapStart = true;
    if (!playing) {
        const qint64 laps = ends ? std::min<qint64>(lap, 1) : lap;
        for (qint64 i = 0; n > 0 && i < laps; ++i)
            fireWhole(i);
        if (ends && lap >= 1)
            return;
    } else if (rel > 0) {
        const qint64 previous = d - step;
        const qint64 previousLap = previous / lapLength;
        h = previous % lapLength / step * OneFrame;
        // The lap changed since the previous frame: the rest of the previous
        // lap first (and any lap passed over whole by a step longer than a
        // lap), then the new lap from its start, its time 0 on this frame.
        fromLapStart = previousLap < lap;
        if (ends && lap >= 1) {
            // What the only lap had left fires on the frame the path ends,
            // also when that frame lies already beyond it (a lap that is not
            // a whole number of frames).
            if (fromLapStart && previousLap == 0)
                fireRest(0, h);
            return;
        }
        if (fromLapStart) {
            fireRest(previousLap, h);
            for (qint64 i = previousLap + 1; i < lap; ++i)
                fireWhole(i);
        }
    }

    if (forward) {
        // Within a lap, what lay up to the previous frame's place fired then,
        // and so did the lap's time 0, on the frame the lap began; in the
        // first lap only when the item's events ran on its start frame.
        for (qsizetype e = 0; e < n; ++e) {
            const qint64 t = run.Time(e);
            if (t > f)
                break;
            if (!fromLapStart && ((t == 0 && (frameZeroDone || lap > 0)) || (t > 0 && t == h) || t < h))
                continue;
            run.Fire(e, base(lap) + t);
        }
    } else {
        fireBackward(lap, fromLapStart ? 0 : h, f);
    }
}

// The part that follows plain time: items without a path, and the events
// placed after the end of a path that ends.
void FireTimePart(TItemBase &item, const TEventRun &run, qint64 rel, bool playing, bool frameZeroDone)
{
    const qint64 t = rel * OneFrame;
    const qint64 prev = playing ? t - OneFrame : 0;
    const qint64 limit = item.FEventLimit;
    const qint64 base = qint64(item.FStartFrame) * OneFrame;
    for (qsizetype e = 0; e < run.Count(); ++e) {
        const qint64 time = run.Time(e);
        if (time > t)
            break;
        if ((time == 0 && frameZeroDone) || (time > 0 && time == prev) || time < prev || time < limit)
            continue;
        run.Fire(e, base + time);
    }
}

} // namespace

void FireEvent(TTimeActions &event, qint32 time, bool playing)
{
    RunActions(event.Item(), event.FActions, time, playing);
}

void FireUserEvents(TItemBase &item, qint32 frame)
{
    if (!item.FGfx || item.FGfx->FUserEvents.IsEmpty())
        return;
    RunActions(&item, item.FGfx->FUserEvents, Clamp32(qint64(frame) * OneFrame), true);
}

void FireTimedEvents(TItemBase &item, qint32 frame, bool playing, const qint32 *times)
{
    if (!item.FActive || frame < item.FStartFrame)
        return;
    const qint64 rel = qint64(frame) - item.FStartFrame;
    // The item's frame-0 events ran on its start frame (playback from frame
    // 0, or an owner before it in the item list brought it in): not again on
    // the next frame. An item brought in by a click, or by an owner further
    // down the list, runs them on the next frame instead.
    const bool frameZeroDone = playing && rel == 1 && item.FFiredFrame == item.FStartFrame;
    item.FFiredFrame = frame;
    const TEventRun run(item, playing, times);
    // Only a path the item really travels has laps; a path of a speed or a
    // lap of 0 would divide by zero, and its events fire by plain time.
    if (HasMotion(item))
        FirePathPart(item, run, rel, playing, frameZeroDone);
    if (item.FEventLimit < EndlessEventLimit)
        FireTimePart(item, run, rel, playing, frameZeroDone);
}
