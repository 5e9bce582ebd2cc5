#pragma once
// Taking an item out of its scene together with the actions that name it.
class TItemBase;

// The item leaves its scene's items; every action naming it leaves its
// action list and is freed (except the item's own add action); then, with
// withAddAction and an add action, that action is freed and frees the item,
// otherwise the item is freed. Finally every item of the scene tidies its
// timed events, so events left empty disappear.
void RemoveItem(TItemBase *item, bool withAddAction);
