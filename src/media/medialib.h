#pragma once
// Media libraries: named sets of archives ("image", "anim", "bkd", "sound")
// in three directories per library (library, preview, applet), looked up by
// media path, and the cursor archive of the data directory.
//
// Lookups that name an unknown media type or library report "Bad media
// type ...", "Bad media library ..." or "Library not found ..." (title
// "Error") and then behave as for a missing entry.
#include "base/mediapath.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

struct TLibraryIndex
{
    QString Name;      // library name
    QStringList Lines; // that library's archive index lines (empty without an index file)
};
using TMediaIndexList = QList<TLibraryIndex>;

// Reads the cursor archive's index (start-up): indexPath, or "cursors.rif"
// of the data directory when empty. Its data file is the ".rdf" beside it.
void LoadCursorArchiveIndex(const QString &indexPath = QString());
const QStringList &CursorArchiveIndex();

// Makes the library indexes of the settings' libraries available; each
// type's list is read on its first lookup, once. Nothing is loaded unless
// SearchEnabled is set and the built-in library's directory (searchLibrary)
// exists.
void LoadLibraryIndexes();
bool LibraryIndexesLoaded();
// Forgets the library index lists (program end).
void ReleaseLibraryIndexes();

// The index list of a type: "image", "anim", "bkd" by variant, "sound" (library
// variant always), "cursors" (one unnamed entry holding the cursor index).
const TMediaIndexList &MediaIndexList(const QString &type, int variant);
// The index lines of that library for that type; nullptr when unknown.
const QStringList *FindLibraryIndex(const QString &type, const QString &library, int variant);
// The library's directory for the variant, ending in "/"; empty when unknown.
QString LibraryDirectory(const QString &library, int variant);

// Fills bitmap from a media path (".bmp" added when the path holds no ".")
// or from a plain file path. True when something was found; otherwise the
// bitmap is left unchanged.
bool LoadLibraryBitmap(const QString &path, QImage &bitmap, int variant = 0);
bool LibraryEntryExists(const QString &path, int variant = 0);
// The entry names of the library variant whose name is the path's entry
// followed by an 11-character variant suffix ("\o1s1c1.bmp").
QStringList ListEntryVariants(const QString &path);
// The entry's bytes; empty when the entry is missing. The path names the full
// entry, extension included ("deflib/sound/bark.wav").
QByteArray ExtractLibraryEntry(const QString &path, int variant = 0);
// Writes the entry's bytes to destination; false when the entry is missing.
// Throws SitelarksError when the destination cannot be written.
bool ExtractLibraryEntryToFile(const QString &path, const QString &destination, int variant = 0);
// The applet variant's ".gif" entry of a library picture written to destination.
bool ExtractLibraryGif(const QString &path, const QString &destination);
