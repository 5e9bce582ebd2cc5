#include "motion/playstate.h"

void TPlayState::Clear()
{
    FPendingScene = nullptr;
    FSoundAction = nullptr;
    FSoundName.clear();
    FEvents.clear();
}

QStringList TPlayState::TakeEvents()
{
    QStringList events;
    events.swap(FEvents);
    return events;
}

TPlayState &PlayState()
{
    static TPlayState state;
    return state;
}
