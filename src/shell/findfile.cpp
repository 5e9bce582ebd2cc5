#include "shell/findfile.h"

#include "media/nocasepath.h"

QString FindFileNoCase(const QString &dir, const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base = dir;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return ResolvePathNoCase(base + relative);
}
