#include "commands/viewerplay.h"

#include "document/card.h"
#include "motion/playback.h"
#include "motion/stagecompose.h"

void PrepareViewerPlay(TCard &card, TPlaybackEngine &engine)
{
    card.ClearSelection();
    engine.PlayFromFrame = false;
    engine.StopResetFrame = false;
}

void PlayViewerTicks(TPlaybackEngine &engine, bool sceneOnly, int frames, const QList<TPlayClick> &clicks,
                     const std::function<void(int tick)> &afterTick)
{
    if (sceneOnly)
        engine.ScenePlay();
    else
        engine.BannerPlay();
    for (int tick = 0; tick <= frames; ++tick) {
        if (tick > 0)
            engine.PlayTick();
        for (const TPlayClick &click : clicks)
            if (click.AfterTick == tick)
                engine.PlayClick(click.X, click.Y);
        if (afterTick)
            afterTick(tick);
    }
}

QImage ViewerPicture(TCard &card)
{
    // What the viewer sees: playing, without a pointer over the stage.
    TComposeInput input;
    input.Card = &card;
    input.Playing = true;
    TStageComposer composer;
    return composer.ComposeStage(input);
}
