#pragma once
// Editing on the stage without the window: what a point of the stage hits,
// selecting, dragging with the threshold, the arrow-key steps, Tab order and
// the layer, duplicate, remove and centre commands. The stage window passes
// its presses, moves, releases and keys on; every command records its undo
// step first, changes the card, seeks and lets the document signal what must
// be refreshed. Painting, menus and the path editor are not done here: after
// a press the window reads FHitKind (a left press on a handle hands over to
// the path editor, the side buttons open their popups), after a release the
// answer of MouseUp says which context menu to open.
#include "base/questions.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

class TBaseObjectCont;
class TCardDocument;
class TItemBase;

// What a press hit (FHitKind).
enum THitKind : qint32 {
    hkItem = 0,            // the body of an item
    hkHandle = 1,          // a path handle of the selected item (index: point)
    hkColumnMarker = 2,    // an event marker in the column beside the item (index: event)
    hkCurveMarker = 3,     // an event marker on the curve (index: event)
    hkCurve = 4,           // a point of the curve that is not a handle (index: sample)
    hkStage = 5,           // the stage itself
    hkTimedEventButton = 6,
    hkUserEventButton = 7,
    hkMotionButton = 8,
};

struct TStageHit
{
    TItemBase *Item = nullptr;
    qint32 Kind = hkStage;
    qint32 Index = 0;
};

// What the window does after a release.
enum TStageRelease {
    srNothing,
    srMotionButton,    // create or continue the selected item's path
    srPopupBezier,     // right release on a handle
    srPopupEventPoint, // right release on an event marker
    srPopupItem,       // right release on an item
    srPopupBkd,        // right release on the stage
};

class TStageEditor
{
public:
    explicit TStageEditor(TCardDocument &document);
    TStageEditor(const TStageEditor &) = delete;
    TStageEditor &operator=(const TStageEditor &) = delete;

    qint32 FHitKind = hkItem;
    qint32 FHitIndex = 0;
    bool FPressed = false;      // a press began on the stage, not yet released
    bool FCaptured = false;     // a drag is in progress (pointer confined)
    bool FDragStarted = false;  // moved beyond DragStartDist since the press
    QPoint FPressPoint, FLastPoint;
    qint32 FPressedPoint = 0;   // the path point at FHitIndex at the press
    bool FPathBlink = false, FPathHidden = false;
    bool FViewMarkers = false;  // "&View Timed Events on Path"
    quint8 PanelMode = 0;       // the property panel shown (TPanelMode)

    // --- hit testing (stage coordinates; positions of the last seek) ---
    // The item's bounds: left/top inclusive, right/bottom as the drawing
    // code computes them (left + width + right margin, top + height).
    static QRect ItemBounds(const TItemBase &item);
    // 8 motion, 7 user-event, 6 timed-event button beside the item, else 0.
    static qint32 SideButtonAt(const TItemBase &item, int x, int y);
    // The hit index, or -1; kind receives the hit kind. Without detailed only
    // the body counts (opaque pixels within the bounds). In path mode the
    // side buttons and event markers are not shown and not hit.
    qint32 ItemHit(const TItemBase &item, bool detailed, int x, int y, qint32 &kind) const;
    TStageHit StageHitTest(int x, int y) const;
    // The info-bar message number for what lies under the pointer.
    qint32 InfoMessageAt(int x, int y) const;

    // --- selection ---
    void SelectItem(TItemBase *item);
    // Selects the item with one selection entry (kind and index of the hit).
    void SelectWithEntry(TItemBase *item, qint32 kind, qint32 index);
    // "Dese&lect", Escape: no selection, kind 0, panels refreshed, seek.
    // During a drag Escape cancels the drag instead and keeps the selection.
    void Deselect();
    bool StageSelected() const;

    // --- mouse ---
    // secondClick: the second press of a double click (ignored).
    void MouseDown(Qt::MouseButton button, bool shift, bool secondClick, int x, int y);
    void MouseMove(bool leftHeld, int x, int y);
    // Releasing a dragged event marker onto another event's time asks
    // whether the two become one.
    TStageRelease MouseUp(Qt::MouseButton button, int x, int y, TQuestions &questions = AcceptAllQuestions());
    void Capture(bool on);
    // Escape while the left button holds an item or an event marker: a drag
    // already started puts the item back where the press found it (the
    // event back at its time) and takes its step off the history; either
    // way the press ends (its release is then ignored). False when no drag
    // is in progress.
    bool CancelDrag();
    // Shifts the selected item's whole path; the view follows its first point.
    void MoveSelected(int dx, int dy);

    // --- keys ---
    // 20 with Ctrl+Shift, 10 with Shift, 5 with Ctrl, else 1.
    static int ArrowStep(bool ctrl, bool shift);
    // Moves the selected item by an arrow key (Qt::Key_Left ...); true when handled.
    bool ArrowKey(int key, bool ctrl, bool shift);
    // Tab: next item of the scene, the previous with backward; past either
    // end the stage is selected and the next step wraps around.
    void TabKey(bool backward);

    // --- commands ---
    void TopLayer();    // bring to front
    void BottomLayer(); // send to back
    void LayerUp();     // one step forward
    void LayerDown();   // one step back
    void DuplicateSelectedItem();
    void RemoveSelectedItem();
    void Center();

private:
    QList<qint32> FDragPoints, FDragCurve; // the item's path when its drag started
    bool Blocked() const; // playing or drawing a path
    // A layer command on the selected item: records the undo step, lets
    // reorder(items, item, its index) move it in the scene's list, seeks.
    template <class TReorder> void ChangeLayer(quint8 undoCode, TReorder reorder);
    void Seek();

    TCardDocument &FDocument;
};
