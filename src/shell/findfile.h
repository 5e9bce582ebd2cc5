#pragma once
// Finding the data and settings files whose names are not case-sensitive
// ("htmlTemp.htm", "costumColors.txt", "DATA\") on a case-sensitive host.
#include <QString>

// The existing path below dir whose name (which may hold "/" or "\" between
// folders) equals name without regard to letter case; the plain dir + name
// (with "/" separators) when nothing matches. dir may end in "/" or not.
QString FindFileNoCase(const QString &dir, const QString &name);
