// The path editor without a window: stroke capture with corner values,
// simplification into segments, the inverse solution while dragging handles,
// the closing test and the commit onto the item, driven by mouse strokes.
#include <QtTest>

#include "document/gfxitem.h"
#include "document/itembase.h"
#include "motion/motionpath.h"
#include "motion/patheditor.h"
#include "base/pathmath.h"
#include "motion/pathstroke.h"
#include "support/pathpoints.h"

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(QList<qint32>)
Q_DECLARE_METATYPE(QList<QPoint>)
Q_DECLARE_METATYPE(QList<qsizetype>)

namespace {

// A 10 x 10 item standing on its path's first point.
std::unique_ptr<TItemBase> MakeItem(const QList<qint32> &points, int dirType = 0)
{
    auto item = std::make_unique<TItemBase>();
    auto *gfx = new TGfxItemBase(item.get());
    item->FGfxList.Add(gfx);
    item->FGfx = item->FCurrentGfx = gfx;
    gfx->CenterHotSpot();
    item->FPathPoints = points;
    item->FPathSpeed = 1;
    item->FPathDirType = static_cast<quint8>(dirType);
    item->FPathLoop = -1;
    item->RebuildCurve();
    ResetPathMotion(*item);
    item->FActive = true;
    return item;
}

// Presses at the first position, moves through the others, releases.
void DrawStroke(TPathEditor &editor, const QList<QPoint> &trail)
{
    editor.MouseDown(trail.first().x(), trail.first().y());
    for (qsizetype i = 1; i < trail.size(); ++i)
        editor.MouseMove(trail[i].x(), trail[i].y());
    editor.MouseUp();
}

} // namespace

class TestPathEditor : public QObject
{
    Q_OBJECT

private slots:
    void cornerValue_data();
    void cornerValue();
    void endsMeet_data();
    void endsMeet();
    void captureSkipsSmallMoves();
    void strokes_data();
    void strokes();
    void strokeFromOffTheCentre();
    void pressMustHitItemOrLabel();
    void longStrokeStopsAtTableEnd();
    void strokeContinuesPath();
    void dragSolvesControl();
    void dragClosesPath_data();
    void dragClosesPath();
    void closedEndDragMovesBothEnds();
    void segmentsToRecompute_data();
    void segmentsToRecompute();
    void labelBlinks();
};

void TestPathEditor::cornerValue_data()
{
    QTest::addColumn<qint32>("a");
    QTest::addColumn<qint32>("b");
    QTest::addColumn<qint32>("c");
    QTest::addColumn<int>("value");
    QTest::newRow("straight on") << PackPoint(0, 0) << PackPoint(10, 0) << PackPoint(20, 0) << 100;
    QTest::newRow("right angle") << PackPoint(0, 0) << PackPoint(10, 0) << PackPoint(10, 10) << 0;
    QTest::newRow("45 degrees") << PackPoint(0, 0) << PackPoint(10, 0) << PackPoint(20, 10) << 70;
    QTest::newRow("slight turn") << PackPoint(0, 0) << PackPoint(8, 0) << PackPoint(16, 2) << 97;
    // |cos|: turning right back counts as straight.
    QTest::newRow("turning back") << PackPoint(0, 0) << PackPoint(10, 0) << PackPoint(0, 1) << 99;
    QTest::newRow("coinciding neighbour") << PackPoint(5, 5) << PackPoint(5, 5) << PackPoint(9, 9) << 100;
}

void TestPathEditor::cornerValue()
{
    QFETCH(qint32, a);
    QFETCH(qint32, b);
    QFETCH(qint32, c);
    QTEST(int(TPathStroke::CornerValue(a, b, c)), "value");
}

void TestPathEditor::endsMeet_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("meet");
    QTest::newRow("same") << 0 << 0 << true;
    QTest::newRow("4, 4") << 4 << 4 << true;
    QTest::newRow("-4, -4") << -4 << -4 << true;
    QTest::newRow("5 in x") << 5 << 0 << false;
    QTest::newRow("-5 in y") << 0 << -5 << false;
}

void TestPathEditor::endsMeet()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QTEST(TPathStroke::EndsMeet(PackPoint(100, 100), PackPoint(100 + dx, 100 + dy)), "meet");
}

void TestPathEditor::captureSkipsSmallMoves()
{
    TPathStroke stroke;
    stroke.Start(PackPoint(0, 0));
    QCOMPARE(stroke.Angle(0), TPathStroke::UnsetAngle);
    QVERIFY(!stroke.Offer(PackPoint(3, 4))); // exactly 5 pixels: ignored
    QVERIFY(stroke.Offer(PackPoint(4, 4)));
    QVERIFY(stroke.Offer(PackPoint(4, 12)));
    QCOMPARE(stroke.RawPoints(), Points({{0, 0}, {4, 4}, {4, 12}}));
    // The middle of the last three gets its value; the ends stay unset.
    QCOMPARE(stroke.Angle(1), 70);
    QCOMPARE(stroke.Angle(2), TPathStroke::UnsetAngle);
    stroke.Start(PackPoint(9, 9));
    QCOMPARE(stroke.RawPoints(), Points({{9, 9}}));
    QCOMPARE(stroke.Angle(1), TPathStroke::UnsetAngle);
}

void TestPathEditor::strokes_data()
{
    QTest::addColumn<QList<QPoint>>("trail");
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("dirType");

    // One corner: two segments whose controls put their middles on the stroke.
    QTest::newRow("L") << Trail({{50, 50}, {114, 50}, {114, 114}})
                       << Points({{50, 50}, {82, 50}, {114, 50}, {114, 82}, {114, 114}}) << 0;
    // The stroke ends 4 pixels from its start: a closed loop, end on the start.
    QTest::newRow("square, closing")
        << Trail({{50, 50}, {114, 50}, {114, 114}, {50, 114}, {50, 54}})
        << Points({{50, 50}, {82, 50}, {114, 50}, {114, 82}, {114, 114}, {82, 114}, {50, 114}, {50, 84}, {50, 50}}) << 1;
    // The last leg's middle raw point is (50, 85): its control truncates 85.5.
    QTest::newRow("square, 5 pixels short")
        << Trail({{50, 50}, {114, 50}, {114, 114}, {50, 114}, {50, 55}})
        << Points({{50, 50}, {82, 50}, {114, 50}, {114, 82}, {114, 114}, {82, 114}, {50, 114}, {50, 85}, {50, 55}}) << 0;
    // A quarter circle (radius 100, a point every 5 degrees) never turns by 18
    // degrees: one segment from start to end through the middle raw point (121, 79).
    QList<QPoint> arc;
    for (int degrees = 0; degrees <= 90; degrees += 5) {
        const double a = degrees * M_PI / 180;
        arc.append(QPoint(qRound(50 + 100 * std::sin(a)), qRound(150 - 100 * std::cos(a))));
    }
    QTest::newRow("quarter circle") << arc << Points({{50, 50}, {142, 58}, {150, 150}}) << 0;
    // Two corners in a row (one 12-pixel jog): only the first one splits.
    QTest::newRow("neighbouring corners") << Trail({{50, 50}, {114, 50}}) + Trail({{126, 62}, {126, 110}})
                                          << Points({{50, 50}, {82, 50}, {114, 50}, {132, 76}, {126, 110}}) << 0;
    // No corner and the end less than 12 pixels from the start: no path.
    QTest::newRow("too short") << Trail({{50, 50}, {61, 50}}) << Points({{50, 50}}) << 0;
    QTest::newRow("there and back") << Trail({{50, 50}, {90, 50}, {52, 50}}) << Points({{50, 50}}) << 0;
}

void TestPathEditor::strokes()
{
    QFETCH(QList<QPoint>, trail);
    QFETCH(QList<qint32>, points);
    auto item = MakeItem(Points({{50, 50}}));
    TPathEditor editor;
    int committed = 0;
    editor.OnCommitted = [&] { ++committed; };
    editor.Start(true, item.get(), 0);
    QCOMPARE(editor.State(), TPathEditor::esWaiting);
    DrawStroke(editor, trail);
    QCOMPARE(editor.State(), TPathEditor::esIdle);
    QCOMPARE(committed, 1);
    QCOMPARE(item->FPathPoints, points);
    QTEST(int(item->FPathDirType), "dirType");
    QVERIFY(!item->FPathClosed);
    QCOMPARE(item->FCurve, SampleCurve(points));
    QCOMPARE(editor.ControlPoints(), points);
    // Every segment passes within a pixel of the stroke's point between its ends.
    for (qsizetype k = 0; 2 * k + 2 < points.size(); ++k) {
        const qint32 middle = SegmentSample(points, 2 * k, 6);
        bool near = false;
        for (const QPoint &p : trail)
            near = near || (std::abs(p.x() - PointX(middle)) <= 1 && std::abs(p.y() - PointY(middle)) <= 1);
        QVERIFY2(near, qPrintable(QStringLiteral("segment %1").arg(k)));
    }
}

void TestPathEditor::strokeFromOffTheCentre()
{
    // Pressed 3 pixels right of and 2 above the item's centre: the path starts
    // at the item and the stroke is carried along by that offset.
    auto item = MakeItem(Points({{50, 50}}));
    TPathEditor editor;
    editor.Start(true, item.get(), 0);
    QList<QPoint> trail = Trail({{53, 48}, {117, 48}});
    editor.MouseDown(53, 48);
    QCOMPARE(editor.GrabOffsetX(), -3);
    QCOMPARE(editor.GrabOffsetY(), 2);
    QCOMPARE(editor.State(), TPathEditor::esCapturing);
    for (qsizetype i = 1; i < trail.size(); ++i) {
        editor.MouseMove(trail[i].x(), trail[i].y());
        // The item follows the pen.
        QCOMPARE(item->FPathPoints[0], PackPoint(trail[i].x() - 3, trail[i].y() + 2));
    }
    editor.MouseUp();
    QCOMPARE(item->FPathPoints, Points({{50, 50}, {82, 50}, {114, 50}}));
}

void TestPathEditor::pressMustHitItemOrLabel()
{
    auto item = MakeItem(Points({{50, 50}}));
    TPathEditor editor;
    editor.Start(true, item.get(), 0);
    editor.MouseDown(56, 50); // the item covers 45 ... 54
    QCOMPARE(editor.State(), TPathEditor::esWaiting);
    editor.MouseDown(50, 50, TPathEditor::mbRight);
    QCOMPARE(editor.State(), TPathEditor::esWaiting);
    editor.LabelRect = QRect(46, 30, 40, 10);
    editor.MouseDown(80, 35); // on the label
    QCOMPARE(editor.State(), TPathEditor::esCapturing);
    QCOMPARE(editor.GrabOffsetX(), -30);
    QCOMPARE(editor.GrabOffsetY(), 15);
    QCOMPARE(editor.Stroke().RawPoints(), Points({{50, 50}}));
}

void TestPathEditor::longStrokeStopsAtTableEnd()
{
    auto item = MakeItem(Points({{0, 100}}));
    TPathEditor editor;
    editor.Start(true, item.get(), 0);
    editor.MouseDown(0, 100);
    // 2500 moves of 6 pixels: the table holds 2001 raw points.
    for (int i = 1; i <= 2500; ++i)
        editor.MouseMove(6 * i, 100);
    QCOMPARE(editor.Stroke().RawPoints().size(), qsizetype(TPathStroke::AngleTableSize));
    QVERIFY(editor.Stroke().IsFull());
    QCOMPARE(item->FPathPoints[0], PackPoint(12000, 100)); // the pen stopped being followed there
    editor.MouseUp();
    QCOMPARE(item->FPathPoints, Points({{0, 100}, {6000, 100}, {12000, 100}}));
}

void TestPathEditor::strokeContinuesPath()
{
    // Samples every 10 pixels; at frame 80 the item is at (80, 0), sample 8, so
    // point 1 (a control) is the last one kept and the position follows it.
    auto item = MakeItem(Points({{0, 0}, {60, 0}, {120, 0}}));
    PositionAt(*item, 80);
    QCOMPARE(item->FPosX, 80);
    QCOMPARE(item->FCurveIndex, 8);
    TPathEditor editor;
    int composed = 0;
    editor.OnComposeStage = [&] { ++composed; };
    editor.Start(true, item.get(), 0);
    editor.MouseDown(80, 0);
    QCOMPARE(composed, 1);
    QCOMPARE(item->FPathPoints, Points({{0, 0}, {60, 0}, {80, 0}}));
    for (const QPoint &p : Trail({{80, 0}, {80, 64}}).mid(1))
        editor.MouseMove(p.x(), p.y());
    QCOMPARE(item->FPathPoints[0], PackPoint(80, 64));
    editor.MouseUp();
    QCOMPARE(item->FPathPoints, Points({{0, 0}, {60, 0}, {80, 0}, {80, 32}, {80, 64}}));
    QCOMPARE(item->FCurve.size(), 25);
    QCOMPARE(int(item->FPathDirType), 0);
}

void TestPathEditor::dragSolvesControl()
{
    const QList<qint32> points = Points({{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}});
    auto item = MakeItem(points);
    TPathEditor editor;
    QList<bool> paints;
    editor.OnPaint = [&](bool recompute) { paints.append(recompute); };
    editor.Start(false, item.get(), 1);
    QCOMPARE(editor.State(), TPathEditor::esIdle);
    QCOMPARE(paints, QList<bool>{true});
    // One handle per control point, on the curve.
    QCOMPARE(editor.Handles(), Points({{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}}));
    QCOMPARE(editor.Samples(), item->FCurve);

    editor.MouseDown(29, 7); // more than 7 pixels from every handle
    QCOMPARE(editor.State(), TPathEditor::esIdle);
    editor.MouseDown(66, -7);
    QCOMPARE(editor.State(), TPathEditor::esDragging);
    QCOMPARE(editor.SelectedHandle(), qsizetype(3));
    QVERIFY(!editor.ClosedEndDrag());
    editor.MouseMove(60, 20);
    // The control goes to (60, 40): the second segment's middle is the mouse.
    QCOMPARE(editor.ControlPoints()[3], PackPoint(60, 40));
    QCOMPARE(editor.Handles()[3], PackPoint(60, 20));
    QCOMPARE(editor.Samples()[18], PackPoint(60, 20));
    QCOMPARE(item->FPathPoints, points); // nothing committed while dragging
    editor.MouseMove(50, -10);
    QCOMPARE(editor.ControlPoints()[3], PackPoint(40, -20));
    bool committed = false;
    editor.OnCommitted = [&] { committed = true; };
    editor.MouseUp();
    QVERIFY(committed);
    QCOMPARE(editor.State(), TPathEditor::esIdle);
    QCOMPARE(item->FPathPoints, Points({{0, 0}, {20, 0}, {40, 0}, {40, -20}, {80, 0}}));
    QCOMPARE(item->FCurve[18], PackPoint(50, -10));
    QCOMPARE(int(item->FPathDirType), 0);

    // Dragging an anchor moves it to the mouse.
    editor.MouseDown(80, 0);
    editor.MouseMove(90, 5);
    editor.MouseUp();
    QCOMPARE(item->FPathPoints.last(), PackPoint(90, 5));
}

void TestPathEditor::dragClosesPath_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("dirType");
    QTest::addColumn<QList<qint32>>("points");
    // A U shape whose ends are 40 pixels apart.
    QTest::newRow("last onto first") << 4 << QPoint(3, -2) << 1
                                     << Points({{0, 0}, {0, 60}, {20, 60}, {40, 60}, {0, 0}});
    QTest::newRow("first onto last") << 0 << QPoint(37, 4) << 1
                                     << Points({{40, 0}, {0, 60}, {20, 60}, {40, 60}, {40, 0}});
    QTest::newRow("5 pixels apart") << 4 << QPoint(5, 0) << 0
                                    << Points({{0, 0}, {0, 60}, {20, 60}, {40, 60}, {5, 0}});
}

void TestPathEditor::dragClosesPath()
{
    QFETCH(int, handle);
    QFETCH(QPoint, to);
    auto item = MakeItem(Points({{0, 0}, {0, 60}, {20, 60}, {40, 60}, {40, 0}}));
    TPathEditor editor;
    editor.Start(false, item.get(), handle);
    const qint32 h = editor.Handles()[handle];
    editor.MouseDown(PointX(h), PointY(h));
    QCOMPARE(editor.SelectedHandle(), qsizetype(handle));
    editor.MouseMove(to.x(), to.y());
    editor.MouseUp();
    QTEST(int(item->FPathDirType), "dirType");
    QTEST(item->FPathPoints, "points");
    QVERIFY(!item->FPathClosed);
}

void TestPathEditor::closedEndDragMovesBothEnds()
{
    auto item = MakeItem(Points({{0, 0}, {40, -20}, {80, 0}, {40, 40}, {0, 0}}), 1);
    TPathEditor editor;
    editor.Start(false, item.get(), 0);
    editor.MouseDown(2, 1);
    QVERIFY(editor.ClosedEndDrag());
    QCOMPARE(editor.SegmentsToRecompute(), (QList<qsizetype>{0, 1}));
    editor.MouseMove(-10, 5);
    QCOMPARE(editor.ControlPoints().first(), PackPoint(-10, 5));
    QCOMPARE(editor.ControlPoints().last(), PackPoint(-10, 5));
    QCOMPARE(editor.Handles().first(), PackPoint(-10, 5));
    QCOMPARE(editor.Handles().last(), PackPoint(-10, 5));
    editor.MouseUp();
    QCOMPARE(item->FPathPoints, Points({{-10, 5}, {40, -20}, {80, 0}, {40, 40}, {-10, 5}}));
    QCOMPARE(int(item->FPathDirType), 1);
}

void TestPathEditor::segmentsToRecompute_data()
{
    QTest::addColumn<int>("dirType");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QList<qsizetype>>("segments");
    QTest::newRow("no handle") << 0 << -1 << QList<qsizetype>{0, 1, 2, 3, 4};
    QTest::newRow("first anchor") << 0 << 0 << QList<qsizetype>{0, 1};
    QTest::newRow("inner control") << 0 << 5 << QList<qsizetype>{1, 2, 3};
    QTest::newRow("inner anchor") << 0 << 6 << QList<qsizetype>{2, 3, 4};
    QTest::newRow("last anchor") << 0 << 10 << QList<qsizetype>{4};
    // Handle 0 comes first where the two ends of a closed path meet.
    QTest::newRow("closed ends") << 1 << 0 << QList<qsizetype>{0, 1, 3, 4};
}

void TestPathEditor::segmentsToRecompute()
{
    QFETCH(int, dirType);
    QFETCH(int, handle);
    QList<qint32> points;
    for (int i = 0; i < 10; ++i)
        points.append(PackPoint(20 * i, i % 2 ? 30 : 0));
    points.append(dirType == 1 ? points.first() : PackPoint(200, 0));
    auto item = MakeItem(points, dirType);
    TPathEditor editor;
    editor.Start(false, item.get(), 0);
    if (handle >= 0) {
        const qint32 h = editor.Handles()[handle];
        editor.MouseDown(PointX(h), PointY(h));
        QCOMPARE(editor.SelectedHandle(), qsizetype(handle));
    }
    QTEST(editor.SegmentsToRecompute(), "segments");
}

void TestPathEditor::labelBlinks()
{
    auto item = MakeItem(Points({{50, 50}}));
    TPathEditor editor;
    QList<bool> paints;
    editor.OnPaint = [&](bool recompute) { paints.append(recompute); };
    editor.Start(true, item.get(), 0);
    QVERIFY(paints.isEmpty());
    editor.ToggleLabel();
    editor.ToggleLabel();
    editor.ToggleLabel();
    QCOMPARE(paints, (QList<bool>{false, true, false}));
}

QTEST_GUILESS_MAIN(TestPathEditor)
#include "test_patheditor.moc"
