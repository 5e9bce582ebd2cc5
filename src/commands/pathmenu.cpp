#include "commands/pathmenu.h"

#include "document/card.h"
#include "document/itembase.h"
#include "motion/pathcommands.h"
#include "motion/pathfile.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"

namespace {

TItemBase *SelectedItem(const TCardDocument &document)
{
    if (document.Playback().EditingBlocked())
        return nullptr;
    return document.Card().SelectedItem;
}

bool HasPath(const TItemBase &item)
{
    return item.FPathPoints.size() >= 2;
}

void Refresh(TCardDocument &document)
{
    document.Playback().Seek();
    if (TItemBase *item = document.Card().SelectedItem)
        item->LayoutMarkers();
    emit document.panelsChanged();
}

// A command on the selected item when applies says it can: its undo step,
// the change, the seek.
template <class TApplies, class TChange>
bool PathCommand(TCardDocument &document, quint8 undoCode, TApplies applies, TChange change)
{
    TItemBase *item = SelectedItem(document);
    if (!item || !applies(*item))
        return false;
    document.History().RecordUndo(undoCode);
    change(*item);
    Refresh(document);
    return true;
}

TMenuEntryState Entry(bool enabled)
{
    TMenuEntryState state;
    state.Visible = true;
    state.Enabled = enabled;
    return state;
}

} // namespace

TPathMenuState PathMenuState(const TCardDocument &document)
{
    TPathMenuState state;
    const TItemBase *item = SelectedItem(document);
    const bool path = item && HasPath(*item);
    state.Create = Entry(item != nullptr);
    state.Remove = Entry(path);
    state.Reverse = Entry(path);
    state.Trim = Entry(path);
    state.Straighten = Entry(item && CanStraighten(*item));
    state.PathType = Entry(path);
    state.Save = Entry(item && CanSavePath(*item));
    state.Load = Entry(item != nullptr);
    if (path)
        state.PathTypeChecked = PathTypeOf(*item);
    const TItemBase *selected = document.Card().SelectedItem;
    state.CreateCaption = selected ? CreatePathCaption(*selected) : QStringLiteral("&Create Motion Path");
    return state;
}

bool RemovePathCommand(TCardDocument &document)
{
    return PathCommand(document, ucRemovePath, HasPath, [&document](TItemBase &item) {
        RemovePath(item);
        TStageEditor &editing = document.Editing();
        editing.FHitIndex = 0;
        editing.FHitKind = hkItem;
        document.Card().Selection.ClearItems();
    });
}

bool TrimPathCommand(TCardDocument &document)
{
    return PathCommand(document, ucTrimPath, HasPath, TrimPath);
}

bool StraightenPathCommand(TCardDocument &document)
{
    return PathCommand(document, ucStraightenPath, CanStraighten, StraightenPath);
}

bool JumpHereCommand(TCardDocument &document)
{
    const TItemBase *item = SelectedItem(document);
    const qint32 handle = document.Editing().FHitIndex;
    if (!item || item->FCurve.isEmpty() || handle < 0 || handle >= item->FPathPoints.size())
        return false;
    TCard &card = document.Card();
    card.SetCurTimeLine(JumpHereFrame(*item, card.CurrentFrame, handle));
    document.Playback().Seek();
    return true;
}

bool CanAddPointHere(const TCardDocument &document)
{
    const TItemBase *item = SelectedItem(document);
    return item && CanAddPoint(*item, document.Editing().FHitIndex);
}

bool AddPointCommand(TCardDocument &document)
{
    const qint32 handle = document.Editing().FHitIndex;
    return PathCommand(document, ucAddPoint, [handle](const TItemBase &item) { return CanAddPoint(item, handle); },
                       [handle](TItemBase &item) { AddPoint(item, handle); });
}

bool RemovePointCommand(TCardDocument &document)
{
    TStageEditor &editing = document.Editing();
    const qint32 handle = editing.FHitIndex;
    TItemBase *item = SelectedItem(document);
    if (!item || handle < 0 || handle >= item->FPathPoints.size())
        return false;
    if (handle % 2 == 1 && handle + 1 >= item->FPathPoints.size())
        return false; // a control without its second anchor: nothing to straighten
    if (item->FPathPoints.size() == 1) {
        editing.FHitKind = hkItem; // the whole item goes, as Delete removes it
        editing.RemoveSelectedItem();
        return true;
    }
    document.History().RecordUndo(ucRemovePoint);
    const TRemovePointResult result = RemovePoint(*item, handle);
    editing.FHitIndex = qint32(result.SelectedIndex);
    TCard &card = document.Card();
    card.Selection.ClearItems();
    card.Selection.AddEntry(item, editing.FHitIndex);
    Refresh(document);
    return true;
}

bool SavePathCommand(TCardDocument &document, const QString &chosenPath)
{
    const TItemBase *item = SelectedItem(document);
    if (!item || chosenPath.isEmpty() || !CanSavePath(*item))
        return false;
    SavePathFile(*item, CompletePathFileName(chosenPath));
    return true;
}

bool LoadPathCommand(TCardDocument &document, const QString &chosenPath)
{
    TItemBase *item = SelectedItem(document);
    if (!item || chosenPath.isEmpty())
        return false;
    const QString fileName = CompletePathFileName(chosenPath);
    // Read first, so a file that fails leaves no undo step behind.
    ReadPathFile(fileName);
    document.History().RecordUndo(ucLoadPath);
    LoadPathFile(*item, fileName);
    Refresh(document);
    return true;
}
