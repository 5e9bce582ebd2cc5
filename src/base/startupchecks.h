#pragma once
// Checks run while the program starts, and the free-space check before a
// card is published. The start-up checks return the message for the user
// (empty when all is well) and leave it to the caller to end the program.
#include <QString>
#include <QStringList>

inline constexpr qint64 StartupMinFreeBytes = 15000000;

// Free bytes of the volume holding path (or its nearest existing parent);
// -1 when they cannot be determined.
qint64 FreeDiskBytes(const QString &path);

// "Sitelarks needs at least 15Mb of disk space to run" when the volume of the
// application directory has fewer than minBytes free or its free space is
// unknown.
QString CheckStartupDiskSpace(const QString &appDir, qint64 minBytes = StartupMinFreeBytes);

// The data files every run needs, in the order they are checked.
const QStringList &RequiredDataFiles();

// "Sitelarks is missing some data files, please reinstall(<path>)" for the
// first required file missing from dataDir (names matched without regard to
// case).
QString CheckRequiredDataFiles(const QString &dataDir);

// The screen needs 16 bits per pixel or more: the message that ends the
// start-up below that, else empty.
QString CheckColorDepth(int bitsPerPixel);
// While running, a change of display mode to fewer than 16 bits per pixel
// shows this warning (title "Warning"); a change to 16 bits or more is ignored.
inline const QString DisplayChangeWarning = QStringLiteral("Due to change of resolution, please relaunch Sitelarks");
bool DisplayChangeEndsProgram(int bitsPerPixel);

// True when the volume of targetPath's folder (the application directory's
// when it has none) has fewer free bytes than minBytes (default: the
// DiskSpaceError setting); reports "Not enough disk space for saving
// Sitelarks" as an "Error" message then. Publishing stops on true.
bool CheckDiskSpaceForPublishing(const QString &targetPath, qint64 minBytes = -1);
