#pragma once
// Whether and how an item appears on the stage picture.
#include "document/drawstyle.h"

class QPainter;
class TItemBase;

enum TDrawMode {
    dmPlay,  // the stage is playing: shown items only
    dmForce, // always, in normal style
    dmEdit,  // editing: what the current frame shows, the rest dimmed or hidden
};

// The style an item is drawn in, or false when it is not drawn. In edit mode:
// normal when it was shown when playback stopped (FFrameState); an item that
// a user event brings in only when it or the owner of its adding action is
// the selected item; otherwise normal when shown, dimmed when active or
// selected, else not at all.
bool ItemDrawStyle(const TItemBase &item, TDrawMode mode, const TItemBase *selected, TDrawStyle &style);

// Draws the item's current graphic when ItemDrawStyle says so.
void DrawItem(TItemBase &item, QPainter &painter, TDrawMode mode, const TItemBase *selected = nullptr);
