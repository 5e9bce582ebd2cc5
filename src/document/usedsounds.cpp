#include "document/usedsounds.h"

#include <algorithm>

namespace {
QStringList &List()
{
    static QStringList list;
    return list;
}
}

const QStringList &UsedSounds()
{
    return List();
}

void AddUsedSound(const QString &fileName)
{
    // Binary search: a card may hold thousands of play-sound actions.
    QStringList &list = List();
    // Most names of a card are equal to their neighbours, which a plain
    // comparison settles without folding the letter case.
    const auto at = std::upper_bound(list.begin(), list.end(), fileName, [](const QString &a, const QString &b) {
        return a != b && a.compare(b, Qt::CaseInsensitive) < 0;
    });
    list.insert(at, fileName);
}

void RemoveUsedSound(const QString &fileName)
{
    List().removeOne(fileName);
}
