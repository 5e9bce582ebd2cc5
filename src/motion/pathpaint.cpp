#include "motion/pathpaint.h"

#include "document/itembase.h"
#include "document/timeactions.h"
#include "motion/pathdraw.h"
#include "base/pathmath.h"
#include "motion/stagepaint.h"
#include "base/settings.h"

#include <QPainter>

QPolygon Polyline(const QList<qint32> &points)
{
    QPolygon polygon(int(points.size()));
    for (qsizetype i = 0; i < points.size(); ++i)
        polygon.setPoint(int(i), PointX(points[i]), PointY(points[i]));
    return polygon;
}

QColor AnchorColor(qsizetype i, qsizetype count)
{
    if (i == 0)
        return QColor(0, 255, 0);
    if (i == count - 1)
        return QColor(255, 0, 0);
    return QColor(0, 0, 255);
}

void DrawAnchorHandle(QPainter &painter, qint32 point, const QColor &pen)
{
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(PointX(point), PointY(point)), 5, 5);
}

void DrawArrowHandle(QPainter &painter, const QList<qint32> &samples, qsizetype h, const QColor &pen,
                     const QColor &fill)
{
    const auto head = ArrowHead(samples, h);
    if (!head)
        return;
    painter.setPen(pen);
    painter.setBrush(fill);
    const QPoint triangle[3] = {{PointX((*head)[0]), PointY((*head)[0])},
                                {PointX((*head)[1]), PointY((*head)[1])},
                                {PointX((*head)[2]), PointY((*head)[2])}};
    painter.drawPolygon(triangle, 3);
}

void DrawItemPath(QPainter &painter, const TItemBase &item, TColor background, bool markers)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (item.FCurve.size() >= 2) {
        painter.setPen(ToQColor(ContrastColor(background)));
        painter.setBrush(Qt::NoBrush);
        QPolygon curve = Polyline(item.FCurve);
        if (item.FPathDirType == 1)
            curve.append(curve.first());
        painter.drawPolyline(curve);
    }
    const qsizetype count = item.FPathPoints.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i % 2 == 0)
            DrawAnchorHandle(painter, item.FPathPoints[i], AnchorColor(i, count));
        else
            DrawArrowHandle(painter, item.FCurve, i, QColor(0, 255, 0), Qt::white);
    }
    if (markers)
        DrawEventMarkers(painter, item);
    painter.restore();
}

void DrawEventMarkers(QPainter &painter, const TItemBase &item)
{
    const QColor navy(0, 0, 128);
    const QColor outline = ToQColor(Settings().StdBorderColor);
    for (const TBaseObject *object : item.FTimedEvents.List) {
        const auto *event = static_cast<const TTimeActions *>(object);
        if (event->FMarkerSample < 0)
            continue;
        const QRect square(event->FMarkerX - 4, event->FMarkerY - 4, 8, 8);
        painter.fillRect(square, navy);
        FrameRect(painter, square, outline);
    }
}
