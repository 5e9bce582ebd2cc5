#include "commands/pathdrawing.h"

#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/stagepicture.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/stage.h"
#include "motion/pathcommands.h"
#include "motion/patheditorpaint.h"
#include "motion/playback.h"

TPathDrawing::TPathDrawing(TCardDocument &document) : FDocument(document)
{
    FEditor.OnPaint = [this](bool recompute) {
        const TStage *stage = FDocument.Card().CurrentStage();
        PaintPathEditorFrame(FFrame, FStage, FEditor, recompute, stage ? stage->ShownColor : 0);
        if (OnFrame)
            OnFrame();
    };
    // The press that starts a continued stroke cut the path: the stage shows
    // the kept part without the item, which the stroke frames draw.
    FEditor.OnComposeStage = [this] { ComposeStage(StageInput(false, true)); };
}

TComposeInput TPathDrawing::StageInput(bool graphic, bool path) const
{
    TComposeInput input = StageComposeInput(FDocument);
    input.SelectedGraphic = graphic;
    input.SelectedFrame = false;
    input.SelectedPath = path;
    input.ViewMarkers = false;
    input.StageSelected = false;
    return input;
}

void TPathDrawing::ComposeStage(const TComposeInput &input)
{
    FStage = FComposer.ComposeStage(input);
}

void TPathDrawing::Enter(const TComposeInput &stage)
{
    FDocument.Playback().FEditMode = emPathDrawing;
    FActive = true;
    FStrokeUndone = false;
    FStepOwned = false;
    ComposeStage(stage);
    emit FDocument.panelsChanged(); // no panels while the path is drawn
}

bool TPathDrawing::CreateOrContinue()
{
    TItemBase *item = FDocument.Card().SelectedItem;
    if (!item || FActive || FDocument.Playback().EditingBlocked())
        return false;
    PrepareCreatePath(*item);
    // Every other item, and of this one only its path: the editor draws the item.
    Enter(StageInput(false, true));
    FEditor.Start(true, item, FDocument.Editing().FHitIndex);
    FEditor.Redraw(true);
    return true;
}

bool TPathDrawing::StartOnHandle(int x, int y)
{
    TItemBase *item = FDocument.Card().SelectedItem;
    const TStageEditor &editing = FDocument.Editing();
    if (!item || FActive || FDocument.Playback().EditingBlocked() || editing.FHitKind != hkHandle
        || editing.FHitIndex < 0 || editing.FHitIndex >= item->FPathPoints.size())
        return false;
    Enter(StageInput(true, false));
    FEditor.Start(false, item, editing.FHitIndex);
    MouseDown(x, y);
    return true;
}

void TPathDrawing::RecordStep(quint8 code)
{
    TItemBase *item = FEditor.Item();
    FDocument.History().RecordUndo(code);
    FStrokeUndone = true;
    FStepOwned = true;
    FStepPoints = item->FPathPoints;
    FStepDirType = item->FPathDirType;
}

void TPathDrawing::MouseDown(int x, int y)
{
    if (!FActive)
        return;
    FStrokeUndone = false;
    TItemBase *item = FEditor.Item();
    // A stroke continuing a path cuts it where the item stands: that is the change to undo.
    if (item && FEditor.State() == TPathEditor::esWaiting && item->FPathPoints.size() > 1
        && (TPathEditor::ItemBounds(*item).contains(x, y) || FEditor.LabelRect.contains(x, y)))
        RecordStep(ucTrimPath);
    FEditor.MouseDown(x, y, TPathEditor::mbLeft);
    // A stroke or a drag begins: its step is taken now, so that the moves
    // that follow only draw (a gesture that changes nothing gives it back).
    const TPathEditor::TState state = FEditor.State();
    if (!FStrokeUndone && (state == TPathEditor::esCapturing || state == TPathEditor::esDragging))
        RecordStep(ucEditPath);
}

void TPathDrawing::MouseMove(int x, int y)
{
    if (!FActive)
        return;
    const TPathEditor::TState state = FEditor.State();
    if (!FStrokeUndone && (state == TPathEditor::esCapturing || state == TPathEditor::esDragging))
        RecordStep(ucEditPath);
    FEditor.MouseMove(x, y);
}

void TPathDrawing::MouseUp()
{
    if (!FActive)
        return;
    FEditor.MouseUp();
    Finish();
}

void TPathDrawing::ToggleLabel()
{
    if (FActive && FEditor.State() == TPathEditor::esWaiting)
        FEditor.ToggleLabel();
}

bool TPathDrawing::Cancel()
{
    if (!FActive)
        return false;
    TItemBase *item = FEditor.Item();
    if (FStepOwned && item) {
        item->FPathPoints = FStepPoints;
        item->FPathDirType = FStepDirType;
        item->RebuildCurve(); // the curve and its lengths
        FDocument.History().DiscardLast();
        FStepOwned = false;
    }
    Finish();
    return true;
}

void TPathDrawing::Abandon()
{
    if (!FActive)
        return;
    FStepOwned = false;
    FEditor.Start(true, nullptr, 0); // forgets the item
    LeaveMode();
}

qint32 TPathDrawing::InfoMessageAt(int x, int y) const
{
    // The dragged handle stays under the pointer: an anchor is the mouse
    // point, a control is solved so that the curve passes through it.
    if (FActive && FEditor.State() == TPathEditor::esDragging)
        return FEditor.SelectedHandle() % 2 ? 2940 : 2930;
    return FDocument.Editing().InfoMessageAt(x, y);
}

void TPathDrawing::Finish()
{
    TItemBase *item = FEditor.Item();
    // A gesture that came back to where it began keeps no step.
    if (FStepOwned && item && item->FPathPoints == FStepPoints && item->FPathDirType == FStepDirType)
        FDocument.History().DiscardLast();
    LeaveMode();
}

void TPathDrawing::LeaveMode()
{
    FActive = false;
    FStrokeUndone = false;
    FStepOwned = false;
    TPlaybackEngine &playback = FDocument.Playback();
    playback.FEditMode = emEditing;
    TStageEditor &editing = FDocument.Editing();
    editing.FPressed = false; // the release was the path editor's
    if (FDocument.Card().SelectedItem) {
        editing.FHitKind = hkItem;
        FDocument.Card().SelectedItem->LayoutMarkers();
    }
    playback.Seek(); // composes the stage again
    emit FDocument.panelsChanged();
    emit FDocument.castListChanged();
    if (OnFinished)
        OnFinished();
}
