#include "base/pathmath.h"

#include <cmath>
#include <limits>

namespace {

TBezierTable MakeTable()
{
    TBezierTable table{};
    // C(2, j) by the multiplicative formula, kept in extended precision.
    for (int j = 0; j <= 2; ++j) {
        long double c = 1.0L;
        for (int k = 1; k <= j; ++k)
            c = c * static_cast<long double>(2 - k + 1) / static_cast<long double>(k);
        table.Binomial[j] = c;
    }
    const long double step = 1.0L / 12.0L;
    for (int i = 0; i < SamplesPerSegment; ++i) {
        const long double t = static_cast<long double>(i) * step;
        const long double u = 1.0L - t;
        for (int j = 0; j <= 2; ++j) {
            long double tp = 1.0L;
            for (int k = 0; k < j; ++k)
                tp *= t;
            long double up = 1.0L;
            for (int k = 0; k < 2 - j; ++k)
                up *= u;
            table.B[i][j] = table.Binomial[j] * tp * up;
        }
    }
    return table;
}

// The conversion itself rounds toward zero; every caller's value lies well
// inside int (weighted stage coordinates, lengths of a few million 1/256
// pixels). Each rounding of a long double switches the processor's rounding
// mode there and back, which costs far more than the arithmetic, so it is
// done once, not twice.
int TruncToInt(long double v)
{
    return static_cast<int>(v);
}

} // namespace

const TBezierTable &BezierTable()
{
    static const TBezierTable table = MakeTable();
    return table;
}

qsizetype SegmentCount(qsizetype pointCount)
{
    return pointCount > 0 ? (pointCount - 1) / 2 : 0;
}

namespace {

// The three points of the segment that starts at a, in extended precision.
struct TSegmentPoints
{
    long double X[3], Y[3];

    TSegmentPoints(const QList<qint32> &points, qsizetype a)
    {
        for (int j = 0; j <= 2; ++j) {
            X[j] = static_cast<long double>(PointX(points[a + j]));
            Y[j] = static_cast<long double>(PointY(points[a + j]));
        }
    }
};

qint32 SampleOf(const TSegmentPoints &segment, const long double *w)
{
    long double x = 0.0L;
    long double y = 0.0L;
    for (int j = 0; j <= 2; ++j) {
        x += w[j] * segment.X[j];
        y += w[j] * segment.Y[j];
    }
    return PackPoint(TruncToInt(x), TruncToInt(y));
}

} // namespace

qint32 SegmentSample(const QList<qint32> &points, qsizetype a, int i)
{
    return SampleOf(TSegmentPoints(points, a), BezierTable().B[i]);
}

QList<qint32> SampleCurve(const QList<qint32> &points)
{
    QList<qint32> curve;
    const qsizetype segments = SegmentCount(points.size());
    if (segments == 0)
        return curve;
    curve.reserve(segments * SegmentSteps + 1);
    // As SegmentSample, with each segment's points converted once for its
    // thirteen samples: a card's items take a curve each as they load.
    const TBezierTable &table = BezierTable();
    for (qsizetype k = 0; k < segments; ++k) {
        const TSegmentPoints segment(points, 2 * k);
        for (int i = k == 0 ? 0 : 1; i < SamplesPerSegment; ++i)
            curve.append(SampleOf(segment, table.B[i]));
    }
    return curve;
}

qint32 SampleDistance(qint32 a, qint32 b)
{
    const qint64 dx = PointX(b) - PointX(a);
    const qint64 dy = PointY(b) - PointY(a);
    const long double d = std::sqrt(static_cast<long double>(dx * dx + dy * dy));
    return TruncToInt(d * 256.0L);
}

QList<qint32> CurveLengths(const QList<qint32> &curve)
{
    QList<qint32> lengths;
    if (curve.isEmpty())
        return lengths;
    lengths.reserve(curve.size());
    qint64 sum = 0;
    lengths.append(0);
    for (qsizetype j = 1; j < curve.size(); ++j) {
        sum += SampleDistance(curve[j - 1], curve[j]);
        if (sum > std::numeric_limits<qint32>::max())
            sum = std::numeric_limits<qint32>::max();
        lengths.append(static_cast<qint32>(sum));
    }
    return lengths;
}

qint32 InverseSolve(const QList<qint32> &points, qsizetype h, qint32 target)
{
    const qsizetype e = h == 0 ? 0 : 2 * ((h - 1) / 2);
    const qsizetype b = h - e;
    if (e + 2 >= points.size())
        return target;
    const long double *w = BezierTable().B[6 * b];
    long double x = PointX(target);
    long double y = PointY(target);
    for (qsizetype i = 0; i <= 2; ++i) {
        if (i == b)
            continue;
        x -= w[i] * static_cast<long double>(PointX(points[e + i]));
        y -= w[i] * static_cast<long double>(PointY(points[e + i]));
    }
    return PackPoint(TruncToInt(x / w[b]), TruncToInt(y / w[b]));
}

void PointToward(qint32 a, qint32 b, qint64 r, qint64 &x, qint64 &y)
{
    x = PointX(a);
    y = PointY(a);
    const qint64 dx = PointX(b) - PointX(a);
    const qint64 dy = PointY(b) - PointY(a);
    const qint64 len = static_cast<qint64>(std::sqrt(static_cast<long double>(dx * dx + dy * dy)));
    if (len != 0) {
        x += dx * r / len / 256;
        y += dy * r / len / 256;
    }
}
