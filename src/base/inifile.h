#pragma once
// A small reader and writer for the program's INI settings files.
//
// The syntax is that of QSettings' IniFormat ("[GROUP]" sections, "key=value"
// lines, ";" and "#" comment lines, sub-groups written as "[A/B]" sections or
// as "B\key" keys), with three differences that matter for settings written by
// hand or by an installer:
//  - a single backslash in a value is kept (Windows paths such as D:\Media),
//    only a doubled one ("\\", as QSettings writes it) becomes one backslash;
//  - group and key names are found without regard to letter case;
//  - an empty section still counts as an existing group, and a saved group
//    keeps the order of its values.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class TIniFile
{
public:
    using TValues = QList<QPair<QString, QString>>;

    // Reads the file; false (and an empty object) when it cannot be read.
    bool Load(const QString &path);

    // The value of key in group ("EDITOR", "LIBRARIES/deflib"); the last one
    // wins when a key appears twice.
    std::optional<QString> Value(const QString &group, const QString &key) const;
    // True when the group has a section header or holds a value or sub-group.
    bool HasGroup(const QString &group) const;
    // Names of the direct sub-groups, sorted without regard to case.
    QStringList ChildGroups(const QString &group) const;
    // Keys held directly by the group, in file order.
    QStringList ChildKeys(const QString &group) const;

    // Makes values the content of group, in this order; other keys the group
    // held are kept after them.
    void SetGroupValues(const QString &group, const TValues &values);
    // Writes the whole file at once (nothing half-written); false on failure.
    bool Save(const QString &path) const;

private:
    struct TEntry
    {
        QString Group;
        QString Key;
        QString Value;
    };
    QList<TEntry> FEntries;   // file order
    QStringList FGroups;      // every group seen in a section header, file order
};
