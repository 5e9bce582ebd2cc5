#pragma once
// Finding files whose names are not case-sensitive in the formats (archive
// files, magazine media, interface bitmaps) on a case-sensitive host.
#include <QString>

// The existing path that matches path when letter case is ignored in every
// component (the exact path when it exists); empty when nothing matches.
// Several candidates differing only in case: the first in name order wins.
QString FindPathNoCase(const QString &path);

// FindPathNoCase(path), or path itself when nothing matches (for creating or
// for reporting the path that was looked for).
QString ResolvePathNoCase(const QString &path);
