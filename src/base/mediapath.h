#pragma once
// Media paths: library name, media type and entry joined by "/" or "\"
// ("deflib/image/dog\o1s1c1"), compared without regard to letter case.
#include <QString>

// The three directories of a media library.
enum TLibraryVariant { lvLibrary = 0, lvPreview = 1, lvApplet = 2 };

struct TMediaPath
{
    QString Library; // as written (compare without regard to case)
    QString Type;    // lower case: "image", "anim", "bkd", "sound", "cursors"
    QString Key;     // the entry, "\" separated, as written
};

// A path that names a file of the host rather than a library entry: it holds
// ":" (a drive path as stored by older cards) or is an absolute host path.
bool IsPlainFilePath(const QString &path);

// Splits a media path: "/" becomes "\", the library is the text before the
// first "\", the type the text before the next one, the rest is the key.
TMediaPath ParseMediaPath(const QString &path);

// "\" separators as stored in formats -> the host's "/".
QString ToHostSeparators(QString path);
