#include "motion/pathstroke.h"

#include "base/pathmath.h"

#include <cmath>
#include <cstdlib>

namespace {

qint64 DistanceSquared(qint32 a, qint32 b)
{
    const qint64 dx = PointX(b) - PointX(a);
    const qint64 dy = PointY(b) - PointY(a);
    return dx * dx + dy * dy;
}

} // namespace

void TPathStroke::Clear()
{
    FRaw.clear();
    FAngles.fill(UnsetAngle);
}

void TPathStroke::Start(qint32 point)
{
    Clear();
    FRaw.append(point);
}

bool TPathStroke::Offer(qint32 point)
{
    if (FRaw.isEmpty()) {
        Start(point);
        return true;
    }
    if (IsFull() || DistanceSquared(FRaw.last(), point) <= MinStepSquared)
        return false;
    FRaw.append(point);
    const qsizetype n = FRaw.size();
    if (n > 2)
        FAngles[n - 2] = CornerValue(FRaw[n - 3], FRaw[n - 2], FRaw[n - 1]);
    return true;
}

qint32 TPathStroke::CornerValue(qint32 a, qint32 b, qint32 c)
{
    const qint64 ax = PointX(a) - PointX(b), ay = PointY(a) - PointY(b);
    const qint64 cx = PointX(c) - PointX(b), cy = PointY(c) - PointY(b);
    const qint64 dot = std::llabs(ax * cx + ay * cy);
    const long double norms = static_cast<long double>(ax * ax + ay * ay) * static_cast<long double>(cx * cx + cy * cy);
    if (norms == 0.0L)
        return 100;
    return static_cast<qint32>(std::trunc(static_cast<long double>(dot) / std::sqrt(norms) * 100.0L));
}

bool TPathStroke::EndsMeet(qint32 first, qint32 last)
{
    return std::abs(PointX(first) - PointX(last)) < 5 && std::abs(PointY(first) - PointY(last)) < 5;
}

QList<qint32> TPathStroke::Simplify()
{
    QList<qint32> points;
    const qsizetype n = FRaw.size();
    if (n == 0)
        return points;
    // Of two neighbouring corners only the first counts.
    for (qsizetype j = 1; j < n; ++j)
        if (FAngles[j] < CornerLimit && FAngles[j - 1] < CornerLimit)
            FAngles[j] = 100;
    points.append(FRaw[0]);
    qsizetype a = 0;
    for (qsizetype i = 1; i < n; ++i) {
        if ((FAngles[i] < CornerLimit || i == n - 1) && DistanceSquared(FRaw[a], FRaw[i]) >= MinSegmentSquared) {
            points.append(FRaw[(i + a) / 2]);
            points.append(FRaw[i]);
            // The control goes where the segment passes through the stroke's middle point.
            const qsizetype h = points.size() - 2;
            points[h] = InverseSolve(points, h, points[h]);
            a = i;
        }
    }
    return points;
}
