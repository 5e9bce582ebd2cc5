#pragma once
// The path editor's logic, without a window: a freehand stroke drawn from the
// item becomes a chain of quadratic segments, and dragging a handle of an
// existing path reshapes it so that the curve passes through the mouse. The
// window (TBezierForm) feeds it presses, moves and releases in stage pixels,
// paints what it holds when asked, and leaves path mode after a commit.
#include "motion/pathstroke.h"

#include <QList>
#include <QRect>
#include <functional>

class TItemBase;

class TPathEditor
{
public:
    enum TState {
        esIdle = 0,      // path shown, handles live
        esDragging = 1,  // a handle is dragged
        esWaiting = 2,   // waiting for the stroke to start on the item
        esCapturing = 3, // capturing a stroke
        esCaptured = 4,  // stroke captured
    };
    enum TButton { mbLeft, mbRight, mbMiddle };

    // Handles are hit within this many pixels in x and in y.
    static constexpr int HandleReach = 7;

    // Create: wait for a stroke from the item; otherwise edit the item's path
    // through its handles, starting with every segment computed.
    void Start(bool create, TItemBase *item, qsizetype handleIndex);
    void MouseDown(int x, int y, TButton button = mbLeft);
    void MouseMove(int x, int y);
    void MouseUp();
    // Recomputes the segments a drag can have changed (all of them when no
    // handle is selected), then asks the window to paint.
    void Redraw(bool recompute);
    // The blink of the item and its "DRAG ME!" label while waiting.
    void ToggleLabel();

    // Hooks for the window. ComposeStage: compose the stage picture again
    // without the item's graphic (its path is being redrawn). Paint: show the
    // editor frame (recompute false while waiting: the item and label are off).
    // Committed: the item's path is final; leave path mode.
    std::function<void()> OnComposeStage;
    std::function<void(bool recompute)> OnPaint;
    std::function<void()> OnCommitted;

    TState State() const { return FState; }
    TItemBase *Item() const { return FItem; }
    qsizetype HandleIndex() const { return FHandleIndex; }
    qsizetype SelectedHandle() const { return FSelectedHandle; }
    bool ClosedEndDrag() const { return FClosedEndDrag; }
    bool LabelShown() const { return FLabelShown; }
    const QList<qint32> &ControlPoints() const { return FControlPoints; }
    const QList<qint32> &Handles() const { return FHandles; }
    const QList<qint32> &Samples() const { return FSamples; }
    const TPathStroke &Stroke() const { return FStroke; }
    int GrabOffsetX() const { return FGrabX; }
    int GrabOffsetY() const { return FGrabY; }

    // Where the window drew the "DRAG ME!" label; a press there starts a stroke too.
    QRect LabelRect;

    // The item's box on the stage: its centre at its position, the graphic's
    // size and the text margins.
    static QRect ItemBounds(const TItemBase &item);
    // The segments a redraw recomputes now, in order.
    QList<qsizetype> SegmentsToRecompute() const;

private:
    void ComputeSegment(qsizetype k);
    // Commit with the closing test: the kept prefix goes in front of the
    // stroke, and a stroke ending where it began closes the loop.
    void CommitStroke();
    void CommitPoints();

    TItemBase *FItem = nullptr;
    qsizetype FHandleIndex = 0;
    bool FClosedEndDrag = false;
    bool FLabelShown = true;
    TPathStroke FStroke;
    QList<qint32> FHandles;
    QList<qint32> FSamples;
    QList<qint32> FControlPoints;
    int FGrabX = 0, FGrabY = 0;
    qsizetype FSelectedHandle = -1;
    TState FState = esIdle;
};
