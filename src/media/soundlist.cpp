#include "media/soundlist.h"

#include "base/messages.h"
#include "base/textfile.h"
#include "base/findfile.h"
#include "base/settings.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
const char *const CategoryNames[3] = {"VOICE", "MUSIC", "EFFECTS"};

TSoundList EmptyList()
{
    TSoundList list;
    for (int i = 0; i < 3; ++i)
        list[size_t(i)].FName = QString::fromLatin1(CategoryNames[i]);
    return list;
}

TSoundList &TheList()
{
    static TSoundList list = EmptyList();
    return list;
}

bool ParseLine(const QString &line, TSoundRec &rec, QString &category)
{
    const QStringList columns = line.split(QLatin1Char('\t'));
    if (columns.size() < 5) // the fourth column must be followed by a tab
        return false;
    const QString number = columns[4].trimmed();
    if (!number.isEmpty()) {
        bool ok = false;
        rec.FNumber = number.toInt(&ok, 10);
        if (!ok)
            return false;
    }
    QString path = columns[0];
    qsizetype start = 0;
    while (start < path.size() && path[start] == QLatin1Char(' '))
        ++start;
    rec.FMediaPath = path.mid(start).toLower().replace(QLatin1Char('/'), QLatin1Char('\\'));
    rec.FName = columns[1];
    category = columns[2].toUpper();
    rec.FGroup = columns[3];
    return true;
}
}

TSoundList ParseSoundList(const QStringList &lines, const QString &fileName)
{
    TSoundList list = EmptyList();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        TSoundRec rec;
        QString category;
        if (!ParseLine(line, rec, category)) {
            ReportMessage(QStringLiteral("Error"),
                          QStringLiteral("%1, line %2: expected five tab-separated columns "
                                         "(path, name, category, group, number): %3")
                              .arg(fileName)
                              .arg(i + 1)
                              .arg(line));
            continue;
        }
        for (TSoundCategory &cat : list) {
            if (cat.FName != category)
                continue;
            const bool known = std::any_of(cat.FGroups.cbegin(), cat.FGroups.cend(), [&](const QString &g) {
                return g.compare(rec.FGroup, Qt::CaseInsensitive) == 0;
            });
            if (!known)
                cat.FGroups << rec.FGroup;
            cat.FRecords << rec;
            break;
        }
    }
    for (TSoundCategory &cat : list)
        std::stable_sort(cat.FGroups.begin(), cat.FGroups.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    return list;
}

void LoadSoundList(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        TheList() = EmptyList();
        return;
    }
    const QString text = DecodeTextFile(file.readAll());
    TheList() = ParseSoundList(text.split(QLatin1Char('\n')), QFileInfo(path).fileName());
}

void LoadSoundList()
{
    const QString dir = Settings().DataDir;
    LoadSoundList(dir.isEmpty() ? QString() : FindFileNoCase(dir, QStringLiteral("sound.txt")));
}

const TSoundList &SoundList()
{
    return TheList();
}

const TSoundRec *FindSoundRec(const QString &mediaPath, int *category)
{
    const TSoundList &list = TheList();
    for (int c = 0; c < 3; ++c) {
        for (const TSoundRec &rec : list[size_t(c)].FRecords) {
            if (rec.FMediaPath == mediaPath) {
                if (category)
                    *category = c;
                return &rec;
            }
        }
    }
    return nullptr;
}
