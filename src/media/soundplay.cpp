#include "media/soundplay.h"
#include "base/savefile.h"

#include "base/error.h"
#include "base/mediapath.h"
#include "media/medialib.h"
#include "media/soundplayer.h"
#include "base/settings.h"

#include <QDir>

void PlayMagazineSound(const QString &filePath, bool loop)
{
    SoundPlayer().Play(filePath, loop);
}

QString LibrarySoundFile()
{
    QString dir = Settings().InstanceTempDir;
    if (dir.isEmpty())
        dir = QDir::tempPath() + QLatin1Char('/');
    return dir + QStringLiteral("LibrarySound.wav");
}

bool PlayLibrarySound(const QString &mediaPath, bool loop)
{
    const QByteArray bytes = ExtractLibraryEntry(mediaPath + QStringLiteral(".WAV"), lvLibrary);
    if (bytes.isEmpty())
        return false;
    // The sound that plays now may come from this same file; it is replaced
    // by the new one anyway, so stop it before the file changes.
    SoundPlayer().Stop();
    const QString file = LibrarySoundFile();
    if (!WriteFileSafely(file, bytes))
        throw SitelarksError(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(file));
    SoundPlayer().Play(file, loop);
    return true;
}

void StopSound()
{
    SoundPlayer().Stop();
}
