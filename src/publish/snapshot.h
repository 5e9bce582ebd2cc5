#pragma once
// Take Snapshot: the picture the stage shows now, without selection marks,
// saved as a GIF whose transparency is the key colour.
#include "media/imageload.h"

#include <QString>

class TCardDocument;

// Writes the current stage of the document (at its last seek or tick) into
// the folder of gifPath as its base name + ".gif"; HtmlDir becomes that
// folder and the selection is cleared first. The picture goes through a
// temporary bitmap in the instance temp directory, reduced to 8 bits as an
// import reduces it (ask is the import's reduction question; declining it
// writes nothing). Answers the GIF's path, empty when declined. Throws
// SitelarksError when a file cannot be written.
QString TakeSnapshot(TCardDocument &document, const QString &gifPath, const TReductionQuestion &ask = {});
