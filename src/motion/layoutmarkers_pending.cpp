// Placeholder until the event-marker code lands: it replaces this file with
// the layout of an item's side buttons and timed-event markers. Until then an
// item keeps its markers where they are.
#include "document/itembase.h"

void TItemBase::LayoutMarkers() {}
