#pragma once
// Playing a card as a viewer sees it: from its start, tick by tick, with
// mouse releases between the ticks, and the stage picture of each moment
// without editing marks or a pointer. The command line's trace, frame and
// render verbs and the ad package's backup image use it.
#include <QImage>
#include <QList>
#include <functional>

class TCard;
class TPlaybackEngine;

// A mouse release at a stage point right after a tick (0: after the start).
struct TPlayClick
{
    int X = 0, Y = 0;
    int AfterTick = 0;
};

// Makes the card ready to play from its start: clears the selection and the
// engine's play settings (no play from the current frame, no reset at stop).
void PrepareViewerPlay(TCard &card, TPlaybackEngine &engine);

// Starts playing (the current scene alone when sceneOnly, as "Play Scene"
// does, else the whole card, as "P&lay Sitelark" does), then runs `frames`
// ticks; after each tick (0: the start) the clicks given for it and then
// afterTick(tick).
void PlayViewerTicks(TPlaybackEngine &engine, bool sceneOnly, int frames, const QList<TPlayClick> &clicks,
                     const std::function<void(int tick)> &afterTick);

// The stage as a viewer sees it now while the card plays; a null image when
// the card has no stage.
QImage ViewerPicture(TCard &card);
