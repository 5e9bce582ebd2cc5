#include "base/inifile.h"
#include "base/savefile.h"

#include "base/textfile.h"

#include <QFile>
#include <algorithm>

namespace {

QString NormalGroup(QString group)
{
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = group.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    QString result = parts.join(QLatin1Char('/'));
    if (result.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return QString();
    return result;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Value text after "=": quoted values take QSettings' escapes, unquoted ones
// keep single backslashes.
QString ParseValue(const QString &raw)
{
    const QString text = raw.trimmed();
    QString result;
    if (text.startsWith(QLatin1Char('"'))) {
        for (qsizetype i = 1; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('"'))
                break;
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                const QChar next = text[++i];
                if (next == QLatin1Char('t'))
                    result += QLatin1Char('\t');
                else if (next == QLatin1Char('n'))
                    result += QLatin1Char('\n');
                else if (next == QLatin1Char('r'))
                    result += QLatin1Char('\r');
                else if (next == QLatin1Char('\\') || next == QLatin1Char('"'))
                    result += next;
                else
                    result += QLatin1Char('\\') + QString(next);
                continue;
            }
            result += c;
        }
        return result;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\\'))
            ++i;
    }
    if (result.startsWith(QLatin1String("@@")))
        result.remove(0, 1);
    return result;
}

QString FormatValue(const QString &value)
{
    bool quote = value != value.trimmed() || value.startsWith(QLatin1Char('@'));
    for (const QChar c : value)
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char(',')
            || c == QLatin1Char(';') || c == QLatin1Char('=') || c == QLatin1Char('#') || c < QLatin1Char(' '))
            quote = true;
    if (!quote)
        return value;
    QString result = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\t'))
            result += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("\\r");
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

// The text before "=" that Save writes for a key of group: the key, behind
// the sub-groups below the top-level section ("sub\key").
QString WrittenKey(const QString &group, const QString &key)
{
    QString sub = group.section(QLatin1Char('/'), 1);
    sub.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return sub.isEmpty() ? key : sub + QLatin1Char('\\') + key;
}

// Whether a key of group, written as Save writes it, reads back as the same
// key of the same group: a sub-group name holding "=" would end the key
// early, and a line starting with ";", "#" or "[" reads as a comment or a
// section. No setting has such a name; a file that has one is damaged there.
bool ReadsBack(const QString &group, const QString &key)
{
    const QString written = WrittenKey(group, key);
    return !written.contains(QLatin1Char('=')) && !written.startsWith(QLatin1Char(';'))
           && !written.startsWith(QLatin1Char('#')) && !written.startsWith(QLatin1Char('['));
}

} // namespace

bool TIniFile::Load(const QString &path)
{
    FEntries.clear();
    FGroups.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = DecodeTextFile(file.readAll());
    QString group;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = NormalGroup(line.mid(1, line.size() - 2));
            FGroups.append(group);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        // "sub\key" inside a section names a key of a sub-group.
        QString key = line.left(eq).trimmed();
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString entryGroup = group;
        const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0) {
            entryGroup = NormalGroup(group + QLatin1Char('/') + key.left(slash));
            key = key.mid(slash + 1).trimmed();
        }
        if (key.isEmpty() || !ReadsBack(entryGroup, key))
            continue;
        FEntries.append({entryGroup, key, ParseValue(line.mid(eq + 1))});
    }
    return true;
}

std::optional<QString> TIniFile::Value(const QString &group, const QString &key) const
{
    const QString wanted = NormalGroup(group);
    for (auto it = FEntries.crbegin(); it != FEntries.crend(); ++it)
        if (SameName(it->Group, wanted) && SameName(it->Key, key))
            return it->Value;
    return std::nullopt;
}

bool TIniFile::HasGroup(const QString &group) const
{
    const QString wanted = NormalGroup(group);
    const QString prefix = wanted + QLatin1Char('/');
    auto inside = [&](const QString &name) {
        return SameName(name, wanted) || name.startsWith(prefix, Qt::CaseInsensitive);
    };
    if (std::any_of(FGroups.cbegin(), FGroups.cend(), inside))
        return true;
    return std::any_of(FEntries.cbegin(), FEntries.cend(), [&](const TEntry &e) { return inside(e.Group); });
}

QStringList TIniFile::ChildGroups(const QString &group) const
{
    const QString wanted = NormalGroup(group);
    const QString prefix = wanted.isEmpty() ? QString() : wanted + QLatin1Char('/');
    QStringList names;
    auto consider = [&](const QString &name) {
        if (name.isEmpty() || !name.startsWith(prefix, Qt::CaseInsensitive))
            return;
        const QString child = name.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
        if (child.isEmpty())
            return;
        for (const QString &known : names)
            if (SameName(known, child))
                return;
        names.append(child);
    };
    for (const QString &name : FGroups)
        consider(name);
    for (const TEntry &e : FEntries)
        consider(e.Group);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList TIniFile::ChildKeys(const QString &group) const
{
    const QString wanted = NormalGroup(group);
    QStringList keys;
    for (const TEntry &e : FEntries)
        if (SameName(e.Group, wanted) && !keys.contains(e.Key, Qt::CaseInsensitive))
            keys.append(e.Key);
    return keys;
}

void TIniFile::SetGroupValues(const QString &group, const TValues &values)
{
    const QString wanted = NormalGroup(group);
    QList<TEntry> kept;
    qsizetype insertAt = -1;
    for (const TEntry &e : FEntries) {
        if (!SameName(e.Group, wanted)) {
            kept.append(e);
            continue;
        }
        if (insertAt < 0)
            insertAt = kept.size();
        const bool replaced = std::any_of(values.cbegin(), values.cend(),
                                          [&](const auto &v) { return SameName(v.first, e.Key); });
        if (!replaced)
            kept.append(e);
    }
    if (insertAt < 0)
        insertAt = kept.size();
    QList<TEntry> fresh;
    for (const auto &v : values)
        fresh.append({wanted, v.first, v.second});
    for (qsizetype i = 0; i < fresh.size(); ++i)
        kept.insert(insertAt + i, fresh[i]);
    FEntries = kept;
    if (!FGroups.contains(wanted, Qt::CaseInsensitive))
        FGroups.append(wanted);
}

bool TIniFile::Save(const QString &path) const
{
    // Sections in the order they were first seen; a group's values together
    // under its top-level section, sub-groups as "sub\key" (QSettings' form).
    QStringList sections;
    auto addSection = [&](const QString &group) {
        const QString top = group.section(QLatin1Char('/'), 0, 0);
        if (!sections.contains(top, Qt::CaseInsensitive))
            sections.append(top);
    };
    for (const QString &g : FGroups)
        addSection(g);
    for (const TEntry &e : FEntries)
        addSection(e.Group);

    QString text;
    for (const QString &section : sections) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + (section.isEmpty() ? QStringLiteral("General") : section) + QLatin1String("]\n");
        for (const TEntry &e : FEntries) {
            if (!SameName(e.Group.section(QLatin1Char('/'), 0, 0), section))
                continue;
            text += WrittenKey(e.Group, e.Key) + QLatin1Char('=') + FormatValue(e.Value) + QLatin1Char('\n');
        }
    }
    return WriteFileSafely(path, text.toUtf8());
}
