#include "media/nocasepath.h"

#include <QDir>
#include <QFileInfo>

QString FindPathNoCase(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;

    const bool absolute = path.startsWith(u'/');
    const bool trailingSlash = path.endsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString next = current + part;
        if (!QFileInfo::exists(next)) {
            if (part == u"." || part == u"..")
                return {};
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            const QStringList entries = dir.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            QString found;
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
            if (found.isEmpty())
                return {};
            next = current + found;
        }
        current = (i + 1 < parts.size() || trailingSlash) ? next + u'/' : next;
    }
    return current;
}

QString ResolvePathNoCase(const QString &path)
{
    const QString found = FindPathNoCase(path);
    return found.isEmpty() ? path : found;
}
