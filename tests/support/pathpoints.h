#pragma once
// Path points for tests, written as (x, y) pairs and packed as the items
// keep them.
//
//     item->FPathPoints = Points({{0, 0}, {12, 0}, {24, 0}});
#include "base/pathmath.h"

#include <QList>

#include <initializer_list>
#include <utility>

inline QList<qint32> Points(std::initializer_list<std::pair<int, int>> xy)
{
    QList<qint32> list;
    for (const auto &[x, y] : xy)
        list.append(PackPoint(x, y));
    return list;
}
