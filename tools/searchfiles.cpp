#include "searchfiles.h"

#include "base/error.h"
#include "base/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace {

void WriteText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SitelarksError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

QString Lines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList SortedUnique(QStringList words)
{
    words.removeAll(QString());
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

} // namespace

void WriteSearchFiles(const QString &dir, TSearchCategory category, const QList<TSearchObject> &objects)
{
    const TSearchFiles &files = SearchFilesOf(category);
    QString records;
    QStringList topics, items, essences;
    for (const TSearchObject &object : objects) {
        records += Lines({object.Name, object.DisplayName, QString::number(object.Frames), QStringLiteral("0"),
                          object.Essence, QString::number(object.Keywords.size())});
        records += Lines(object.Keywords);
        topics << object.Essence << object.Keywords;
        items << object.DisplayName;
        essences << object.Essence;
    }
    const QString base = dir.endsWith(u'/') ? dir : dir + u'/';
    WriteText(base + QLatin1String(files.Objects), records);
    WriteText(base + QLatin1String(files.Topics), Lines(SortedUnique(topics)));
    WriteText(base + QLatin1String(files.Items), Lines(items));
    WriteText(base + QLatin1String(files.Keywords), Lines(SortedUnique(essences)));
}

QList<TSearchObject> ReadSearchObjects(const QString &dir, TSearchCategory category)
{
    QList<TSearchObject> objects;
    const QString base = dir.endsWith(u'/') ? dir : dir + u'/';
    const QString path = base + QLatin1String(SearchFilesOf(category).Objects);
    if (!QFileInfo::exists(path))
        return objects;
    TSearchEngine engine;
    engine.LoadObjects(path);
    for (int i = 0; i < engine.Count(); ++i) {
        const TItem &item = engine.Item(i);
        objects.append({item.Name, item.DisplayName, item.Frames, item.Essence, item.Keywords});
    }
    return objects;
}
