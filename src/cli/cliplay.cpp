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
    PrepareViewerPlay(card, engine);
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
