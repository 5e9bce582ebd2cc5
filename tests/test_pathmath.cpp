// Bezier weights, segment sampling with truncation toward zero, curve sample
// counts, lengths in 1/256 pixel and the inverse solution.
#include <QtTest>

#include "motion/pathdraw.h"
#include "base/pathmath.h"
#include "support/pathpoints.h"

#include <cmath>

Q_DECLARE_METATYPE(QList<qint32>)

class TestPathMath : public QObject
{
    Q_OBJECT

private slots:
    void packedPoints_data();
    void packedPoints();
    void midPointRoundsTowardZero();
    void tableMatchesBinomialWeights();
    void tableRowsThatAreExact();
    void segmentSample_data();
    void segmentSample();
    void sampleCounts_data();
    void sampleCounts();
    void samplesShareSegmentEnds();
    void sampleDistance_data();
    void sampleDistance();
    void curveLengths_data();
    void curveLengths();
    void lengthsOfASampledCurve();
    void inverseSolve_data();
    void inverseSolve();
    void contrastColor_data();
    void contrastColor();
    void arrowHead_data();
    void arrowHead();
};

void TestPathMath::packedPoints_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("gotX");
    QTest::addColumn<int>("gotY");
    QTest::addColumn<quint32>("packed");
    QTest::newRow("positive") << 234 << 60 << 234 << 60 << 0x003C00EAu;
    QTest::newRow("negative") << -1 << -2 << -1 << -2 << 0xFFFEFFFFu;
    QTest::newRow("limits") << -32768 << 32767 << -32768 << 32767 << 0x7FFF8000u;
    // Coordinates are 16-bit: a larger value wraps into its half.
    QTest::newRow("wraps") << 40000 << 65536 << 40000 - 65536 << 0 << 0x00009C40u;
}

void TestPathMath::packedPoints()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, gotX);
    QFETCH(int, gotY);
    QFETCH(quint32, packed);
    const qint32 p = PackPoint(x, y);
    QCOMPARE(static_cast<quint32>(p), packed);
    QCOMPARE(PointX(p), gotX);
    QCOMPARE(PointY(p), gotY);
}

void TestPathMath::midPointRoundsTowardZero()
{
    const qint32 m = MidPoint(PackPoint(-3, 5), PackPoint(0, 0));
    QCOMPARE(PointX(m), -1);
    QCOMPARE(PointY(m), 2);
    const qint32 o = OffsetPoint(PackPoint(10, -10), -15, 25);
    QCOMPARE(PointX(o), -5);
    QCOMPARE(PointY(o), 15);
}

void TestPathMath::tableMatchesBinomialWeights()
{
    const TBezierTable &t = BezierTable();
    QCOMPARE(t.Binomial[0], 1.0L);
    QCOMPARE(t.Binomial[1], 2.0L);
    QCOMPARE(t.Binomial[2], 1.0L);
    const int binomial[3] = {1, 2, 1};
    for (int i = 0; i < SamplesPerSegment; ++i) {
        long double sum = 0;
        for (int j = 0; j <= 2; ++j) {
            // C(2, j) * i^j * (12 - i)^(2 - j) / 144, exactly as a fraction.
            long long n = binomial[j];
            for (int k = 0; k < j; ++k)
                n *= i;
            for (int k = 0; k < 2 - j; ++k)
                n *= 12 - i;
            const long double exact = static_cast<long double>(n) / 144.0L;
            QVERIFY2(std::fabs(t.B[i][j] - exact) < 1e-18L, qPrintable(QStringLiteral("B[%1][%2]").arg(i).arg(j)));
            sum += t.B[i][j];
        }
        QVERIFY(std::fabs(sum - 1.0L) < 1e-18L);
    }
}

void TestPathMath::tableRowsThatAreExact()
{
    // t = 0, 1/4, 1/2, 3/4, 1 give binary fractions; those rows carry no error.
    const TBezierTable &t = BezierTable();
    const long double rows[5][3] = {
        {1, 0, 0}, {0.5625L, 0.375L, 0.0625L}, {0.25L, 0.5L, 0.25L}, {0.0625L, 0.375L, 0.5625L}, {0, 0, 1}};
    const int index[5] = {0, 3, 6, 9, 12};
    for (int r = 0; r < 5; ++r)
        for (int j = 0; j <= 2; ++j)
            QCOMPARE(t.B[index[r]][j], rows[r][j]);
}

void TestPathMath::segmentSample_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    const QList<qint32> hook = Points({{0, 0}, {10, 0}, {0, 20}});
    QTest::newRow("start is the anchor") << hook << 0 << 0 << 0;
    QTest::newRow("end is the anchor") << hook << 12 << 0 << 20;
    QTest::newRow("quarter 3.75, 1.25") << hook << 3 << 3 << 1;
    QTest::newRow("middle 5, 5") << hook << 6 << 5 << 5;
    // -0.5 and -1.5 truncate toward zero, not down.
    QTest::newRow("negative toward zero") << Points({{0, 0}, {-1, -3}, {0, 0}}) << 6 << 0 << -1;
    QTest::newRow("straight line row 5") << Points({{0, 0}, {12, 6}, {24, 12}}) << 5 << 10 << 5;
    // The weights of t = 1/3 sum to slightly less than 1 in extended precision,
    // so a segment whose three points share a coordinate dips one pixel there.
    // Stored paths were sampled this way; the dip is kept.
    QTest::newRow("constant 1 at t=1/3") << Points({{1, 1}, {1, 1}, {1, 1}}) << 4 << 0 << 0;
    QTest::newRow("constant 10 at t=5/12") << Points({{10, 9}, {10, 9}, {10, 9}}) << 5 << 9 << 9;
    QTest::newRow("constant -100 at t=1/6") << Points({{-100, 7}, {-100, 7}, {-100, 7}}) << 2 << -99 << 7;
    QTest::newRow("constant 9 exact") << Points({{9, 9}, {9, 9}, {9, 9}}) << 4 << 9 << 9;
}

void TestPathMath::segmentSample()
{
    QFETCH(QList<qint32>, points);
    QFETCH(int, row);
    QFETCH(int, x);
    QFETCH(int, y);
    const qint32 s = SegmentSample(points, 0, row);
    QCOMPARE(PointX(s), x);
    QCOMPARE(PointY(s), y);
}

void TestPathMath::sampleCounts_data()
{
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("samples");
    QTest::newRow("no points") << 0 << 0 << 0;
    QTest::newRow("single point") << 1 << 0 << 0;
    QTest::newRow("two points") << 2 << 0 << 0;
    QTest::newRow("one segment") << 3 << 1 << 13;
    QTest::newRow("trailing anchor ignored") << 4 << 1 << 13;
    QTest::newRow("two segments") << 5 << 2 << 25;
    QTest::newRow("three segments") << 7 << 3 << 37;
}

void TestPathMath::sampleCounts()
{
    QFETCH(int, pointCount);
    QFETCH(int, segments);
    QFETCH(int, samples);
    QList<qint32> points;
    for (int i = 0; i < pointCount; ++i)
        points.append(PackPoint(10 * i, 3 * i * i));
    QCOMPARE(SegmentCount(points.size()), qsizetype(segments));
    QCOMPARE(SampleCurve(points).size(), qsizetype(samples));
}

void TestPathMath::samplesShareSegmentEnds()
{
    const QList<qint32> points = Points({{5, 5}, {40, -20}, {80, 30}, {120, 90}, {60, 100}, {-7, 44}, {3, 3}});
    const QList<qint32> curve = SampleCurve(points);
    QCOMPARE(curve.size(), 37);
    for (int k = 0; k < 3; ++k) {
        // Every anchor is a sample, at index 12k.
        QCOMPARE(curve[12 * k], points[2 * k]);
        for (int i = 0; i < SamplesPerSegment; ++i)
            QCOMPARE(curve[12 * k + i], SegmentSample(points, 2 * k, i));
    }
    QCOMPARE(curve.last(), points.last());
}

void TestPathMath::sampleDistance_data()
{
    QTest::addColumn<qint32>("a");
    QTest::addColumn<qint32>("b");
    QTest::addColumn<int>("length");
    QTest::newRow("same point") << PackPoint(7, 7) << PackPoint(7, 7) << 0;
    QTest::newRow("3-4-5") << PackPoint(0, 0) << PackPoint(3, 4) << 5 * 256;
    QTest::newRow("diagonal 362.03") << PackPoint(1, 1) << PackPoint(0, 0) << 362;
    QTest::newRow("sqrt 5 572.43") << PackPoint(-1, 0) << PackPoint(0, -2) << 572;
    QTest::newRow("across the 16-bit range") << PackPoint(-32768, 0) << PackPoint(32767, 0) << 65535 * 256;
}

void TestPathMath::sampleDistance()
{
    QFETCH(qint32, a);
    QFETCH(qint32, b);
    QFETCH(int, length);
    QCOMPARE(SampleDistance(a, b), length);
}

void TestPathMath::curveLengths_data()
{
    QTest::addColumn<QList<qint32>>("curve");
    QTest::addColumn<QList<qint32>>("lengths");
    QTest::newRow("empty") << QList<qint32>() << QList<qint32>();
    QTest::newRow("one sample") << Points({{4, 4}}) << QList<qint32>{0};
    QTest::newRow("cumulative") << Points({{0, 0}, {3, 4}, {3, 4}, {4, 5}}) << QList<qint32>{0, 1280, 1280, 1280 + 362};
    QList<qint32> zigzag;
    QList<qint32> saturated{0};
    for (int i = 0; i < 100; ++i)
        zigzag.append(i % 2 ? PackPoint(32767, 32767) : PackPoint(-32768, -32768));
    // One step is 92680.49 pixels (23726204 in 1/256); after 90 steps the sum
    // leaves the 32-bit range and stays at its top.
    for (int j = 1; j < 100; ++j)
        saturated.append(j <= 90 ? j * 23726204 : 2147483647);
    QTest::newRow("saturates") << zigzag << saturated;
}

void TestPathMath::curveLengths()
{
    QFETCH(QList<qint32>, curve);
    QFETCH(QList<qint32>, lengths);
    QCOMPARE(CurveLengths(curve), lengths);
}

void TestPathMath::lengthsOfASampledCurve()
{
    // A straight segment from (0, 0) to (24, 12) samples every (2, 1).
    const QList<qint32> curve = SampleCurve(Points({{0, 0}, {12, 6}, {24, 12}}));
    const QList<qint32> lengths = CurveLengths(curve);
    QCOMPARE(lengths.size(), 13);
    for (int i = 0; i < 13; ++i)
        QCOMPARE(lengths[i], 572 * i);
}

void TestPathMath::inverseSolve_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("handle");
    QTest::addColumn<qint32>("target");
    QTest::addColumn<qint32>("solved");
    const QList<qint32> two = Points({{0, 0}, {50, 50}, {20, 0}, {30, 30}, {40, 0}});
    QTest::newRow("control through the middle") << two << 1 << PackPoint(10, 10) << PackPoint(10, 20);
    QTest::newRow("second control") << two << 3 << PackPoint(30, -8) << PackPoint(30, -16);
    QTest::newRow("first anchor") << two << 0 << PackPoint(-3, 4) << PackPoint(-3, 4);
    QTest::newRow("inner anchor") << two << 2 << PackPoint(21, 1) << PackPoint(21, 1);
    QTest::newRow("last anchor") << two << 4 << PackPoint(45, 5) << PackPoint(45, 5);
    // (0 - 0.25) / 0.5 = -0.5 truncates to 0.
    QTest::newRow("toward zero") << Points({{0, 0}, {9, 9}, {1, 0}}) << 1 << PackPoint(0, 0) << PackPoint(0, 0);
    QTest::newRow("control without its end") << Points({{0, 0}, {9, 9}}) << 1 << PackPoint(3, 4) << PackPoint(3, 4);
}

void TestPathMath::inverseSolve()
{
    QFETCH(QList<qint32>, points);
    QFETCH(int, handle);
    QFETCH(qint32, target);
    QFETCH(qint32, solved);
    const qint32 got = InverseSolve(points, handle, target);
    QCOMPARE(PointX(got), PointX(solved));
    QCOMPARE(PointY(got), PointY(solved));
    if (handle % 2 == 1 && points.size() > handle + 1) {
        // The solved segment passes through the target at t = 1/2.
        points[handle] = got;
        const qint32 mid = SegmentSample(points, handle - 1, 6);
        QVERIFY(std::abs(PointX(mid) - PointX(target)) <= 1);
        QVERIFY(std::abs(PointY(mid) - PointY(target)) <= 1);
    }
}

void TestPathMath::contrastColor_data()
{
    QTest::addColumn<quint32>("background");
    QTest::addColumn<quint32>("contrast");
    QTest::newRow("white") << 0x00FFFFFFu << 0x00000000u;
    QTest::newRow("black") << 0x00000000u << 0x00FFFFFFu;
    QTest::newRow("red") << 0x000000FFu << 0x00FFFF00u;
    QTest::newRow("middle grey") << 0x00808080u << 0x00000000u;
    QTest::newRow("grey edge 115") << 0x00737373u << 0x00000000u;
    QTest::newRow("grey 114 inverts") << 0x00727272u << 0x008D8D8Du;
    QTest::newRow("one component off the middle") << 0x00808020u << 0x007F7FDFu;
    QTest::newRow("palette flag dropped") << 0x029F576Fu << 0x0060A890u;
}

void TestPathMath::contrastColor()
{
    QFETCH(quint32, background);
    QFETCH(quint32, contrast);
    QCOMPARE(ContrastColor(background), contrast);
}

void TestPathMath::arrowHead_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QList<qint32>>("triangle");
    // Along x the tip is at (12, 0) and the base 5 pixels behind it.
    QTest::newRow("along x") << Points({{0, 0}, {12, 0}, {24, 0}}) << 1 << Points({{12, 0}, {7, 5}, {7, -5}});
    // Along the diagonal 5 / sqrt 2 truncates to 3.
    QTest::newRow("diagonal") << Points({{0, 0}, {12, 12}, {24, 24}}) << 1 << Points({{12, 12}, {6, 12}, {12, 6}});
    QTest::newRow("second segment backward")
        << Points({{0, 0}, {12, 0}, {24, 0}, {12, 0}, {0, 0}}) << 3 << Points({{12, 0}, {17, -5}, {17, 5}});
    QTest::newRow("anchor has none") << Points({{0, 0}, {12, 0}, {24, 0}}) << 2 << QList<qint32>();
    QTest::newRow("beyond the curve") << Points({{0, 0}, {12, 0}, {24, 0}}) << 3 << QList<qint32>();
    QTest::newRow("no direction") << Points({{9, 9}, {9, 9}, {9, 9}}) << 1 << QList<qint32>();
}

void TestPathMath::arrowHead()
{
    QFETCH(QList<qint32>, points);
    QFETCH(int, handle);
    QFETCH(QList<qint32>, triangle);
    const auto head = ArrowHead(SampleCurve(points), handle);
    QCOMPARE(head.has_value(), !triangle.isEmpty());
    if (head)
        QCOMPARE(QList<qint32>(head->begin(), head->end()), triangle);
}

QTEST_GUILESS_MAIN(TestPathMath)
#include "test_pathmath.moc"
