#include "base/findfile.h"

#include <QDir>
#include <QFileInfo>

QString FindFileNoCase(const QString &dir, const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base = dir;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    if (QFileInfo::exists(base + relative))
        return base + relative;

    // Match folder by folder; from the first part that matches nothing on,
    // the rest is taken as written.
    const bool trailingSlash = relative.endsWith(QLatin1Char('/'));
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = base.isEmpty() && relative.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : base;
    bool matching = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (matching && !QFileInfo::exists(current + part)) {
            matching = false;
            const QStringList entries = QDir(current.isEmpty() ? QStringLiteral(".") : current)
                                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot,
                                                       QDir::Name);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    part = entry;
                    matching = true;
                    break;
                }
            }
        }
        current += part;
        if (i + 1 < parts.size() || trailingSlash)
            current += QLatin1Char('/');
    }
    return current;
}

QString FindPathNoCase(const QString &path)
{
    const QString found = FindFileNoCase(QString(), path);
    return !found.isEmpty() && QFileInfo::exists(found) ? found : QString();
}
