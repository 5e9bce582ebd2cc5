#include "commands/scenecommands.h"

#include "document/card.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"

namespace {

void Refresh(TCardDocument &document)
{
    document.Playback().Seek();
    emit document.panelsChanged();
    emit document.castListChanged();
}

} // namespace

TScene *AddSceneCommand(TCardDocument &document)
{
    if (document.Playback().Playing())
        return nullptr;
    document.History().RecordUndo(ucNewScene);
    TScene *scene = document.Card().AddScene();
    Refresh(document);
    return scene;
}

TScene *DuplicateSceneCommand(TCardDocument &document)
{
    if (document.Playback().Playing() || !document.Card().CurrentScene)
        return nullptr;
    document.History().RecordUndo(ucDuplicateScene);
    TScene *scene = document.Card().DuplicateScene();
    Refresh(document);
    return scene;
}

void DeleteSceneCommand(TCardDocument &document)
{
    if (document.Playback().Playing())
        return;
    TCard &card = document.Card();
    if (card.SceneCount() > 1) {
        card.ClearSelection();
        document.History().RecordUndo(ucRemoveScene);
    }
    // The last scene gone, the new card has selected its stage.
    if (!card.DeleteScene())
        document.Editing().FHitKind = hkItem;
    Refresh(document);
}
