#include "base/tempdir.h"

#include "base/error.h"
#include "base/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString LockName = QStringLiteral("Temp");

std::unique_ptr<QLockFile> &InstanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString WithSlash(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

void MakeWritable(const QString &path, bool directory)
{
    QFile::Permissions p = QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner;
    if (directory)
        p |= QFile::ExeOwner;
    QFile::setPermissions(path, p);
}

// A "Temp" lock whose owner died is stale. QLockFile recognises a dead owner
// by its process id; a lock file it cannot read at all (left half-written) is
// taken as stale once it is older than a minute.
bool TakeOverLock(QLockFile &lock, const QString &path)
{
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        return false;
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!modified.isValid() || modified.secsTo(QDateTime::currentDateTime()) < 60)
        return false;
    return QFile::remove(path) && lock.tryLock(0);
}

void RemoveStaleDir(const QString &dir)
{
    MakeWritable(dir, true);
    const QString lockPath = dir + LockName;
    if (QFileInfo(lockPath).exists() || QFileInfo(lockPath).isSymLink()) {
        QLockFile lock(lockPath);
        if (!TakeOverLock(lock, lockPath))
            return; // a running instance owns it
        lock.unlock();
    }
    ClearDirectory(dir);
}

} // namespace

void ClearDirectory(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return;
    const QString dir = WithSlash(path);
    MakeWritable(dir, true);
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            ClearDirectory(entry.filePath());
        } else {
            if (!entry.isSymLink())
                MakeWritable(entry.filePath(), false);
            QFile::remove(entry.filePath());
        }
    }
    QDir().rmdir(dir);
}

void CleanOldTempDirs(const QString &parentDir)
{
    const QString parent = WithSlash(parentDir);
    const QFileInfoList dirs = QDir(parent).entryInfoList(
        {QStringLiteral("Tmp*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &dir : dirs) {
        if (dir.isSymLink())
            continue;
        if (InstanceLock() && WithSlash(dir.absoluteFilePath()) == Settings().InstanceTempDir)
            continue;
        RemoveStaleDir(WithSlash(dir.absoluteFilePath()));
    }
}

QString CreateInstanceTempDir(const QString &parentDir)
{
    RemoveInstanceTempDir();
    const QString parent = WithSlash(QDir(parentDir).absolutePath());
    const bool made = !QFileInfo::exists(parent);
    if (!QDir().mkpath(parent))
        throw SitelarksError(QStringLiteral("Cannot create the temporary folder %1").arg(parent));
    if (made) // the working copies of cards are the user's own
        QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Instances starting at the same moment take turns here, so that no one
    // removes a folder another has made but not yet locked.
    QLockFile startLock(parent + QStringLiteral("Startup.lock"));
    startLock.setStaleLockTime(0);
    const bool serialised = startLock.tryLock(30000);

    if (serialised)
        CleanOldTempDirs(parent);

    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString hex = QString::number(QRandomGenerator::global()->generate(), 16).toUpper();
        const QString name = QStringLiteral("Tmp") + hex.rightJustified(8, QLatin1Char('0'));
        const QString dir = parent + name + QLatin1Char('/');
        if (!QDir().mkdir(dir)) { // fails when it exists: try another name
            QDir().mkpath(parent); // or when an instance just ending removed the empty parent
            continue;
        }
        auto lock = std::make_unique<QLockFile>(dir + LockName);
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            ClearDirectory(dir);
            continue;
        }
        InstanceLock() = std::move(lock);
        Settings().InstanceTempDir = dir;
        return dir;
    }
    throw SitelarksError(QStringLiteral("Cannot create the temporary folder %1").arg(parent));
}

void RemoveInstanceTempDir()
{
    std::unique_ptr<QLockFile> &lock = InstanceLock();
    if (!lock)
        return;
    lock->unlock();
    lock.reset();
    const QString dir = Settings().InstanceTempDir;
    ClearDirectory(dir);
    Settings().InstanceTempDir.clear();
    // The shared parent goes too once no instance uses it; rmdir leaves a
    // folder that still holds anything.
    QDir().rmdir(QFileInfo(QDir::cleanPath(dir)).absolutePath());
}

bool IsInstanceTempPath(const QString &path)
{
    const QString dir = Settings().InstanceTempDir;
    return !dir.isEmpty() && QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(QDir::cleanPath(dir) + u'/');
}

bool WriteScratchFile(const QString &path, const QByteArray &bytes, QString *errorText)
{
    {
        QFile current(path);
        if (current.size() == bytes.size() && current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
            return true;
    }
    const QString temporary = path + QStringLiteral(".new~");
    QFile file(temporary);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    for (qint64 written = 0; ok && written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        ok = n > 0;
        written += n;
    }
    QString reason = ok ? QString() : file.errorString();
    file.close();
    if (ok && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!ok) {
        QFile::remove(temporary);
        if (errorText)
            *errorText = reason;
    }
    return ok;
}
