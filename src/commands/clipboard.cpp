#include "commands/clipboard.h"

#include "document/itembase.h"
#include "document/loadobject.h"
#include "document/removeitem.h"
#include "document/scene.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"

#include <memory>

TItemClipboard::TItemClipboard(TCardDocument &document) : FDocument(document)
{
    Clear();
}

void TItemClipboard::Clear()
{
    ClipboardStream.Rewrite();
    ClipboardStream.Mode = smProject;
}

bool TItemClipboard::CanCopy() const
{
    return FDocument.Card().SelectedItem != nullptr;
}

void TItemClipboard::WriteItemRecord(TTextStr &stream, TItemBase &item)
{
    item.Save(stream, QString());
    stream.WriteLn(QString(), item.FOpenEndX);
    stream.WriteLn(QString(), item.FOpenEndY);
    stream.WriteLn(QString(), item.FPathClosed);
}

TItemBase *TItemClipboard::ReadItemRecord(TTextStr &stream, TScene *scene)
{
    std::unique_ptr<TItemBase> item(LoadObject<TItemBase>(stream, scene));
    item->FOpenEndX = stream.ReadLong();
    item->FOpenEndY = stream.ReadLong();
    item->FPathClosed = stream.ReadLong() != 0;
    return item.release();
}

void TItemClipboard::Copy()
{
    TItemBase *item = FDocument.Card().SelectedItem;
    if (!item)
        return;
    // Written aside first: a record that cannot be written leaves the
    // previous contents in place.
    TTextStrMem stream;
    stream.Mode = smClipboard;
    WriteItemRecord(stream, *item);
    ClipboardStream.Rewrite();
    ClipboardStream.FLines = stream.FLines;
    ClipboardStream.Mode = smClipboard;
    emit FDocument.editMenuChanged();
}

void TItemClipboard::Cut()
{
    TCard &card = FDocument.Card();
    TItemBase *item = card.SelectedItem;
    if (!item || FDocument.Playback().Playing())
        return;
    FDocument.History().RecordUndo(ucCutItem);
    Copy();
    RemoveItem(item, true);
    card.ClearSelection();
    FDocument.Editing().FHitKind = hkItem;
    FDocument.Editing().FHitIndex = 0;
    FDocument.Playback().Seek();
    emit FDocument.panelsChanged();
    emit FDocument.castListChanged();
}

TItemBase *TItemClipboard::Paste()
{
    TCard &card = FDocument.Card();
    TScene *scene = card.CurrentScene;
    if (!CanPaste() || !scene || FDocument.Playback().Playing())
        return nullptr;
    // The copy is read before the step is recorded: it is not part of the
    // scene yet, so the snapshot is the same, and a record that cannot be
    // read leaves the history alone.
    ClipboardStream.Reset();
    std::unique_ptr<TItemBase> copy(ReadItemRecord(ClipboardStream, scene));
    FDocument.History().RecordUndo(ucPasteItem);
    TItemBase *item = copy.release();
    scene->Items.Add(item);
    item->AssignInstance();
    TStageEditor &editing = FDocument.Editing();
    editing.SelectItem(item);
    card.Selection.ClearItems();
    card.Selection.AddEntry(item, 0);
    editing.FHitKind = hkItem;
    editing.FHitIndex = 0;
    FDocument.Playback().Seek();
    emit FDocument.castListChanged();
    emit FDocument.panelsChanged();
    return item;
}
