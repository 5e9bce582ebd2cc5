#include "base/mediapath.h"

bool IsPlainFilePath(const QString &path)
{
    return path.contains(u':') || path.startsWith(u'/');
}

TMediaPath ParseMediaPath(const QString &path)
{
    QString rest = path;
    rest.replace(u'/', u'\\');
    TMediaPath result;
    qsizetype sep = rest.indexOf(u'\\');
    if (sep < 0) {
        result.Library = rest;
        return result;
    }
    result.Library = rest.left(sep);
    rest.remove(0, sep + 1);
    sep = rest.indexOf(u'\\');
    if (sep < 0) {
        result.Type = rest.toLower();
        return result;
    }
    result.Type = rest.left(sep).toLower();
    result.Key = rest.mid(sep + 1);
    return result;
}

QString ToHostSeparators(QString path)
{
    return path.replace(u'\\', u'/');
}
