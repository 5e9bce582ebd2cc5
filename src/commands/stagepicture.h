#pragma once
// The stage picture of the open card as the editor shows it: what the
// composition takes from the document's playback and stage editing.
#include "motion/stagecompose.h"

class TCardDocument;

// Playing or editing, the hover cursor while playing (drawn at pointer), the
// path blinking off, "&View Timed Events on Path", the stage selected. The
// hovered side button is the window's to know (hit kind 6, 7 or 8; 0: none).
TComposeInput StageComposeInput(TCardDocument &document, int hoverButton = 0, QPoint pointer = QPoint());
