#pragma once
// The stage picture of the open card as the editor shows it: what the
// composition takes from the document's playback and stage editing, and the
// snapshot of it.
#include "media/imageload.h"
#include "motion/stagecompose.h"

#include <QString>

class TCardDocument;

// Playing or editing, the hover cursor while playing (drawn beside the
// pointer the playback was last told of), the path blinking off, "&View
// Timed Events on Path", the stage selected. The hovered side button is the
// window's to know (hit kind 6, 7 or 8; 0: none).
TComposeInput StageComposeInput(TCardDocument &document, int hoverButton = 0);

// Take Snapshot: clears the selection and writes the current stage (at the
// last seek or tick) as WriteSnapshot does (publish/snapshot.h): a GIF named
// after gifPath in its folder, which becomes HtmlDir. Answers the GIF's path,
// empty when the reduction question was declined. Throws SitelarksError when
// a file cannot be written.
QString TakeSnapshot(TCardDocument &document, const QString &gifPath, TQuestions &questions = AcceptAllQuestions());
