#pragma once
// The start-up lock shared by every instance of the editor ("ORVIT999"): a
// lock file in the user's temporary folder. An instance holds it from before
// its settings are read until its main window is shown, so a second instance
// started meanwhile waits, without a time limit, until then. A lock left by
// an instance that died is taken over.
#include <QLockFile>
#include <QString>

class TStartupLock
{
public:
    // The lock file; the folder is the user's temporary folder by default.
    explicit TStartupLock(const QString &folder = QString());
    ~TStartupLock();
    TStartupLock(const TStartupLock &) = delete;
    TStartupLock &operator=(const TStartupLock &) = delete;

    // Waits until the lock is ours. False only when the lock file cannot be
    // made at all (the start-up goes on without it then).
    bool Acquire();
    void Release();
    bool Held() const { return FHeld; }
    QString FileName() const { return FFileName; }

private:
    QString FFileName;
    QLockFile FLock;
    bool FHeld = false;
};
