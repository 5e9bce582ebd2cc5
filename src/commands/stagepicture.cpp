#include "commands/stagepicture.h"

#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"

TComposeInput StageComposeInput(TCardDocument &document, int hoverButton, QPoint pointer)
{
    const TPlaybackEngine &playback = document.Playback();
    const TStageEditor &editing = document.Editing();
    TComposeInput input;
    input.Card = &document.Card();
    input.Playing = playback.Playing();
    input.SelectedPath = !(editing.FPathBlink && editing.FPathHidden);
    input.ViewMarkers = editing.FViewMarkers;
    input.HoverButton = hoverButton;
    input.StageSelected = editing.FHitKind == hkStage;
    input.HoverCursor = playback.HoverCursor();
    input.Pointer = pointer;
    return input;
}
