#include "base/startupchecks.h"

#include "base/messages.h"
#include "base/findfile.h"
#include "base/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

qint64 FreeDiskBytes(const QString &path)
{
    if (path.isEmpty())
        return -1;
    // A target that does not exist yet lies on the volume of its nearest
    // existing parent.
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return -1;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

QString CheckStartupDiskSpace(const QString &appDir, qint64 minBytes)
{
    if (!appDir.isEmpty() && !QFileInfo(appDir).isDir())
        return QStringLiteral("The application folder %1 does not exist")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(appDir).absoluteFilePath())));
    const qint64 free = FreeDiskBytes(appDir);
    if (free < 0 || free < minBytes)
        return QStringLiteral("Sitelarks needs at least 15Mb of disk space to run");
    return QString();
}

const QStringList &RequiredDataFiles()
{
    static const QStringList files = {
        QStringLiteral("cursor.txt"), QStringLiteral("infobar.txt"), QStringLiteral("fonts.txt"),
        QStringLiteral("colors.txt"), QStringLiteral("htmlTemp.htm"), QStringLiteral("inter.rif"),
        QStringLiteral("inter.rdf"),  QStringLiteral("cursors.rdf"), QStringLiteral("cursors.rif")};
    return files;
}

QString CheckRequiredDataFiles(const QString &dataDir)
{
    for (const QString &name : RequiredDataFiles()) {
        const QString path = FindFileNoCase(dataDir, name);
        if (!QFileInfo(path).isFile())
            return QStringLiteral("Sitelarks is missing some data files, please reinstall(") + path + QLatin1Char(')');
    }
    return QString();
}

bool CheckDiskSpaceForPublishing(const QString &targetPath, qint64 minBytes)
{
    QString folder = targetPath.isEmpty() ? QString() : QFileInfo(targetPath).path();
    if (targetPath.isEmpty() || folder == QLatin1String("."))
        folder = Settings().ApplicationDir;
    if (minBytes < 0)
        minBytes = Settings().DiskSpaceError;
    const qint64 free = FreeDiskBytes(folder);
    if (free >= 0 && free >= minBytes)
        return false;
    ReportMessage(QStringLiteral("Error"), QStringLiteral("Not enough disk space for saving Sitelarks"));
    return true;
}

QString CheckColorDepth(int bitsPerPixel)
{
    if (bitsPerPixel < 16)
        return QStringLiteral("Sitelarks works in 16 bit color mode and higher only");
    return QString();
}

bool DisplayChangeEndsProgram(int bitsPerPixel)
{
    return bitsPerPixel < 16;
}
