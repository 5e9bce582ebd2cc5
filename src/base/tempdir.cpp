#include "base/tempdir.h"

#include "base/error.h"
#include "base/scratchlock.h"
#include "base/settings.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString LockName = QStringLiteral("Temp");

std::unique_ptr<TScratchLock> &InstanceLock()
{
    static std::unique_ptr<TScratchLock> lock;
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

// The turn of one starting instance at the shared parent folder: the kernel
// lock (flock) of the empty file "Startup.lock" there, released when the
// process ends however it ends. The file has no content, so making and
// removing it costs no disk block; it also keeps the parent from being
// removed by an instance that ends meanwhile.
class TStartupTurn
{
public:
    TStartupTurn(const QString &path, int timeoutMs)
        : FPath(QFile::encodeName(path))
    {
        const QDeadlineTimer deadline(timeoutMs);
        int pause = 5;
        for (;;) {
            FHandle = ::open(FPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (FHandle < 0)
                return;
            if (::flock(FHandle, LOCK_EX | LOCK_NB) == 0) {
                // Still the file of that name: the previous holder removes
                // it before it lets go.
                struct stat held = {}, named = {};
                if (::fstat(FHandle, &held) == 0 && ::stat(FPath.constData(), &named) == 0
                    && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                    return;
            }
            ::close(FHandle);
            FHandle = -1;
            if (deadline.hasExpired())
                return;
            QThread::msleep(ulong(pause));
            pause = std::min(pause * 2, 100);
        }
    }
    ~TStartupTurn()
    {
        if (FHandle < 0)
            return;
        ::unlink(FPath.constData());
        ::close(FHandle);
    }
    TStartupTurn(const TStartupTurn &) = delete;
    TStartupTurn &operator=(const TStartupTurn &) = delete;
    bool Held() const { return FHandle >= 0; }

private:
    QByteArray FPath;
    int FHandle = -1;
};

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

QString MemoryTempParent(qint64 room, const QStringList &folders)
{
#ifdef Q_OS_LINUX
    constexpr long TmpfsMagic = 0x01021994;
    for (const QString &folder : folders) {
        const QByteArray path = QFile::encodeName(folder);
        struct statfs kind = {};
        struct statvfs space = {};
        if (statfs(path.constData(), &kind) != 0 || long(kind.f_type) != TmpfsMagic
            || access(path.constData(), W_OK | X_OK) != 0 || statvfs(path.constData(), &space) != 0
            || room < 0 || double(space.f_bavail) * double(space.f_frsize) < double(room))
            continue;
        const QString parent = TempParentIn(folder);
        struct stat there = {};
        // Without the final "/", which would look through a link.
        if (lstat(QFile::encodeName(parent.chopped(1)).constData(), &there) == 0
            && (!S_ISDIR(there.st_mode) || there.st_uid != getuid()))
            continue;
        return parent;
    }
#endif
    return {};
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
    const TStartupTurn turn(parent + QStringLiteral("Startup.lock"), 30000);
    const bool serialised = turn.Held();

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
        auto lock = std::make_unique<TScratchLock>(dir + LockName);
        if (!lock->TryLock(0)) {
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
    std::unique_ptr<TScratchLock> &lock = InstanceLock();
    if (!lock)
        return;
    lock->Unlock();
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
