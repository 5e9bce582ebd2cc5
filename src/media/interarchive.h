#pragma once
// The interface archive ("inter.rif"/"inter.rdf" in the data directory) with
// the bitmaps of all windows and buttons; loose files in the interface
// directory stand in for entries it lacks.
#include "base/colors.h"

#include <QImage>
#include <QString>
#include <QStringList>

// Reads base + ".rif" when it exists and keeps base + ".rdf" open for reading.
void OpenInterfaceArchive(const QString &base);
void CloseInterfaceArchive();
bool InterfaceArchiveOpen();

// The bitmap of an interface name such as "\StdWin\ActionBg.Bmp" or "logo"
// (no extension means ".bmp"). Never fails: archive entry, else loose file,
// else an empty 10 x 10 bitmap.
QImage LoadInterfaceBitmap(const QString &name);

// Whether an interface or button name is a file path of its own rather than
// a name relative to the interface directory: it holds ":", or it is an
// absolute host path of an existing file. Otherwise a leading "/" or "\" is
// only a separator ("/StdWin/Single" is "StdWin\Single").
bool IsInterfaceFilePath(const QString &name);

// Reads the named entry of the open interface archive; false when the archive
// is closed, lacks the entry or the entry is not a picture.
bool ReadInterfaceEntry(const QString &entryName, QImage &bitmap);

// A new bitmap of that size, filled with the colour unless it is NoFillColor
// (then black).
inline constexpr TColor NoFillColor = TColor(-1);
QImage CreateFilledBitmap(int width, int height, TColor colour);
