#pragma once
// Housekeeping of the working copy (the instance temp directory). Its lock
// file belongs to the running program and is never touched here. Opening a
// project unpacks into a staging folder inside the working copy and keeps the
// previous card's files in a backup folder until the new card has been read;
// both names begin with "." so that packing never archives them. Over a
// working copy that holds nothing yet (HoldsOnlyEmptyMediaFolders) it
// unpacks straight in.
#include <QString>

// Folder names inside the working copy ("/"-ended paths below).
QString StagingDir(const QString &workingDir);
QString BackupDir(const QString &workingDir);

// Deletes everything in the working copy except its lock file.
void EmptyWorkingDir(const QString &workingDir);
// Deletes the card's files: everything except the lock file and the
// "."-named staging and backup folders.
void ClearCardFiles(const QString &workingDir);
// Creates the "Animation", "Sound" and "Image" folders; throws SitelarksError
// when one cannot be made.
void CreateMediaFolders(const QString &dir);
// Moves the card's files (as ClearCardFiles counts them) from one folder into
// another by renaming. Answers false, with whatever was moved left moved, when
// a rename fails.
bool MoveCardFiles(const QString &fromDir, const QString &toDir);
// Whether the working copy holds nothing but its lock file and the three
// media folders, all of them empty (a new card before anything was added).
bool HoldsOnlyEmptyMediaFolders(const QString &workingDir);
