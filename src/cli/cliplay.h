#pragma once
// What the trace and frame verbs share: playing a card from its start as the
// editor plays it, tick by tick with clicks between the ticks, and writing a
// stage picture as a picture file.
#include "cli/verbs.h"
#include "commands/viewerplay.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class TCard;
class TPlaybackEngine;

// Makes scene N (from 1; 0: the whole card from its first scene) ready to
// play: checks it exists, clears the selection and the engine's play
// settings. Throws SitelarksError for a scene the card lacks.
void PrepareCliPlay(TCard &card, TPlaybackEngine &engine, int sceneNumber);
// PlayViewerTicks (commands/viewerplay.h) for the scene number given:
// "Play Scene" for a scene, else "P&lay Sitelark".
inline void PlayCliTicks(TPlaybackEngine &engine, int sceneNumber, int frames, const QList<TCliClick> &clicks,
                         const std::function<void(int tick)> &afterTick)
{
    PlayViewerTicks(engine, sceneNumber > 0, frames, clicks, afterTick);
}
// The picture format the file name's extension names ("png", "jpg", "bmp",
// ...); throws TCliUsageError for one no picture writer knows.
QByteArray CliPictureFormat(const QString &path);
// Writes picture in that format, whole or not at all; throws SitelarksError
// naming the file.
void WriteCliPicture(const QImage &picture, const QString &path);
