#pragma once
// Timed events on the stage: where an item's side buttons and event markers
// stand (TItemBase::LayoutMarkers, defined here), which marker lies under a
// point, moving an event by dragging its marker or by whole frames, and
// finding the event at a frame of the item's timeline.
//
// A marker stands on the curve at the place the item reaches at the event's
// time (FMarkerSample >= 0), or in the column below the side buttons when
// the item has no path or the event lies beyond the path's end
// (FMarkerSample -1). Positions are those of the item's last seek.
#include <QtGlobal>

class TItemBase;
class TTimeActions;

// Hit kinds of event markers (the stage editing's FHitKind).
constexpr qint32 ColumnMarkerKind = 2;
constexpr qint32 CurveMarkerKind = 3;

// An item's bounds as the stage draws it: left and top inclusive, right =
// left + width + right margin, bottom = top + height.
struct TItemBounds
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TItemBounds ItemBoundsOf(const TItemBase &item);

// The stage's inner rectangle (inside a border of the stage's border
// width), right and bottom exclusive; a border wider than half the stage
// leaves only the centre point.
TItemBounds StageInnerRect(const TItemBase &item);

// The whole frame of an event's time (16.16, toward zero).
qint32 EventFrame(const TTimeActions &event);

// A frame of the item's own timeline taken into its lap on a path that
// repeats: the whole frame of the lap at which the item stands there (on a
// backward lap of back and forth, mirrored as its events are); else the
// frame itself.
qint32 LapFrameOf(const TItemBase &item, qint32 frame);

// The event whose time is exactly frame (a frame of the item's own
// timeline); on a path that repeats the frame is first taken modulo the
// lap frames. None when there is no such event.
TTimeActions *FindEventAt(const TItemBase &item, qint32 frame);

// The index of the first event, in list order, whose marker lies within 4
// pixels of (x, y) in x and in y, or -1. Column markers count only on the
// "Stop At End" path type. kind receives ColumnMarkerKind or CurveMarkerKind.
qint32 MarkerAt(const TItemBase &item, int x, int y, qint32 &kind);

struct TMarkerDrag
{
    bool FrameChanged = false; // the current frame moves to Frame
    qint32 Frame = 0;          // stage frame
    bool TimeChanged = false;  // the event got another time
};

// A press on a column marker (kind 2) or a drag of a curve marker (kind 3)
// to (x, y). Kind 2, and kind 3 within 3 pixels of the marker, jump to the
// event's frame. Otherwise the marker moves to the nearest of 20 samples
// around its own and the event takes the frame at which the item reaches
// that sample. A curve marker of an item without speed does not move.
TMarkerDrag DragMarker(TItemBase &item, TTimeActions &event, qint32 kind, int x, int y);

// Directions of ShiftEventTime.
enum TShiftKind : qint32 { skLater = 0, skEarlier = 1, skFinished = 8 };

// Moves the event n whole frames later (skLater; event and current frame
// stop at ItemTimelineEnd) or earlier (skEarlier; neither goes below 0) and
// answers the new current frame. Other kinds and n <= 0 change nothing.
// moved tells whether the event's time changed.
qint32 ShiftEventTime(TItemBase &item, TTimeActions &event, qint32 kind, qint32 frames, qint32 currentFrame,
                      bool *moved = nullptr);
