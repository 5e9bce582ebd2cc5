#include "media/resarchive.h"

#include "media/archivestate.h"

TArchiveState &ArchiveState()
{
    static TArchiveState state;
    return state;
}

void ResetResourceArchives()
{
    TArchiveState &state = ArchiveState();
    state.InterfaceData.reset();
    state = TArchiveState();
}
