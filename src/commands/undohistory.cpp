#include "commands/undohistory.h"

#include "document/card.h"
#include "document/itembase.h"
#include "document/refcontainer.h"
#include "document/scene.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/propertypanels.h"
#include "base/settings.h"
#include "commands/stageediting.h"
#include "commands/undonames.h"

#include <algorithm>
#include <memory>

namespace {

// Released pictures stay in the pool while the card is read again, so that
// pictures in use before and after the step are not loaded a second time;
// those no longer used go when the scope ends.
class TKeepReleasedScope
{
public:
    TKeepReleasedScope() : FPrevious(BitmapCache().KeepReleased()) { BitmapCache().SetKeepReleased(true); }
    ~TKeepReleasedScope() { BitmapCache().SetKeepReleased(FPrevious); }
    TKeepReleasedScope(const TKeepReleasedScope &) = delete;
    TKeepReleasedScope &operator=(const TKeepReleasedScope &) = delete;

private:
    bool FPrevious;
};

QString Caption(const QString &verb, const TBaseObjectCont &list)
{
    if (list.IsEmpty())
        return verb;
    return verb + u' ' + UndoActionName(static_cast<const TUndoObject *>(list.List.last())->ActionCode);
}

} // namespace

TUndoHistory::TUndoHistory(TCardDocument &document) : FDocument(document) {}

TUndoHistory::~TUndoHistory()
{
    Clear();
}

int TUndoHistory::Limit()
{
    return std::max(1, Settings().UndoMaxCount);
}

void TUndoHistory::Clear()
{
    UndoList.ClearItems();
    RedoList.ClearItems();
}

TUndoObject *TUndoHistory::CaptureState(quint8 code) const
{
    const TCard &card = FDocument.Card();
    const TStageEditor &editing = FDocument.Editing();
    auto step = std::make_unique<TUndoObject>();
    step->ActionCode = code;
    const TBaseObjectCont *items = card.CurrentItems();
    step->SelectedIndex = card.SelectedItem && items ? static_cast<qint32>(items->IndexOf(card.SelectedItem)) : -1;
    step->SelectedPart = 0;
    for (qsizetype i = 0; i < card.Selection.Count(); ++i)
        if (card.Selection.Entry(i)->Item == card.SelectedItem) {
            step->SelectedPart = card.Selection.Entry(i)->Part;
            break;
        }
    step->PanelMode = editing.PanelMode;
    step->SceneIndex = card.CurrentSceneIndex;
    step->Frame = card.CurrentFrame;
    step->Snapshot.Mode = smProject;
    card.WriteCardBody(step->Snapshot);
    return step.release();
}

void TUndoHistory::Push(TBaseObjectCont &list, TUndoObject *step)
{
    // Also trims a list left longer by a setting lowered since.
    while (list.Count() >= Limit()) {
        TBaseObject *oldest = list.List.takeFirst();
        delete oldest;
    }
    list.Add(step);
}

void TUndoHistory::RecordUndo(quint8 code)
{
    TUndoObject *step = CaptureState(code);
    RedoList.ClearItems();
    Push(UndoList, step);
    emit FDocument.editMenuChanged();
}

void TUndoHistory::DiscardLast()
{
    if (UndoList.IsEmpty())
        return;
    delete UndoList.List.takeLast();
    emit FDocument.editMenuChanged();
}

bool TUndoHistory::Undo()
{
    return Restore(UndoList, RedoList);
}

bool TUndoHistory::Redo()
{
    return Restore(RedoList, UndoList);
}

QString TUndoHistory::UndoCaption() const
{
    return Caption(QStringLiteral("&Undo"), UndoList);
}

QString TUndoHistory::RedoCaption() const
{
    return Caption(QStringLiteral("&Redo"), RedoList);
}

bool TUndoHistory::Restore(TBaseObjectCont &from, TBaseObjectCont &to)
{
    if (from.IsEmpty())
        return false;
    TCard &card = FDocument.Card();
    TStageEditor &editing = FDocument.Editing();
    TPlaybackEngine &playback = FDocument.Playback();
    if (playback.Playing())
        return false; // the card is not edited while it plays
    auto *step = static_cast<TUndoObject *>(from.List.last());

    // The state left behind is taken before anything changes; should the
    // step not read back, the card and both lists stay as they are.
    std::unique_ptr<TUndoObject> current(CaptureState(step->ActionCode));
    {
        TKeepReleasedScope keep;
        step->Snapshot.Reset();
        card.ReadCardBody(step->Snapshot); // clears the selection once it has read the card
        const qsizetype scene = std::clamp<qsizetype>(step->SceneIndex, 0, card.SceneCount() - 1);
        card.SetScene(card.SceneAt(scene));
    }
    from.List.removeLast();
    Push(to, current.release());

    TItemBase *selected = nullptr;
    if (const TBaseObjectCont *items = card.CurrentItems(); items && step->SelectedIndex >= 0
        && step->SelectedIndex < items->Count())
        selected = items->At<TItemBase>(step->SelectedIndex);
    editing.SelectItem(selected);
    editing.FHitIndex = step->SelectedPart;
    editing.PanelMode = step->PanelMode;
    editing.FHitKind = selected ? hkItem : (step->PanelMode == pmBackground ? hkStage : hkItem);
    card.SetCurTimeLine(step->Frame);
    playback.FEditMode = emEditing;
    delete step;

    if (selected && editing.PanelMode != pmBackground)
        card.Selection.AddEntry(selected, editing.FHitIndex);
    playback.Seek();
    emit FDocument.cardChanged();
    emit FDocument.sceneListChanged();
    emit FDocument.sceneChanged();
    emit FDocument.selectionChanged();
    emit FDocument.frameChanged(card.CurrentFrame);
    emit FDocument.panelsChanged();
    emit FDocument.castListChanged();
    emit FDocument.editMenuChanged();
    return true;
}
