#include "base/medianames.h"

#include <algorithm>

QString SanitizeName(const QString &text)
{
    static const QString forbidden = QStringLiteral("=;/#?: %()");
    QString result = text;
    for (QChar &c : result) {
        if (forbidden.contains(c))
            c = u'_';
    }
    return result;
}

QString ExtractFileNamePart(const QString &path)
{
    const qsizetype sep = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(sep + 1);
}

QString ExtractNameOnly(const QString &path)
{
    QString name = ExtractFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}
