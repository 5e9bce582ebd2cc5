// Event markers: where the side buttons and the markers of an item's timed
// events stand, which marker a point hits, dragging a marker along the path,
// shifting an event by frames and finding the event at a frame.
#include <QtTest>

#include "motion/eventmarkers.h"
#include "motion/motionpath.h"
#include "motion/pathcommands.h"
#include "motion/playback.h"
#include "support/documentfixture.h"

namespace {

// A 20 x 30 picture: the item's bounds are (x - 10, y - 15) ... (x + 10, y + 15).
TItemBase *AddBlock(TDocumentFixture &f, int x, int y)
{
    WriteKeyedPicture(QStringLiteral("Block"), 20, 30, QRect(0, 0, 20, 30));
    return f.AddImage(QStringLiteral("Block"), x, y);
}

// An item on a path from (50, 60) over the control (150, 0) to (250, 60), at
// speed 10 (2560 per frame), "Stop At End", laid out at frame 0.
TItemBase *AddTraveller(TDocumentFixture &f)
{
    TItemBase *item = AddBlock(f, 50, 60);
    SetPath(item, {{50, 60}, {150, 0}, {250, 60}});
    SetPathType(*item, ptStopAtEnd);
    item->FPathSpeed = 10;
    f.Seek();
    return item;
}

// The same item on the straight line from (50, 60) to (250, 60): 200 pixels,
// a lap of 21 frames.
TItemBase *AddStraightTraveller(TDocumentFixture &f)
{
    TItemBase *item = AddBlock(f, 50, 60);
    SetPath(item, {{50, 60}, {150, 60}, {250, 60}});
    SetPathType(*item, ptStopAtEnd);
    item->FPathSpeed = 10;
    f.Seek();
    return item;
}

} // namespace

class TestEventMarkers : public QObject
{
    Q_OBJECT

private slots:
    void sideButtons_data();
    void sideButtons();
    void markerStandsWhereTheItemIs_data();
    void markerStandsWhereTheItemIs();
    void eventsPastThePathEndGoToTheColumn();
    void itemWithoutPathHasAColumn();
    void markerHits_data();
    void markerHits();
    void lapFrameOf_data();
    void lapFrameOf();
    void findEventAt_data();
    void findEventAt();
    void columnPressJumpsToTheEvent();
    void dragNearTheMarkerJumps();
    void dragMovesTheEventToTheNearestSample();
    void dragSearchesTwentySamples_data();
    void dragSearchesTwentySamples();
    void dragToTheLastSampleRoundsDown();
    void dragWithoutSpeedDoesNothing();
    void shiftEventTime_data();
    void shiftEventTime();
};

void TestEventMarkers::sideButtons_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("firstMarkerX");
    QTest::addColumn<int>("firstMarkerY");
    // Stage 468 x 120; the item's bounds are x - 10 ... x + 10, y - 15 ... y + 15.
    QTest::newRow("inside") << 100 << 50 << 0 << 0 << 0 << 121 << 99;
    QTest::newRow("at the right edge") << 460 << 50 << 0 << -40 << 0 << 441 << 99;
    QTest::newRow("mostly right of the stage") << 466 << 50 << 0 << -40 << 0 << 447 << 99;
    QTest::newRow("right of the stage but 10 pixels") << 470 << 50 << 0 << 0 << 0 << 491 << 99;
    QTest::newRow("wholly left of the stage") << -30 << 50 << 0 << 20 << 0 << 11 << 99;
    QTest::newRow("left of the border") << -30 << 50 << 4 << 24 << 0 << 15 << 99;
    QTest::newRow("above the top") << 100 << 10 << 0 << 0 << 5 << 121 << 64;
    QTest::newRow("short item above the top") << 100 << 4 << 0 << 0 << 0 << 121 << 53;
    QTest::newRow("near the bottom") << 100 << 90 << 0 << 0 << -15 << 121 << 124;
    QTest::newRow("near the bottom border") << 100 << 90 << 5 << 0 << -20 << 121 << 119;
    QTest::newRow("below the stage") << 100 << 130 << 0 << 0 << 0 << 121 << 179;
}

void TestEventMarkers::sideButtons()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, border);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, firstMarkerX);
    QFETCH(int, firstMarkerY);
    TDocumentFixture f;
    f.Card().CurrentStage()->BorderWidth = border;
    TItemBase *item = AddBlock(f, x, y);
    AddTimedEvent(item, 3);
    f.Seek();
    item->LayoutMarkers();
    QCOMPARE(item->FEventListX, dx);
    QCOMPARE(item->FEventListY, dy);
    // The stage editing finds the buttons through the same shifts.
    const QRect r = TStageEditor::ItemBounds(*item);
    QCOMPARE(TStageEditor::SideButtonAt(*item, r.right() + dx + 10, r.top() + dy + 10), qint32(hkMotionButton));
    QCOMPARE(TStageEditor::SideButtonAt(*item, r.right() + dx + 10, r.top() + dy + 50), qint32(hkTimedEventButton));
    const auto *event = item->FTimedEvents.At<TTimeActions>(0);
    QCOMPARE(event->FMarkerSample, -1);
    QCOMPARE(event->FMarkerX, firstMarkerX);
    QCOMPARE(event->FMarkerY, firstMarkerY);
}

void TestEventMarkers::markerStandsWhereTheItemIs_data()
{
    QTest::addColumn<int>("frame");
    for (int frame : {0, 1, 4, 7, 10, 13, 19})
        QTest::addRow("frame %d", frame) << frame;
}

void TestEventMarkers::markerStandsWhereTheItemIs()
{
    QFETCH(int, frame);
    TDocumentFixture f;
    TItemBase *item = AddTraveller(f);
    TTimeActions *event = AddTimedEvent(item, frame);
    item->LayoutMarkers();
    QVERIFY(event->FMarkerSample >= 0);
    QCOMPARE(event->FMarkerDist, frame * 2560);
    QCOMPARE(item->FOffPathMarkers, 0);
    f.Doc->Playback().SeekTo(frame);
    QCOMPARE(QPoint(event->FMarkerX, event->FMarkerY), QPoint(item->FPosX, item->FPosY));
    QCOMPARE(event->FMarkerSample, item->FCurveIndex);
}

void TestEventMarkers::eventsPastThePathEndGoToTheColumn()
{
    TDocumentFixture f;
    TItemBase *item = AddTraveller(f);
    const qint32 lastOnPath = item->FPathLength / 2560;
    TTimeActions *early = AddTimedEvent(item, 2);
    TTimeActions *late = AddTimedEvent(item, lastOnPath + 1);
    TTimeActions *later = AddTimedEvent(item, lastOnPath + 30);
    item->LayoutMarkers();
    const QRect r = TStageEditor::ItemBounds(*item);
    QVERIFY(early->FMarkerSample >= 0);
    QCOMPARE(late->FMarkerSample, -1);
    QCOMPARE(later->FMarkerSample, -1);
    QCOMPARE(item->FOffPathMarkers, 2);
    // The column counts only its own markers.
    QCOMPARE(QPoint(late->FMarkerX, late->FMarkerY), QPoint(r.right() + 11, r.top() + 64));
    QCOMPARE(QPoint(later->FMarkerX, later->FMarkerY), QPoint(r.right() + 11, r.top() + 75));

    // A speed change keeps every event at its place on the path.
    const QPoint before(early->FMarkerX, early->FMarkerY);
    SetSpeed(*item, 20);
    QCOMPARE(QPoint(early->FMarkerX, early->FMarkerY), before);
    QCOMPARE(late->FMarkerSample, -1);
    QCOMPARE(item->FOffPathMarkers, 2);
}

void TestEventMarkers::itemWithoutPathHasAColumn()
{
    TDocumentFixture f;
    TItemBase *item = AddBlock(f, 100, 50);
    for (int frame : {0, 5, 9})
        AddTimedEvent(item, frame);
    f.Seek();
    item->LayoutMarkers();
    QCOMPARE(item->FOffPathMarkers, 3);
    for (qsizetype i = 0; i < 3; ++i) {
        const auto *event = item->FTimedEvents.At<TTimeActions>(i);
        QCOMPARE(event->FMarkerSample, -1);
        QCOMPARE(QPoint(event->FMarkerX, event->FMarkerY), QPoint(110 + 11, 35 + 64 + 11 * int(i)));
    }
}

void TestEventMarkers::markerHits_data()
{
    QTest::addColumn<int>("pathType");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("column");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::newRow("on the curve marker") << int(ptStopAtEnd) << 0 << 0 << false << 0 << 3;
    QTest::newRow("4 pixels off") << int(ptStopAtEnd) << 4 << -4 << false << 0 << 3;
    QTest::newRow("5 pixels off") << int(ptStopAtEnd) << 5 << 0 << false << -1 << 0;
    QTest::newRow("column on Stop At End") << int(ptStopAtEnd) << 2 << 3 << true << 1 << 2;
    QTest::newRow("column on Repeat") << int(ptRepeat) << 0 << 0 << true << -1 << 0;
    QTest::newRow("curve marker on Repeat") << int(ptRepeat) << 1 << 1 << false << 0 << 3;
}

void TestEventMarkers::markerHits()
{
    QFETCH(int, pathType);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, column);
    QFETCH(int, index);
    QFETCH(int, kind);
    TDocumentFixture f;
    TItemBase *item = AddTraveller(f);
    AddTimedEvent(item, 5);
    // On Repeat From Beginning a late event still lies in the column (its
    // marker is not shown there).
    TTimeActions *late = AddTimedEvent(item, 200);
    SetPathType(*item, pathType);
    f.Seek();
    item->LayoutMarkers();
    QCOMPARE(late->FMarkerSample, -1);
    const TTimeActions *target = item->FTimedEvents.At<TTimeActions>(column ? 1 : 0);
    qint32 hitKind = 0;
    QCOMPARE(MarkerAt(*item, target->FMarkerX + dx, target->FMarkerY + dy, hitKind), qint32(index));
    if (index >= 0)
        QCOMPARE(hitKind, qint32(kind));
}

void TestEventMarkers::lapFrameOf_data()
{
    QTest::addColumn<int>("dirType"); // FPathDirType
    QTest::addColumn<int>("loop");    // FPathLoop
    QTest::addColumn<int>("lapTenths"); // the lap in tenths of a frame
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("inLap");
    // 50 whole frames a lap, FLapFrames 51: the item is 30 frames into its
    // third lap at frame 130.
    QTest::newRow("Repeat, whole frames") << 0 << -1 << 500 << 130 << 30;
    QTest::newRow("Repeat, whole frames, the lap's start") << 0 << -1 << 500 << 100 << 0;
    // 50.5 frames a lap: two laps end at frame 101.
    QTest::newRow("Repeat, part frames") << 0 << -1 << 505 << 130 << 29;
    QTest::newRow("Repeat, part frames, a part frame in") << 0 << -1 << 505 << 51 << 0;
    QTest::newRow("Closed loop, whole frames") << 1 << 0 << 500 << 130 << 30;
    // Backward laps hold their events mirrored.
    QTest::newRow("Back and forth, backward lap") << 2 << 0 << 500 << 80 << 20;
    QTest::newRow("Back and forth, forward lap") << 2 << 0 << 500 << 130 << 30;
    QTest::newRow("Stop at end: the frame itself") << 0 << 0 << 500 << 130 << 130;
}

void TestEventMarkers::lapFrameOf()
{
    QFETCH(int, dirType);
    QFETCH(int, loop);
    QFETCH(int, lapTenths);
    QFETCH(int, frame);
    QFETCH(int, inLap);
    TItemBase item;
    item.FPathDirType = quint8(dirType);
    item.FPathLoop = loop;
    item.FStep = 10 * 256;
    item.FLapLength = lapTenths * 256;
    item.FLapFrames = item.FLapLength / item.FStep + 1;
    QCOMPARE(LapFrameOf(item, frame), qint32(inLap));
}

void TestEventMarkers::findEventAt_data()
{
    QTest::addColumn<int>("pathType");
    QTest::addColumn<int>("lapsLater");
    QTest::addColumn<bool>("found");
    QTest::newRow("Stop At End, the frame itself") << int(ptStopAtEnd) << 0 << true;
    QTest::newRow("Stop At End, one lap later") << int(ptStopAtEnd) << 1 << false;
    QTest::newRow("Repeat, one lap later") << int(ptRepeat) << 1 << true;
    QTest::newRow("Closed Loop, two laps later") << int(ptClosedLoop) << 2 << true;
    // The lap after runs backward: there the item stands at frame 6 only
    // 6 frames before the lap's end.
    QTest::newRow("Back And Forth, one lap later") << int(ptBackAndForth) << 1 << false;
    QTest::newRow("Back And Forth, two laps later") << int(ptBackAndForth) << 2 << true;
}

void TestEventMarkers::findEventAt()
{
    QFETCH(int, pathType);
    QFETCH(int, lapsLater);
    QFETCH(bool, found);
    TDocumentFixture f;
    TItemBase *item = AddStraightTraveller(f);
    SetPathType(*item, pathType);
    f.Seek();
    TTimeActions *event = AddTimedEvent(item, 6);
    // A lap of whole frames (the samples give a fraction more), one fewer
    // than FLapFrames counts.
    const qint32 lap = item->FLapLength / item->FStep;
    item->FLapLength = lap * item->FStep;
    QCOMPARE(item->FLapFrames, lap + 1);
    QVERIFY(lap > 6);
    QCOMPARE(FindEventAt(*item, 6 + lapsLater * lap), found ? event : nullptr);
    QCOMPARE(FindEventAt(*item, 7), nullptr);
    // Only the exact time counts: an event moved off the whole frame is not found.
    event->FTime += 1;
    QCOMPARE(FindEventAt(*item, 6), nullptr);
}

void TestEventMarkers::columnPressJumpsToTheEvent()
{
    TDocumentFixture f;
    TItemBase *item = AddBlock(f, 100, 50);
    item->FStartFrame = 4;
    TTimeActions *event = AddTimedEvent(item, 9);
    event->FTime += 0x8000; // half a frame: the whole frame counts
    const TMarkerDrag drag = DragMarker(*item, *event, ColumnMarkerKind, 0, 0);
    QVERIFY(drag.FrameChanged);
    QVERIFY(!drag.TimeChanged);
    QCOMPARE(drag.Frame, 13);
    QCOMPARE(event->FTime, 9 * 65536 + 0x8000);
}

void TestEventMarkers::dragNearTheMarkerJumps()
{
    TDocumentFixture f;
    TItemBase *item = AddTraveller(f);
    TTimeActions *event = AddTimedEvent(item, 8);
    item->LayoutMarkers();
    const QPoint marker(event->FMarkerX, event->FMarkerY);
    // Squared distance 9 is near enough; the event keeps its time.
    TMarkerDrag drag = DragMarker(*item, *event, CurveMarkerKind, marker.x() + 3, marker.y());
    QVERIFY(drag.FrameChanged);
    QCOMPARE(drag.Frame, 8);
    QCOMPARE(event->FTime, 8 * 65536);
    drag = DragMarker(*item, *event, CurveMarkerKind, marker.x() + 2, marker.y() + 2);
    QVERIFY(drag.FrameChanged);
    QCOMPARE(event->FTime, 8 * 65536);
}

void TestEventMarkers::dragMovesTheEventToTheNearestSample()
{
    TDocumentFixture f;
    TItemBase *item = AddTraveller(f);
    TTimeActions *event = AddTimedEvent(item, 2);
    item->LayoutMarkers();
    const qint32 target = item->FCurve[9];
    const TMarkerDrag drag = DragMarker(*item, *event, CurveMarkerKind, PointX(target) + 1, PointY(target) - 1);
    QCOMPARE(event->FMarkerSample, 9);
    QCOMPARE(QPoint(event->FMarkerX, event->FMarkerY), QPoint(PointX(target), PointY(target)));
    QCOMPARE(event->FMarkerDist, item->FCurveLengths[9]);
    // The first whole frame at which the item has reached the sample.
    const qint32 frames = (item->FCurveLengths[9] + 2559) / 2560;
    QCOMPARE(event->FTime, frames * 65536);
    QVERIFY(drag.TimeChanged);
    QCOMPARE(drag.Frame, frames);
    f.Doc->Playback().SeekTo(frames);
    QVERIFY(item->FCurveIndex >= 9);
    f.Doc->Playback().SeekTo(frames - 1);
    QVERIFY(item->FCurveIndex < 9);
}

void TestEventMarkers::dragSearchesTwentySamples_data()
{
    QTest::addColumn<int>("pathType");
    QTest::addColumn<int>("markerSample");
    QTest::addColumn<int>("mouseSample");
    QTest::addColumn<int>("expected");
    // Five segments: 61 samples.
    QTest::newRow("open path from its start") << int(ptStopAtEnd) << 2 << 40 << 19;
    QTest::newRow("open path around the marker") << int(ptStopAtEnd) << 30 << 45 << 39;
    QTest::newRow("open path behind the marker") << int(ptStopAtEnd) << 30 << 5 << 20;
    QTest::newRow("open path at its end") << int(ptStopAtEnd) << 55 << 60 << 60;
    QTest::newRow("closed loop wraps back") << int(ptClosedLoop) << 2 << 67 << 67;
    QTest::newRow("closed loop, beyond the window") << int(ptClosedLoop) << 2 << 64 << 65;
    QTest::newRow("closed loop wraps forward") << int(ptClosedLoop) << 68 << 3 << 3;
}

void TestEventMarkers::dragSearchesTwentySamples()
{
    QFETCH(int, pathType);
    QFETCH(int, markerSample);
    QFETCH(int, mouseSample);
    QFETCH(int, expected);
    TDocumentFixture f;
    TItemBase *item = AddBlock(f, 20, 60);
    // A zigzag whose samples never repeat a place.
    SetPath(item, {{20, 60}, {40, 20}, {60, 60}, {80, 100}, {100, 60}, {120, 20},
                   {140, 60}, {160, 100}, {180, 60}, {200, 20}, {220, 60}});
    SetPathType(*item, pathType);
    item->FPathSpeed = 4;
    f.Seek();
    TTimeActions *event = AddTimedEvent(item, 1);
    event->FMarkerSample = markerSample;
    const qint32 mouse = item->FCurve[mouseSample];
    DragMarker(*item, *event, CurveMarkerKind, PointX(mouse), PointY(mouse) + 1);
    QCOMPARE(event->FMarkerSample, expected);
}

void TestEventMarkers::dragToTheLastSampleRoundsDown()
{
    TDocumentFixture f;
    TItemBase *item = AddTraveller(f);
    TTimeActions *event = AddTimedEvent(item, 19);
    item->LayoutMarkers();
    const qsizetype last = item->FCurve.size() - 1;
    DragMarker(*item, *event, CurveMarkerKind, PointX(item->FCurve[last]) + 6, PointY(item->FCurve[last]) + 6);
    QCOMPARE(event->FMarkerSample, qint32(last));
    QCOMPARE(event->FTime, item->FPathLength / 2560 * 65536);
}

void TestEventMarkers::dragWithoutSpeedDoesNothing()
{
    TDocumentFixture f;
    TItemBase *item = AddTraveller(f);
    TTimeActions *event = AddTimedEvent(item, 3);
    item->LayoutMarkers();
    item->FPathSpeed = 0;
    item->FStep = 0;
    const QPoint marker(event->FMarkerX, event->FMarkerY);
    const TMarkerDrag drag = DragMarker(*item, *event, CurveMarkerKind, marker.x(), marker.y());
    QVERIFY(!drag.FrameChanged);
    DragMarker(*item, *event, CurveMarkerKind, PointX(item->FCurve[10]), PointY(item->FCurve[10]));
    QCOMPARE(event->FTime, 3 * 65536);
    QCOMPARE(QPoint(event->FMarkerX, event->FMarkerY), marker);
}

void TestEventMarkers::shiftEventTime_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("time");  // whole frames before
    QTest::addColumn<int>("frame"); // current frame before
    QTest::addColumn<int>("expectedTime");
    QTest::addColumn<int>("expectedFrame");
    QTest::addColumn<bool>("moved");
    // Stop At End: the item's timeline ends ExtraFrames (1000) after the lap.
    QTest::newRow("later") << int(skLater) << 3 << 5 << 5 << 8 << 8 << true;
    QTest::newRow("later up to the end") << int(skLater) << 7 << 1018 << 1018 << 1020 << 1020 << true;
    QTest::newRow("later at the end") << int(skLater) << 1 << 1020 << 1020 << 1020 << 1020 << false;
    QTest::newRow("earlier") << int(skEarlier) << 2 << 5 << 6 << 3 << 4 << true;
    QTest::newRow("earlier down to 0") << int(skEarlier) << 7 << 4 << 3 << 0 << 0 << true;
    QTest::newRow("earlier at 0") << int(skEarlier) << 1 << 0 << 0 << 0 << 0 << false;
    QTest::newRow("finished shifts nothing") << int(skFinished) << 1 << 5 << 5 << 5 << 5 << false;
    QTest::newRow("no frames") << int(skLater) << 0 << 5 << 5 << 5 << 5 << false;
}

void TestEventMarkers::shiftEventTime()
{
    QFETCH(int, kind);
    QFETCH(int, frames);
    QFETCH(int, time);
    QFETCH(int, frame);
    QFETCH(int, expectedTime);
    QFETCH(int, expectedFrame);
    QFETCH(bool, moved);
    TDocumentFixture f;
    TItemBase *item = AddStraightTraveller(f);
    QCOMPARE(ItemTimelineEnd(*item), 1020); // lap of 21 frames, last frame 20, + 1000
    TTimeActions *event = AddTimedEvent(item, time);
    bool didMove = !moved;
    QCOMPARE(ShiftEventTime(*item, *event, kind, frames, frame, &didMove), qint32(expectedFrame));
    QCOMPARE(event->FTime, expectedTime * 65536);
    QCOMPARE(didMove, moved);
}

QTEST_GUILESS_MAIN(TestEventMarkers)
#include "test_eventmarkers.moc"
