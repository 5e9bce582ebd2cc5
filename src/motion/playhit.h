#pragma once
// Which item a point of the stage hits during playback.
class TItemBase;
class TScene;

// The point lies on the item where it is drawn now: inside its graphic's
// rectangle around the hot spot, on a pixel that is not transparent.
bool PlayHit(const TItemBase &item, int x, int y);

// The topmost shown item of the scene hit at the point (the items are
// searched from the last painted to the first), or nullptr.
TItemBase *TopShownItemAt(const TScene &scene, int x, int y);
