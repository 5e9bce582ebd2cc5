#include "editor/startuplock.h"

#include <QDir>

namespace {
QString LockFolder(const QString &folder)
{
    return folder.isEmpty() ? QDir::tempPath() : folder;
}
} // namespace

TStartupLock::TStartupLock(const QString &folder)
    : FFileName(QDir(LockFolder(folder)).filePath(QStringLiteral("ORVIT999.lock"))), FLock(FFileName)
{
    // Held only while an instance starts: never stale by age, only when the
    // instance that holds it is gone.
    FLock.setStaleLockTime(0);
}

TStartupLock::~TStartupLock()
{
    Release();
}

bool TStartupLock::Acquire()
{
    if (FHeld)
        return true;
    FHeld = FLock.lock();
    return FHeld;
}

void TStartupLock::Release()
{
    if (FHeld)
        FLock.unlock();
    FHeld = false;
}
