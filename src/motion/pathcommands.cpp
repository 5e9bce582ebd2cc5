#include "motion/pathcommands.h"

#include "document/itembase.h"
#include "document/timeactions.h"
#include "motion/motionpath.h"
#include "base/pathmath.h"
#include "base/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TPathTypeRow
{
    const char *Caption;
    quint8 DirType;
    qint32 Loop;
};

const TPathTypeRow PathTypes[PathTypeCount] = {
    {"Closed Loop", 1, -1},
    {"Repeat From Beginning", 0, -1},
    {"Stop At End", 0, 0},
    {"Back And Forth", 2, -1},
};

qint32 CurrentPosition(const TItemBase &item)
{
    return PackPoint(item.FPosX, item.FPosY);
}

} // namespace

QString PathTypeCaption(int type)
{
    return type >= 0 && type < PathTypeCount ? QString::fromLatin1(PathTypes[type].Caption) : QString();
}

int PathTypeOf(const TItemBase &item)
{
    switch (item.FPathDirType) {
    case 0: return item.FPathLoop == 0 ? ptStopAtEnd : ptRepeat;
    case 1: return ptClosedLoop;
    case 2: return ptBackAndForth;
    default: return -1;
    }
}

void SetDirType(TItemBase &item, int dirType)
{
    const int oldType = item.FPathDirType;
    item.FPathDirType = static_cast<quint8>(dirType);
    QList<qint32> &points = item.FPathPoints;
    if (dirType == 1 && oldType != 1) {
        if (points.isEmpty())
            return;
        // The open end is kept for copy and paste of the item.
        item.FOpenEndX = PointX(points.last());
        item.FOpenEndY = PointY(points.last());
        const qint32 first = points.first();
        points.append(MidPoint(points.last(), first));
        points.append(first);
        item.FPathClosed = true;
        item.RebuildCurve();
    } else if (dirType == 1) {
        item.RebuildCurve();
    } else if (oldType == 1 && item.FPathClosed) {
        item.FPathClosed = false;
        points.resize(std::max<qsizetype>(points.size() - 2, 1));
        item.RebuildCurve();
    }
}

bool SetPathType(TItemBase &item, int type)
{
    if (type < 0 || type >= PathTypeCount)
        return false;
    SetDirType(item, PathTypes[type].DirType);
    item.FPathLoop = PathTypes[type].Loop;
    item.FFinished = false;
    Settings().PathLoop = item.FPathLoop;
    Settings().PathDirType = item.FPathDirType;
    return true;
}

QString CreatePathCaption(const TItemBase &item)
{
    return item.FPathPoints.size() < 2 ? QStringLiteral("&Create Motion Path") : QStringLiteral("&Continue Motion Path");
}

void PrepareCreatePath(TItemBase &item)
{
    if (item.FPathPoints.size() == 1) {
        item.FPathDirType = static_cast<quint8>(Settings().PathDirType);
        item.FPathLoop = Settings().PathLoop;
    }
}

bool CanAddPoint(const TItemBase &item, qsizetype a)
{
    return a % 2 == 1 && a + 1 < item.FPathPoints.size() && 6 * a < item.FCurve.size();
}

bool AddPoint(TItemBase &item, qsizetype a)
{
    if (!CanAddPoint(item, a))
        return false;
    QList<qint32> &points = item.FPathPoints;
    // The curve's point at t = 1/2 of this segment becomes an anchor.
    const qint32 p = item.FCurve[6 * a];
    points[a] = p;
    points.insert(a + 1, MidPoint(p, points[a + 1]));
    points.insert(a, MidPoint(points[a - 1], p));
    item.RebuildCurve();
    return true;
}

TRemovePointResult RemovePoint(TItemBase &item, qsizetype a)
{
    TRemovePointResult result;
    QList<qint32> &points = item.FPathPoints;
    result.SelectedIndex = a;
    if (a < 0 || a >= points.size())
        return result;
    if (a % 2 == 1) {
        if (a + 1 >= points.size())
            return result;
        points[a] = MidPoint(points[a - 1], points[a + 1]);
        item.RebuildCurve();
        result.Changed = true;
        return result;
    }
    if (points.size() == 1) {
        result.DeleteItem = true;
        return result;
    }
    const bool hadSamples = !item.FCurve.isEmpty();
    points.removeAt(a);
    if (a > 0)
        --a;
    // Two points without a segment keep one of them: an item is never left
    // without a position.
    if (points.size() > 1)
        points.removeAt(a);
    result.SelectedIndex = std::min(a, points.size() - 1);
    if (hadSamples)
        item.RebuildCurve();
    result.Changed = true;
    return result;
}

bool CanStraighten(const TItemBase &item)
{
    return item.FPathPoints.size() >= 2 && item.FPathPoints.first() != item.FPathPoints.last();
}

void StraightenPath(TItemBase &item)
{
    if (!CanStraighten(item))
        return;
    const qint32 first = item.FPathPoints.first();
    const qint32 last = item.FPathPoints.last();
    item.FPathPoints = {first, MidPoint(first, last), last};
    item.RebuildCurve();
}

void ReversePath(TItemBase &item)
{
    std::reverse(item.FCurve.begin(), item.FCurve.end());
    std::reverse(item.FPathPoints.begin(), item.FPathPoints.end());
    RebuildLengths(item);
}

void TrimPath(TItemBase &item)
{
    QList<qint32> &points = item.FPathPoints;
    if (points.size() < 2)
        return;
    // The point at or before the item's current position.
    const qsizetype c = std::clamp<qsizetype>(item.FCurveIndex / 6, 0, points.size() - 1);
    points.resize(c + 1);
    if (c % 2 == 1)
        points.append(CurrentPosition(item));
    else
        points[c] = CurrentPosition(item);
    item.RebuildCurve();
}

void RemovePath(TItemBase &item)
{
    item.FPathPoints = {CurrentPosition(item)};
    item.FCurve.clear();
    RebuildLengths(item);
}

void ShiftPath(TItemBase &item, int dx, int dy)
{
    for (qint32 &sample : item.FCurve)
        sample = OffsetPoint(sample, dx, dy);
    if (item.FCurve.isEmpty()) {
        if (!item.FPathPoints.isEmpty())
            item.FPathPoints[0] = OffsetPoint(item.FPathPoints[0], dx, dy);
        return;
    }
    for (qint32 &point : item.FPathPoints)
        point = OffsetPoint(point, dx, dy);
}

void SetPathPoint(TItemBase &item, qsizetype index, int x, int y)
{
    if (index >= 0 && index < item.FPathPoints.size())
        item.FPathPoints[index] = PackPoint(x, y);
}

qint32 JumpHereFrame(const TItemBase &item, qint32 currentFrame, qsizetype handle)
{
    return FrameAtSample(item, currentFrame, 6 * handle);
}

void SetSpeed(TItemBase &item, qint32 newSpeed)
{
    const qint32 oldSpeed = item.FPathSpeed;
    item.FPathSpeed = newSpeed;
    Settings().PathSpeed = newSpeed;
    item.FStep = static_cast<qint32>(std::clamp<qint64>(qint64(newSpeed) * 256, std::numeric_limits<qint32>::min(),
                                                        std::numeric_limits<qint32>::max()));
    if (oldSpeed > 0 && newSpeed > 0 && oldSpeed != newSpeed) {
        const double ratio = double(oldSpeed) / double(newSpeed);
        for (TBaseObject *object : item.FTimedEvents.List) {
            auto *event = static_cast<TTimeActions *>(object);
            const double scaled = std::trunc(double(event->FTime) * ratio);
            event->FTime = static_cast<qint32>(std::clamp<double>(scaled, std::numeric_limits<qint32>::min(),
                                                                  std::numeric_limits<qint32>::max()));
        }
    }
    item.LayoutMarkers();
}

qint32 ParseSpeedText(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return std::clamp<qint32>(ok ? value : 5, 1, 99);
}
