#include "cli/cliplay.h"

#include "base/error.h"
#include "cli/stageoptions.h"
#include "document/card.h"
#include "motion/playback.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

void PrepareCliPlay(TCard &card, TPlaybackEngine &engine, int sceneNumber)
{
    if (sceneNumber > 0)
        SetSceneNumber(card, sceneNumber);
    card.ClearSelection();
    engine.PlayFromFrame = false;
    engine.StopResetFrame = false;
}

void PlayCliTicks(TPlaybackEngine &engine, int sceneNumber, int frames, const QList<TCliClick> &clicks,
                  const std::function<void(int tick)> &afterTick)
{
    if (sceneNumber > 0)
        engine.ScenePlay();
    else
        engine.BannerPlay();
    for (int tick = 0; tick <= frames; ++tick) {
        if (tick > 0)
            engine.PlayTick();
        for (const TCliClick &click : clicks)
            if (click.AfterTick == tick)
                engine.PlayClick(click.X, click.Y);
        if (afterTick)
            afterTick(tick);
    }
}

void WriteCliPng(const QImage &picture, const QString &path)
{
    QSaveFile file(path);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit())
        throw SitelarksError(QStringLiteral("Cannot write %1: %2")
                                 .arg(QFileInfo(path).absoluteFilePath(),
                                      writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                                  : file.errorString()));
}
