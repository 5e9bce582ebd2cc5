#pragma once
// A freehand stroke of the path editor: the captured mouse positions with the
// corner value of each, and its simplification into quadratic segments whose
// middle points lie on the stroke.
#include <QList>
#include <QtGlobal>
#include <array>

class TPathStroke
{
public:
    // Room for one corner value per raw point; a stroke never holds more points.
    static constexpr int AngleTableSize = 2001;
    // Unset corner values read as a large number (every byte 0x55).
    static constexpr qint32 UnsetAngle = 0x55555555;
    // A move must leave the last raw point by more than this squared distance.
    static constexpr int MinStepSquared = 25;
    // A segment spans at least this squared distance of the stroke (12 pixels).
    static constexpr int MinSegmentSquared = 144;
    // Corner values below this mark a corner (a turn of more than about 18 degrees).
    static constexpr int CornerLimit = 95;

    TPathStroke() { Clear(); }

    // Forgets the raw points and marks every corner value unset.
    void Clear();
    // Starts a stroke at its first point.
    void Start(qint32 point);
    // Appends a point when it is more than 5 pixels from the last one and the
    // table has room; the point before it gets its corner value. Answers whether
    // the point was taken.
    bool Offer(qint32 point);

    const QList<qint32> &RawPoints() const { return FRaw; }
    qint32 Angle(int index) const { return FAngles[index]; }
    bool IsFull() const { return FRaw.size() >= AngleTableSize; }

    // The control points of the simplified stroke: the first raw point, then a
    // segment from corner to corner (and to the end) whenever the two are at
    // least 12 pixels apart. Marks the second of two neighbouring corners as
    // straight, as the simplification needs it.
    QList<qint32> Simplify();

    // 100 * |cos| of the angle at b between a and c, truncated; 100 when a
    // neighbour coincides with b.
    static qint32 CornerValue(qint32 a, qint32 b, qint32 c);
    // Whether two points differ by less than 5 pixels in x and in y.
    static bool EndsMeet(qint32 first, qint32 last);

private:
    QList<qint32> FRaw;
    std::array<qint32, AngleTableSize> FAngles;
};
