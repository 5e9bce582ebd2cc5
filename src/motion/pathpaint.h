#pragma once
// Drawing a path on the stage: the polyline through the sampled curve in the
// contrast colour of the background, the handles (circles on the anchors,
// arrowheads on the controls) and the markers of the timed events.
#include "base/colors.h"

#include <QList>
#include <QPolygon>

class QPainter;
class TItemBase;

// The packed points (PackPoint) as a polygon, in their order.
QPolygon Polyline(const QList<qint32> &points);

// A handle circle of radius 5 around an anchor, white inside.
void DrawAnchorHandle(QPainter &painter, qint32 point, const QColor &pen);
// The arrowhead of control handle h on the samples (nothing where it has no
// direction), outlined in pen and filled with fill.
void DrawArrowHandle(QPainter &painter, const QList<qint32> &samples, qsizetype h, const QColor &pen,
                     const QColor &fill);
// The colour of anchor handle i of count: green for the first, red for the
// last, blue between.
QColor AnchorColor(qsizetype i, qsizetype count);

// The selected item's path while editing: the curve (closed back to its
// first sample on a closed loop), a handle for every path point, then, with
// markers, the event markers.
void DrawItemPath(QPainter &painter, const TItemBase &item, TColor background, bool markers);

// Navy 8 x 8 squares with an outline of the StdBorderColor setting on the
// markers that stand on the curve; column markers are not drawn.
void DrawEventMarkers(QPainter &painter, const TItemBase &item);
