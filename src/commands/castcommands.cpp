#include "commands/castcommands.h"

#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "motion/playback.h"

#include <QPoint>

namespace {

qsizetype ItemCount(const TCardDocument &document)
{
    const TBaseObjectCont *items = document.Card().CurrentItems();
    return items ? items->Count() : 0;
}

} // namespace

int CastPageOf(int number, int slotCount)
{
    if (slotCount <= 0 || number < 0)
        return 0;
    return number / slotCount * slotCount;
}

int CastPageFor(const TCardDocument &document, int first, int slotCount, bool follow)
{
    const TCard &card = document.Card();
    // A page past the last entry (its items were removed or undone) shows
    // nothing: the last page is shown instead.
    first = qMin(first, CastPageOf(int(ItemCount(document)), slotCount));
    int number = first;
    if (follow) {
        const TBaseObjectCont *items = card.CurrentItems();
        if (!card.SelectedItem || !items)
            return document.Editing().StageSelected() ? 0 : CastPageOf(first, slotCount);
        number = int(items->List.indexOf(card.SelectedItem)) + 1;
    } else if (!card.SelectedItem && document.Editing().StageSelected()) {
        return 0;
    }
    if (number >= first && number < first + slotCount)
        return first;
    return CastPageOf(number, slotCount);
}

bool CastBackDimmed(const TCardDocument &document, int first)
{
    return !document.Card().CurrentScene || first == 0;
}

bool CastOnDimmed(const TCardDocument &document, int first, int slotCount)
{
    return !document.Card().CurrentScene || ItemCount(document) < first + slotCount;
}

TItemBase *CastSlotItem(const TCardDocument &document, int number)
{
    const TBaseObjectCont *items = document.Card().CurrentItems();
    if (!items || number < 1 || number > items->Count())
        return nullptr;
    return static_cast<TItemBase *>(items->List.at(number - 1));
}

void ClickCastSlot(TCardDocument &document, int number)
{
    if (document.Playback().EditingBlocked() || !document.Card().CurrentScene)
        return;
    TStageEditor &editing = document.Editing();
    TCard &card = document.Card();
    if (number == 0) {
        editing.SelectItem(nullptr);
        card.Selection.ClearItems();
        editing.FHitKind = hkStage;
        editing.FHitIndex = 0;
    } else if (TItemBase *item = CastSlotItem(document, number)) {
        editing.SelectItem(item);
        card.Selection.ClearItems();
        card.Selection.AddEntry(item, 0);
        editing.FHitKind = hkItem;
        editing.FHitIndex = 0;
        emit document.pointToShow(QPoint(item->FPosX, item->FPosY));
    } else {
        editing.Deselect();
        return;
    }
    emit document.castListChanged();
    emit document.panelsChanged();
    document.Playback().Seek();
}
