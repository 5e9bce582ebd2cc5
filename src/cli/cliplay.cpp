#include "cli/cliplay.h"
#include "base/savefile.h"

#include "base/error.h"
#include "cli/stageoptions.h"
#include "document/card.h"
#include "motion/playback.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

void PrepareCliPlay(TCard &card, TPlaybackEngine &engine, int sceneNumber)
{
    if (sceneNumber > 0)
        SetSceneNumber(card, sceneNumber);
    PrepareViewerPlay(card, engine);
}

QByteArray CliPictureFormat(const QString &path)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        throw TCliUsageError(QStringLiteral("cannot write pictures of type '%1' (use .png, .bmp or .jpg)")
                                 .arg(QFileInfo(path).suffix()));
    return format;
}

void WriteCliPicture(const QImage &picture, const QString &path)
{
    QBuffer buffer;
    QImageWriter writer(&buffer, CliPictureFormat(path));
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(picture))
        throw SitelarksError(QStringLiteral("Cannot write %1: %2")
                                 .arg(QFileInfo(path).absoluteFilePath(), writer.errorString()));
    WriteFileOrThrow(path, buffer.data());
}
