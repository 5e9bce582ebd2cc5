#include "shell/stagepicture.h"

#include "motion/playback.h"
#include "shell/carddocument.h"
#include "shell/stageediting.h"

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
