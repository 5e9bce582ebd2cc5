#pragma once
// Resource archives: an index file (".rif", one "name;offset;length" line per
// entry, names in lower case) and a data file (".rdf") holding the entries'
// bytes back to back from its first byte.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QFile;

struct TArchiveEntry
{
    qint64 Offset = 0;
    qint64 Length = 0;
};

// The lines of an index file; empty when the file does not exist.
QStringList ReadArchiveIndex(const QString &path);

// The name of an index line: the text before its first ";".
QString ArchiveLineName(const QString &line);

// Looks the key up (lower-cased here) among the lines, first to last; the
// first line whose name equals it decides. False when no line has the name
// or when that line's offset or length is not a decimal number.
bool FindArchiveEntry(const QStringList &index, const QString &key, TArchiveEntry &entry);

// Reads an entry from an open data file. Empty when the entry does not lie
// wholly inside the file or the read fails.
QByteArray ReadArchiveEntry(QFile &dataFile, const TArchiveEntry &entry);

// Opens the data file for this one read. Opening is tried a few times a short
// while apart (another program may hold the file for a moment); when it still
// fails, "Could not open " + path is reported and the result is empty.
QByteArray ReadArchiveData(const QString &dataPath, const TArchiveEntry &entry);

// Whether the entry lies wholly inside the data file (no read).
bool ArchiveEntryFits(const QString &dataPath, const TArchiveEntry &entry);

// Decodes a complete image file image (BMP, GIF, ...); false when it is not one.
bool DecodeImage(const QByteArray &bytes, QImage &image);

// How often and how far apart a data file is opened before giving up.
inline constexpr int ArchiveOpenTries = 5;
inline constexpr int ArchiveOpenRetryMs = 50;
