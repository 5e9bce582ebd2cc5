#pragma once
// Resource archives and media libraries: the archive index and data files,
// the interface archive with the shared button bitmaps, the cursor archive
// and the lookups by media path.
#include "media/archiveindex.h"
#include "media/buttoncache.h"
#include "media/interarchive.h"
#include "base/mediapath.h"
#include "media/medialib.h"

// Closes the interface archive and forgets every index, library list and
// cached button bitmap (for tests and a fresh start).
void ResetResourceArchives();
