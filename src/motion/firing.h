#pragma once
// Running events: a timed event's actions, an item's user events on a click,
// and the rule by which an item's timed events fire as the timeline passes.
#include <QtGlobal>

class TItemBase;
class TTimeActions;

// The owner's FShownBefore takes its FShown; then every action of the event
// runs, in list order, at the stage time (16.16).
void FireEvent(TTimeActions &event, qint32 time, bool playing);

// A click on the item during playback: its graphic's user events run at the
// frame (nothing happens without user events).
void FireUserEvents(TItemBase &item, qint32 frame);

// Fires the timed events the item's timeline reaches at the stage frame.
// Playing, only the events passed since the previous frame fire; seeking
// (playing false), the whole past of the timeline is replayed, completed laps
// of the path included. An item fires only while active and from its start
// frame on. The motion reset has set FStep, FLapLength and FEventLimit.
// times: the times of the item's events in list order, taken beforehand
// (TPlayTimes), or nullptr to read them from the events.
void FireTimedEvents(TItemBase &item, qint32 frame, bool playing, const qint32 *times = nullptr);
