#pragma once
// Finding files whose names are not case-sensitive in the formats (data and
// settings files such as "htmlTemp.htm" or "DATA\", archive files, magazine
// media, interface bitmaps) on a case-sensitive host.
#include <QString>

// The existing path below dir whose name (which may hold "/" or "\" between
// folders) equals name without regard to letter case. When nothing matches,
// dir + name with "/" separators, its leading folders that do exist matched
// without regard to case (a file to be created in "DATA/" goes into "Data/").
// dir itself is taken as written and may end in "/" or not; with an empty
// dir every folder of name is matched, from the root when name is absolute.
// Several entries differing only in case: the first in name order wins.
QString FindFileNoCase(const QString &dir, const QString &name);

// The existing path that matches path when letter case is ignored in every
// folder (the exact path when it exists); empty when nothing matches.
QString FindPathNoCase(const QString &path);
