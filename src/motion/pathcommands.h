#pragma once
// The commands that change an item's motion path. None of them records an undo
// step: the open card records the step named by the command's code first, then
// calls the command, then seeks and refreshes its panels.
#include <QString>
#include <QtGlobal>

class TItemBase;

// Undo codes of the path commands (the Edit menu shows their names).
enum TPathUndoCode : quint8 {
    ucChangeSpeed = 20,      // "change speed": SetSpeed from the speed box
    ucRemovePath = 34,       // "remove path": RemovePath
    ucReverseDirection = 35, // "reverse direction": ReversePath
    ucStraightenPath = 36,   // "straighten path": StraightenPath
    ucRemovePoint = 37,      // "remove point": RemovePoint
    ucAddPoint = 38,         // "add point": AddPoint
    ucLoadPath = 39,         // "load path": LoadPathFile
    ucEditPath = 46,         // "Edit path": SetPathType
    ucTrimPath = 47,         // "Trim path": TrimPath
};

// The four path types offered by the menu, the popup and the path buttons.
enum TPathType { ptClosedLoop = 0, ptRepeat = 1, ptStopAtEnd = 2, ptBackAndForth = 3 };
constexpr int PathTypeCount = 4;
// "Closed Loop", "Repeat From Beginning", "Stop At End", "Back And Forth".
QString PathTypeCaption(int type);
// The type whose entry carries the check mark, -1 for none.
int PathTypeOf(const TItemBase &item);

// Stores a direction type; switching to the closed loop (1) appends a closing
// segment back to the first point, leaving it removes a segment appended so.
void SetDirType(TItemBase &item, int dirType);
// Applies a path type: direction type, loop count, not finished, and the
// settings PathLoop and PathDirType for the next new path. False for a type
// outside 0 ... 3 (nothing changes). Undo code ucEditPath.
bool SetPathType(TItemBase &item, int type);

// "&Create Motion Path" for an item without a path, "&Continue Motion Path" else.
QString CreatePathCaption(const TItemBase &item);
// Before drawing: an item with a single point takes the direction type and loop
// count from the settings.
void PrepareCreatePath(TItemBase &item);

// Whether point a is a control point that "Add Point" can split.
bool CanAddPoint(const TItemBase &item, qsizetype a);
// Splits the segment of control point a at its middle into two segments whose
// controls lie halfway along their chords. False when a cannot be split.
// Undo code ucAddPoint.
bool AddPoint(TItemBase &item, qsizetype a);

struct TRemovePointResult
{
    bool Changed = false;       // the path changed
    bool DeleteItem = false;    // the only point: the caller deletes the whole item
    qsizetype SelectedIndex = 0; // the point index to select afterwards
};
// Removes point a: a control makes its segment straight; an anchor goes with a
// neighbouring control, joining two segments. For the only point the caller
// deletes the item and clears the selection. Undo code ucRemovePoint.
TRemovePointResult RemovePoint(TItemBase &item, qsizetype a);

// Whether "Straighten Path" applies: two points or more, first and last differ.
bool CanStraighten(const TItemBase &item);
// First point, their mid-point, last point. Undo code ucStraightenPath.
void StraightenPath(TItemBase &item);
// Reverses the samples and the points. Undo code ucReverseDirection.
void ReversePath(TItemBase &item);
// Cuts the path at the item's current position (FPosX, FPosY and FCurveIndex
// of the last seek). Undo code ucTrimPath.
void TrimPath(TItemBase &item);
// The current position becomes the only point; the caller sets the selected
// index and hit kind to 0 and clears the selection. Undo code ucRemovePath.
void RemovePath(TItemBase &item);

// Moves the whole path (an item without samples: only its first point).
void ShiftPath(TItemBase &item, int dx, int dy);
// Stores one control point; the caller rebuilds the curve when it is done.
void SetPathPoint(TItemBase &item, qsizetype index, int x, int y);

// The frame for "Jump Here" on handle h; the caller makes it current and seeks.
qint32 JumpHereFrame(const TItemBase &item, qint32 currentFrame, qsizetype handle);

// Sets the speed (pixels per frame), FStep and the setting PathSpeed, scales
// every timed event's time so that each event keeps its place on the path
// (truncated, kept in 32 bits) and lays the markers out again. A speed of 0 or
// below on either side leaves the times as they are. The speed box parses its
// text with ParseSpeedText, shows the result and, when it differs from
// FPathSpeed, records ucChangeSpeed and calls this; it seeks either way.
void SetSpeed(TItemBase &item, qint32 newSpeed);
// The speed box: a number clamped to 1 ... 99, 5 for a text that is no number.
qint32 ParseSpeedText(const QString &text);
