#pragma once
// Preparing an item for a run of its scene's timeline from frame 0.
class TItemBase;

// Hot spot and graphic back to frame 0, the path reset (laps, step, lap
// length and frames, event limit, position at point 0, no offset, forward),
// and the item's activity: an ordinary item is active; an item brought in by
// an action is inactive and hidden until the action runs. While editing
// (playReset false) the selected item keeps such an item active, so that it
// can be edited at its start frame: an item brought in by a user event when it
// or its action's owner is selected, an item brought in by a timed event when
// it is selected and its chain of adding actions starts at a user event.
void ResetMotion(TItemBase &item, bool playReset, const TItemBase *selected);

// True when some item up the item's chain of adding actions (the owners of
// the actions that bring it in, and theirs) was brought in by a user event.
bool ChainHasUserEvent(const TItemBase &item);
