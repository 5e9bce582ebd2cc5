#include "base/scratchlock.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The program's name as QLockFile reads it back for a process id: the file
// name of /proc/PID/exe, so that it takes the file for held while this
// process runs, and for stale when another program got the id.
QByteArray ProgramName()
{
    char target[4096];
    const ssize_t n = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (n <= 0)
        return {};
    QByteArray path(target, n);
    const QByteArray deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return QFileInfo(QFile::decodeName(path)).fileName().toUtf8();
}

QByteArray LockContents()
{
    static const QByteArray contents = QByteArray::number(qint64(::getpid())) + '\n' + ProgramName() + '\n'
                                       + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
                                       + '\n' + QSysInfo::bootUniqueId() + '\n';
    return contents;
}

// The locks QLockFile also takes, so that it never removes a held file as
// stale.
void HoldNativeLocks(int handle)
{
    ::flock(handle, LOCK_EX | LOCK_NB);
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ::fcntl(handle, F_SETLK, &whole);
}

} // namespace

TScratchLock::TScratchLock(const QString &path)
    : FPath(path)
{
}

TScratchLock::~TScratchLock()
{
    Unlock();
}

bool TScratchLock::Create()
{
    const QByteArray name = QFile::encodeName(FPath);
    const int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0)
        return false;
    HoldNativeLocks(handle);
    const QByteArray contents = LockContents();
    for (qsizetype written = 0; written < contents.size();) {
        const ssize_t n = ::write(handle, contents.constData() + written, size_t(contents.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) { // a full disk: no lock rather than one nobody can read
            const int error = errno;
            ::close(handle);
            ::unlink(name.constData());
            errno = error ? error : ENOSPC;
            return false;
        }
        written += n;
    }
    FHandle = handle;
    return true;
}

bool TScratchLock::TryLock(int timeoutMs)
{
    if (IsLocked())
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    int pause = 5;
    for (;;) {
        if (Create())
            return true;
        if (errno != EEXIST)
            return false;
        // The file is there: QLockFile judges by the id in it whether its
        // owner still runs, and removes it when not.
        {
            QLockFile stale(FPath);
            stale.setStaleLockTime(0);
            if (stale.tryLock(0)) {
                stale.unlock();
                continue;
            }
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(ulong(std::min<qint64>(pause, std::max<qint64>(1, deadline.remainingTime()))));
        pause = std::min(pause * 2, 100);
    }
}

void TScratchLock::Unlock()
{
    if (FHandle < 0)
        return;
    ::close(FHandle);
    FHandle = -1;
    QFile::remove(FPath);
}
