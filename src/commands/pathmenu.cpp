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
