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
    // The names equal to fileName but for the letter case stand together:
    // the first exact one of that run goes, as a search from the front would
    // find it, without comparing against every name before the run (closing
    // a card of thousands of play-sound actions took N squared comparisons).
    QStringList &list = List();
    const auto [first, last] = std::equal_range(list.begin(), list.end(), fileName, [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const auto at = std::find(first, last, fileName);
    if (at != last)
        list.erase(at);
}
