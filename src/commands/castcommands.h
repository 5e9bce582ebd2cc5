#pragma once
// The cast list of the open card without its window: which page of slots
// is shown, and what a click on a slot selects. Slot number 0 stands for the
// scene's background, slot k for item k of the current scene (from 1, in
// painting order); slots past the last item are empty.
class TCardDocument;
class TItemBase;

// The first slot number of the page of slotCount slots that shows number.
int CastPageOf(int number, int slotCount);

// The page the cast list shows after a redraw: with follow, the page of the
// selected item (its slot is its index + 1); with the background selected
// and no follow, the first page; otherwise first stays when number lies on
// it (first ... first + slotCount - 1), else the page of number.
int CastPageFor(const TCardDocument &document, int first, int slotCount, bool follow);

// The arrows: back is dimmed on the first page, on is dimmed when the scene
// has fewer items than first + slotCount; both without a scene.
bool CastBackDimmed(const TCardDocument &document, int first);
bool CastOnDimmed(const TCardDocument &document, int first, int slotCount);

// The item of slot number, or nullptr (the background, an empty slot).
TItemBase *CastSlotItem(const TCardDocument &document, int number);

// A click on slot number (ignored while a path is drawn or the card plays):
// 0 selects the background, k selects item k and asks the stage view to show
// its position, a slot past the last item deselects. The stage and the
// panels follow.
void ClickCastSlot(TCardDocument &document, int number);
