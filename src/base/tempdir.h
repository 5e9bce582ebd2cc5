#pragma once
// The instance temp directory: the working copy of the open card. Each running
// instance owns one folder "Tmp<hex>" below a parent folder (by default under
// the user's temporary folder, see TSettingsLocation), holding the lock file
// "Temp" for as long as the process runs. Folders whose lock is not held by a
// live process are left-overs of ended or crashed instances and are removed
// when the next instance starts.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Removes the stale "Tmp*" folders of parentDir, then creates a new instance
// folder there (parentDir is made when missing) and locks it. Sets and returns
// Settings().InstanceTempDir (ends in "/"). A previous instance folder of this
// process is removed first. Throws SitelarksError when no folder can be made.
QString CreateInstanceTempDir(const QString &parentDir);

// For a run that only reads a card, so that unpacking and removing its
// working copy never reaches a disk: TempParentIn(folder) for the first of
// folders that lies on a memory filesystem (tmpfs), can be written
// and has at least room bytes free; empty when none does. A parent already
// there that is a symbolic link or not this user's own is not taken.
QString MemoryTempParent(qint64 room, const QStringList &folders = {QStringLiteral("/dev/shm")});

// Removes every "Tmp*" folder of parentDir whose "Temp" lock is not held by a
// running process. Failures on one folder are skipped silently.
void CleanOldTempDirs(const QString &parentDir);

// Releases the lock and removes the instance folder; clears InstanceTempDir.
// Does nothing when there is none.
void RemoveInstanceTempDir();

// Deletes every file of path and of its sub-folders and removes the emptied
// folders, path included. Symbolic links are deleted, never followed.
// Failures are skipped silently; an empty path does nothing.
void ClearDirectory(const QString &path);

// Whether path lies in the instance temp directory.
bool IsInstanceTempPath(const QString &path);

// Files of the instance temp directory are scratch: nothing outside this run
// reads them, so they are written without flushing them to disk. The bytes
// go into a temporary file beside path that is then renamed over it, so a
// failed write leaves the earlier file; a file that already holds exactly
// these bytes is left alone. True when path holds bytes; otherwise
// errorText (when given) receives the system's reason.
bool WriteScratchFile(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);
