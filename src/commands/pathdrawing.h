#pragma once
// Drawing and reshaping the selected item's motion path on the open card:
// the path editor (TPathEditor) with what the card around it does. Create
// or continue waits for a stroke that starts on the item; a press on a
// handle of the path drags that handle. While it runs the card is in path
// mode (every other stage command waits); each release ends it, after the
// stroke was simplified and committed or the handle's drag was committed.
//
// Undo: each gesture records one step as it begins, so one undo puts the
// path back as it was before the gesture: "Trim path" when the press cuts a
// continued path where the item stands, else "Edit path" when the press
// begins a stroke or a handle's drag. A gesture that changes nothing leaves
// no step behind.
//
// Escape, and any other command given meanwhile, ends path mode at once
// (Cancel): a stroke or drag not yet released is put back as it was before
// its press, and its step is taken off the history.
//
// The frames to show come from here too: the stage composed once as the
// mode requires, with the editor's picture over it (Frame, OnFrame).
//
//     TPathDrawing drawing(document);
//     drawing.OnFrame = [&] { view.update(); };  // paint drawing.Frame()
//     drawing.CreateOrContinue();
//     drawing.MouseDown(x, y); drawing.MouseMove(...); drawing.MouseUp();
#include "motion/patheditor.h"
#include "motion/stagecompose.h"

#include <QImage>
#include <QList>
#include <functional>

class TCardDocument;

class TPathDrawing
{
public:
    explicit TPathDrawing(TCardDocument &document);
    TPathDrawing(const TPathDrawing &) = delete;
    TPathDrawing &operator=(const TPathDrawing &) = delete;

    // "&Create Motion Path" / "&Continue Motion Path" and the motion button:
    // path mode, waiting for a stroke from the selected item (an item with a
    // single point takes the path type of the settings). False without a
    // selected item or while playing or drawing already.
    bool CreateOrContinue();
    // A left press that hit a handle of the selected item (hit kind 1, the
    // point in FHitIndex): path mode, the press drags that handle. False
    // when no handle press is at hand.
    bool StartOnHandle(int x, int y);

    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    // Commits what the gesture made and leaves path mode.
    void MouseUp();
    // The "DRAG ME!" blink while waiting for the stroke.
    void ToggleLabel();
    // Leaves path mode without committing: the path is as before the press
    // of an unfinished gesture. False when not in path mode.
    bool Cancel();
    // The card was replaced under the editor (its item is gone): path mode
    // ends without touching the item.
    void Abandon();
    // The info-bar message of what lies under the pointer while the path is
    // drawn: the handle being dragged, else the stage editing's answer for
    // what the editor shows (no side buttons, no event markers).
    qint32 InfoMessageAt(int x, int y) const;

    bool Active() const { return FActive; }
    const TPathEditor &Editor() const { return FEditor; }
    // The editor's frame: the stage as composed for the mode with the
    // stroke, the path and its handles or the waiting item over it.
    const QImage &Frame() const { return FFrame; }

    // A new frame is ready (Frame); path mode ended (the stage shows the card again).
    std::function<void()> OnFrame;
    std::function<void()> OnFinished;

private:
    void Enter(const TComposeInput &stage);
    void ComposeStage(const TComposeInput &input);
    TComposeInput StageInput(bool graphic, bool path) const;
    void RecordStep(quint8 code);
    void Finish();
    void LeaveMode();

    TCardDocument &FDocument;
    TPathEditor FEditor;
    TStageComposer FComposer;
    QImage FStage;
    QImage FFrame;
    bool FActive = false;
    bool FStrokeUndone = false; // this gesture's undo step is recorded
    bool FStepOwned = false;    // ... by this gesture, and may be taken back
    QList<qint32> FStepPoints;  // the path when the step was recorded
    quint8 FStepDirType = 0;
};
