#include "publish/exportlists.h"

#include <algorithm>

void TExportLists::AddSorted(QStringList &list, const QString &entry)
{
    const auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    const auto at = std::lower_bound(list.begin(), list.end(), entry, less);
    if (at != list.end() && at->compare(entry, Qt::CaseInsensitive) == 0)
        return;
    list.insert(at, entry);
}
