#pragma once
// The project file (".orv"): a plain archive of the card's working directory.
// A 9-byte header, then for every file a 525-byte blank-padded entry header
// "relative\path;size;" followed by the file's bytes, to the end of the file.
#include <QString>
#include <QStringList>

inline constexpr char ProjectArchiveHeader[] = "Ver970609";
inline constexpr char OldProjectArchiveHeader[] = "Ver970518";
inline constexpr int ProjectArchiveHeaderSize = 9;
inline constexpr int ArchiveEntryHeaderSize = 525;
// The instance's lock file at the top of the working directory; it belongs to
// the running program, never to a card, and is neither packed nor unpacked.
inline constexpr char WorkingLockFileName[] = "Temp";

// Whether the first 9 bytes of the file are an accepted header. A file shorter
// than the header is accepted too (it unpacks to nothing). Throws SitelarksError
// when the file cannot be opened or read.
bool ArchiveHeaderAccepted(const QString &archivePath);

// Packs every file of dir (folders whose name begins with "." are skipped, empty
// files and the lock file are left out) into archivePath, written as a whole or not at all: on
// failure the file that was there stays as it was, "Not enough disk space for
// saving Sitelarks" is reported and the answer is false. A file that vanishes
// while packing is reported ("Could not find " + path) and left out.
bool PackDirectory(const QString &dir, const QString &archivePath);

// Unpacks archivePath into dir, which must exist. Answers false, writing
// nothing, when the header is not accepted. Entries go below dir only: an entry
// whose path is absolute, names a drive or climbs out with "..", whose folder
// does not exist in dir, that would replace the lock file, or whose data runs past the end of the archive is not
// written; skipped (when given) receives the paths of those entries. Throws
// SitelarksError when the archive cannot be read, an entry header is damaged
// or an entry cannot be written (a full disk).
bool UnpackArchive(const QString &archivePath, const QString &dir, QStringList *skipped = nullptr);
