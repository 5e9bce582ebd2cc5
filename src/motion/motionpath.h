#pragma once
// An item on its motion path: the sampled curve and its lengths, the lap
// quantities of the motion reset, the position at a frame of the timeline, the
// frame at which a sample is reached and the end of the item's timeline.
//
// An item "moves" only when it has curve lengths, a step above 0 and a lap
// length above 0; otherwise (no path, or a speed or lap of 0 read from a card)
// it stands at its position like an item without a path.
#include <QtGlobal>

class TItemBase;

// Largest 16.16 time: the event limit of a path that repeats without end.
constexpr qint32 EndlessEventLimit = 0x7FFFFFFF;

// FCurveLengths, FPathLength and FLapLength from FCurve (FLapLength with the
// FStep the item has now). TItemBase::RebuildCurve (defined with these
// functions) samples FPathPoints into FCurve first, then calls this.
void RebuildLengths(TItemBase &item);

// Whether the item travels along a path at all (see above).
bool HasMotion(const TItemBase &item);
// "Stop At End": every lap forward and a loop count other than -1.
bool IsStopAtEnd(const TItemBase &item);

// The path part of the motion reset before a seek or a play: FLap and FPrevLap
// 0, FStep from FPathSpeed, FLapLength and FLapFrames, FEventLimit, the sample
// index 0, the position at path point 0, no offset, forward. The playback reset
// does the rest (hot spot, graphic, activity and flags).
void ResetPathMotion(TItemBase &item);

// Updates FPosX/FPosY, FLap, FCurveIndex, FForward and FFinished (and the
// previous values) for a frame of the stage timeline; an active item's graphic
// is told the frame relative to FStartFrame. A finished item keeps its place.
void PositionAt(TItemBase &item, qint32 frame);

// The stage frame at which the item, in the lap it is in at frame, reaches the
// sample (clamped to the curve). Without motion: frame itself.
qint32 FrameAtSample(const TItemBase &item, qint32 frame, qsizetype sample);

// The last frame of interest of the item's timeline (bounds timed events).
qint32 ItemTimelineEnd(const TItemBase &item);
