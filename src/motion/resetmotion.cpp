#include "motion/resetmotion.h"

#include "document/actionbase.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "motion/motionpath.h"

namespace {

// A chain is never longer than this; a card in which two items bring each
// other in would otherwise never end the walk.
constexpr int MaxChainLength = 10000;

const TItemBase *AdderOwner(const TItemBase &item)
{
    return item.FAddedBy ? item.FAddedBy->OwnerItem() : nullptr;
}

} // namespace

bool ChainHasUserEvent(const TItemBase &item)
{
    const TItemBase *owner = AdderOwner(item);
    for (int i = 0; owner && i < MaxChainLength; ++i) {
        if (owner->FAddedBy && owner->FAddedByUserEvent)
            return true;
        owner = AdderOwner(*owner);
    }
    return false;
}

void ResetMotion(TItemBase &item, bool playReset, const TItemBase *selected)
{
    item.FCurrentGfx = item.FGfx;
    if (item.FCurrentGfx)
        item.FCurrentGfx->CenterHotSpot();
    ResetPathMotion(item);

    const bool added = item.FAddedBy != nullptr;
    bool active;
    if (!playReset && added && item.FAddedByUserEvent && selected
        && (selected == &item || selected == AdderOwner(item))) {
        active = true; // keeps the start frame the stage editing gave it
    } else if (!playReset && added && !item.FAddedByUserEvent && selected == &item && ChainHasUserEvent(item)) {
        active = true;
    } else {
        active = !added;
        item.FSavedStartFrame = item.FStartFrame;
        item.FStartFrame = 0;
    }
    item.FActive = active;
    item.FShown = active;
    item.FFinished = false;
    item.FFrozen = false;
    item.FAnimOffset = 0;
    item.FAnimFreezeFrame = 0;
    item.FFiredFrame = -1;
}
