#include "motion/playhit.h"

#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/scene.h"

bool PlayHit(const TItemBase &item, int x, int y)
{
    const TGfxItemBase *gfx = item.FCurrentGfx ? item.FCurrentGfx : item.FGfx;
    if (!gfx)
        return false;
    const int left = item.FPosX - item.FHalfWidth;
    const int top = item.FPosY - item.FHalfHeight;
    if (x < left || y < top || x >= left + gfx->GetWidth() || y >= top + gfx->GetHeight())
        return false;
    return gfx->IsOpaqueAt(x - left, y - top);
}

TItemBase *TopShownItemAt(const TScene &scene, int x, int y)
{
    for (qsizetype i = scene.Items.Count() - 1; i >= 0; --i) {
        TItemBase *item = scene.ItemAt(i);
        if (item->FShown && PlayHit(*item, x, y))
            return item;
    }
    return nullptr;
}
