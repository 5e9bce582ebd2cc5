#pragma once
// Progress of an import of several files: called before each file (or frame
// group) with the number done so far and the total, and once more at the end
// with done == total. Returning false cancels the import before the next
// file; the files imported so far stay, nothing half-written is left
// (every magazine file is written through a save file).
#include <functional>

using TImportProgress = std::function<bool(int done, int total)>;
