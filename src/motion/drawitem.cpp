#include "motion/drawitem.h"

#include "document/actionbase.h"
#include "document/gfxitem.h"
#include "document/itembase.h"

bool ItemDrawStyle(const TItemBase &item, TDrawMode mode, const TItemBase *selected, TDrawStyle &style)
{
    style = dsNormal;
    switch (mode) {
    case dmPlay:
        return item.FShown;
    case dmForce:
        return true;
    case dmEdit:
        break;
    }
    if (item.FFrameState)
        return true;
    if (item.FAddedBy && item.FAddedByUserEvent)
        return selected && (selected == &item || selected == item.FAddedBy->OwnerItem());
    if (item.FShown)
        return true;
    if (item.FActive || &item == selected) {
        style = dsDimmed;
        return true;
    }
    return false;
}

void DrawItem(TItemBase &item, QPainter &painter, TDrawMode mode, const TItemBase *selected)
{
    TGfxItemBase *gfx = item.FCurrentGfx ? item.FCurrentGfx : item.FGfx;
    TDrawStyle style;
    if (gfx && ItemDrawStyle(item, mode, selected, style))
        gfx->Draw(painter, style);
}
