#pragma once
// A lock file for the instance temp folders, written as QLockFile writes its
// own (process id, program name, host name, machine and boot ids, one a line,
// held with flock and fcntl locks), so that a QLockFile of another instance
// sees it held while this process runs and stale once it has died. Unlike
// QLockFile it does not flush the file to disk: these locks guard scratch
// folders of running processes, which no reboot preserves, and a flush is
// the slowest step of a short command-line run.
//
//     TScratchLock lock(dir + "Temp");
//     if (!lock.TryLock(0)) ...       // held by a running instance
//     ...                             // the folder is ours
//     lock.Unlock();                  // or the destructor
#include <QString>

class TScratchLock
{
public:
    explicit TScratchLock(const QString &path);
    ~TScratchLock();
    TScratchLock(const TScratchLock &) = delete;
    TScratchLock &operator=(const TScratchLock &) = delete;

    // Takes the lock, waiting up to timeoutMs milliseconds while another
    // process holds it. A lock file whose owner has died is taken over.
    // False when it stays held or cannot be made.
    bool TryLock(int timeoutMs);
    // Releases the lock and removes the file.
    void Unlock();
    bool IsLocked() const { return FHandle >= 0; }

private:
    bool Create();
    QString FPath;
    int FHandle = -1;
};
