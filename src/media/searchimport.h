#pragma once
// Library media collected in the search engine or the sound library window,
// copied into a magazine as an import from a file would bring them in: each
// item is written to a file in the instance temp directory, imported from
// there (converted, named, listed) and marked as coming from the library
// ("LIB\" + its media path), so publishing takes the library's own GIF.
#include "base/questions.h"
#include "media/libitems.h"

class TMagazine;

// Imports every item in order into the image magazine (images and
// backgrounds), the animation magazine (strips with their frame data) or
// the sound magazine (library WAV files, copied unchanged).
// The temporary file is named after the item's display name made safe for a
// file name (the name the import gives the medium anyway). Returns the names
// the magazine received; failures are reported by the imports and skipped.
QStringList ImportFromSearch(TMagazine &magazine, TLibItemsCont &items, TQuestions &questions);
