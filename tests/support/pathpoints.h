#pragma once
// Path points for tests, written as (x, y) pairs and packed as the items
// keep them.
//
//     item->FPathPoints = Points({{0, 0}, {12, 0}, {24, 0}});
#include "base/pathmath.h"
#include "motion/pathstroke.h"

#include <QList>
#include <QPoint>

#include <algorithm>
#include <cstdlib>

#include <initializer_list>
#include <utility>

inline QList<qint32> Points(std::initializer_list<std::pair<int, int>> xy)
{
    QList<qint32> list;
    for (const auto &[x, y] : xy)
        list.append(PackPoint(x, y));
    return list;
}

// Mouse positions along a polyline, as a hand moving about 8 pixels per event
// sends them: every leg in equal steps, ending exactly on its vertex.
inline QList<QPoint> Trail(const QList<QPoint> &vertices)
{
    QList<QPoint> trail{vertices.first()};
    for (qsizetype v = 1; v < vertices.size(); ++v) {
        const QPoint a = vertices[v - 1], b = vertices[v];
        const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
        const int steps = std::max(1, (length + 7) / 8);
        for (int s = 1; s <= steps; ++s)
            trail.append(QPoint(a.x() + (b.x() - a.x()) * s / steps, a.y() + (b.y() - a.y()) * s / steps));
    }
    return trail;
}

// The control points the path editor's simplification makes of a stroke
// through these mouse positions (grabbed at the item's own position).
inline QList<qint32> SimplifiedStroke(const QList<QPoint> &trail)
{
    TPathStroke stroke;
    stroke.Start(PackPoint(trail.first().x(), trail.first().y()));
    for (qsizetype i = 1; i < trail.size(); ++i)
        stroke.Offer(PackPoint(trail[i].x(), trail[i].y()));
    return stroke.Simplify();
}
