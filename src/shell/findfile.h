#pragma once
// Finding the data and settings files whose names are not case-sensitive
// ("htmlTemp.htm", "costumColors.txt", "DATA\") on a case-sensitive host.
#include <QString>

// The existing path below dir whose name (which may hold "/" or "\" between
// folders) equals name without regard to letter case. When nothing matches,
// dir + name with "/" separators, its leading folders that do exist matched
// without regard to case (a file to be created in "DATA/" goes into "Data/").
// dir itself is taken as written and may end in "/" or not.
QString FindFileNoCase(const QString &dir, const QString &name);
