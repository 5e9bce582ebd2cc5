#pragma once
// Arithmetic of motion paths: packed stage points, the quadratic Bezier weight
// table, sampling of a control-point list, cumulative lengths in 1/256 pixel and
// the inverse solution that makes a segment pass through a given point.
#include <QList>
#include <QtGlobal>

// A stage point packed into 32 bits: low 16 bits x, high 16 bits y, both signed.
inline qint32 PackPoint(int x, int y)
{
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint16>(x))
                               | (static_cast<quint32>(static_cast<quint16>(y)) << 16));
}
inline int PointX(qint32 p) { return static_cast<qint16>(static_cast<quint32>(p) & 0xFFFF); }
inline int PointY(qint32 p) { return static_cast<qint16>(static_cast<quint32>(p) >> 16); }
// Per coordinate (a + b) / 2, rounding toward zero.
inline qint32 MidPoint(qint32 a, qint32 b)
{
    return PackPoint((PointX(a) + PointX(b)) / 2, (PointY(a) + PointY(b)) / 2);
}
inline qint32 OffsetPoint(qint32 p, int dx, int dy) { return PackPoint(PointX(p) + dx, PointY(p) + dy); }

// Samples of one segment are taken at t = i / 12, i = 0 ... 12.
constexpr int SegmentSteps = 12;
constexpr int SamplesPerSegment = SegmentSteps + 1;

// The weights, computed once in extended precision: Binomial[j] = C(2, j) and
// B[i][j] = C(2, j) * t^j * (1 - t)^(2 - j) with t = i * (1/12).
struct TBezierTable
{
    long double Binomial[3];
    long double B[SamplesPerSegment][3];
};
const TBezierTable &BezierTable();

// Number of whole segments of a control-point list: (count - 1) / 2, a trailing
// even point without its control is not a segment.
qsizetype SegmentCount(qsizetype pointCount);
// Sample i of the segment that starts at the even index a; each coordinate is the
// weighted sum in extended precision truncated toward zero.
qint32 SegmentSample(const QList<qint32> &points, qsizetype a, int i);
// The sampled curve: 12 samples per segment plus one, the end sample of a
// segment standing for the start sample of the next. Empty without a segment.
QList<qint32> SampleCurve(const QList<qint32> &points);
// Distance between two samples in 1/256 pixel: Trunc(sqrt(dx^2 + dy^2) * 256).
qint32 SampleDistance(qint32 a, qint32 b);
// Where an item stands r (1/256 pixel) past sample a on its way to sample b:
// a's coordinates plus their share of the way, each truncated toward zero;
// a itself when the two samples coincide. Not clamped to 16 bits.
void PointToward(qint32 a, qint32 b, qint64 r, qint64 &x, qint64 &y);
// Cumulative lengths, one per sample, starting with 0; empty for an empty curve.
// A sum beyond the 32-bit range stays at the largest value.
QList<qint32> CurveLengths(const QList<qint32> &curve);

// The value that control point h must take so that its segment passes through
// target: the anchor itself for an even h, for an odd h the control for which the
// segment's point at t = 1/2 is target. A control without both anchors has no
// segment to solve and takes target itself.
qint32 InverseSolve(const QList<qint32> &points, qsizetype h, qint32 target);
