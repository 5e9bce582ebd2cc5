#include "commands/workingcopy.h"

#include "base/error.h"
#include "document/projectarchive.h"
#include "base/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString WithSlash(const QString &dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

bool IsLockFile(const QFileInfo &entry)
{
    return entry.fileName() == QLatin1String(WorkingLockFileName);
}

QFileInfoList Entries(const QString &dir)
{
    return QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void RemoveEntry(const QFileInfo &entry)
{
    if (entry.isDir() && !entry.isSymLink())
        ClearDirectory(entry.filePath());
    else
        QFile::remove(entry.filePath());
}

} // namespace

QString StagingDir(const QString &workingDir)
{
    return WithSlash(workingDir) + QStringLiteral(".opening/");
}

QString BackupDir(const QString &workingDir)
{
    return WithSlash(workingDir) + QStringLiteral(".previous/");
}

void EmptyWorkingDir(const QString &workingDir)
{
    for (const QFileInfo &entry : Entries(workingDir))
        if (!IsLockFile(entry))
            RemoveEntry(entry);
}

void ClearCardFiles(const QString &workingDir)
{
    for (const QFileInfo &entry : Entries(workingDir))
        if (!IsLockFile(entry) && !entry.fileName().startsWith(u'.'))
            RemoveEntry(entry);
}

void CreateMediaFolders(const QString &dir)
{
    for (const char *folder : {"Animation", "Sound", "Image"}) {
        const QString path = WithSlash(dir) + QLatin1String(folder);
        if (!QDir().mkpath(path))
            throw SitelarksError(QStringLiteral("Cannot create the folder ") + QDir::toNativeSeparators(path));
    }
}

bool MoveCardFiles(const QString &fromDir, const QString &toDir)
{
    const QString to = WithSlash(toDir);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : Entries(fromDir)) {
        if (IsLockFile(entry) || entry.fileName().startsWith(u'.'))
            continue;
        if (!QDir().rename(entry.filePath(), to + entry.fileName()))
            return false;
    }
    return true;
}

bool HoldsOnlyEmptyMediaFolders(const QString &workingDir)
{
    int folders = 0;
    for (const QFileInfo &entry : Entries(workingDir)) {
        if (IsLockFile(entry))
            continue;
        const QString name = entry.fileName();
        const bool media = name == QLatin1String("Animation") || name == QLatin1String("Sound")
                           || name == QLatin1String("Image");
        if (!media || !entry.isDir() || entry.isSymLink() || !Entries(entry.filePath()).isEmpty())
            return false;
        ++folders;
    }
    return folders == 3;
}
