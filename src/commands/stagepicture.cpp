#include "commands/stagepicture.h"

#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "motion/playback.h"
#include "publish/snapshot.h"

TComposeInput StageComposeInput(TCardDocument &document, int hoverButton)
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
    input.Pointer = playback.Pointer();
    return input;
}

QString TakeSnapshot(TCardDocument &document, const QString &gifPath, TQuestions &questions)
{
    TCard &card = document.Card();
    card.ClearSelection();
    TComposeInput input = StageComposeInput(document);
    input.StageSelected = false;
    TStageComposer composer;
    const QImage &stage = composer.ComposeStage(input);
    return WriteSnapshot(stage, QSize(card.CardWidth, card.CardHeight), gifPath, questions);
}
