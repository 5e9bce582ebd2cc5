// An item on its path: lap quantities, positions for the four path types with
// pauses and offsets, the frame at which a sample is reached, the end of the
// item's timeline, and the commands that change a path.
#include <QtTest>

#include "document/itembase.h"
#include "document/timeactions.h"
#include "motion/motionpath.h"
#include "motion/pathcommands.h"
#include "base/pathmath.h"
#include "base/settings.h"
#include "support/pathpoints.h"

#include <memory>

Q_DECLARE_METATYPE(QList<qint32>)

namespace {

// Samples every 2 pixels from (0, 0) to (24, 0): 512 per sample, 6144 in all.
const QList<qint32> Straight = Points({{0, 0}, {12, 0}, {24, 0}});

// An item reset for a run from frame 0, as the playback reset leaves it.
std::unique_ptr<TItemBase> MakeItem(const QList<qint32> &points, int speed = 1, int dirType = 0, int loop = -1,
                                    int pause = 0)
{
    auto item = std::make_unique<TItemBase>();
    item->FPathPoints = points;
    item->FPathSpeed = speed;
    item->FPathDirType = static_cast<quint8>(dirType);
    item->FPathLoop = loop;
    item->FLapPause = pause;
    item->RebuildCurve();
    ResetPathMotion(*item);
    item->FActive = true;
    return item;
}

void AddEvent(TItemBase &item, int frame)
{
    auto *event = new TTimeActions(&item);
    event->FTime = frame << 16;
    item.FTimedEvents.Add(event);
}

} // namespace

class TestMotionPath : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lapQuantities_data();
    void lapQuantities();
    void positionAt_data();
    void positionAt();
    void playedFrameByFrameStandsWhereASeekPutsIt_data();
    void playedFrameByFrameStandsWhereASeekPutsIt();
    void positionWithOffset();
    void stopAtEndKeepsItsPlace();
    void waitsForItsStartFrame();
    void inactiveItemStays();
    void noMotion_data();
    void noMotion();
    void frameAtSample_data();
    void frameAtSample();
    void timelineEnd_data();
    void timelineEnd();

    void pathTypes_data();
    void pathTypes();
    void closingSegmentComesAndGoes();
    void addPoint();
    void removePoint_data();
    void removePoint();
    void straighten();
    void reverse();
    void trim_data();
    void trim();
    void removePath();
    void shiftPath();
    void speedScalesEvents_data();
    void speedScalesEvents();
    void speedText_data();
    void speedText();
    void createCaptionAndPreparation();
};

void TestMotionPath::init()
{
    Settings() = TSettings();
}

void TestMotionPath::lapQuantities_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("lapLength");
    QTest::addColumn<int>("lapFrames");
    QTest::addColumn<qint32>("eventLimit");
    QTest::newRow("endless") << 1 << -1 << 0 << 256 << 6144 << 25 << EndlessEventLimit;
    QTest::newRow("once") << 1 << 0 << 0 << 256 << 6144 << 25 << 25 * 65536;
    QTest::newRow("three laps with pause") << 1 << 2 << 4 << 256 << 7168 << 29 << (3 * 28 + 1) * 65536;
    QTest::newRow("speed 5") << 5 << 0 << 0 << 1280 << 6144 << 5 << 5 * 65536;
}

void TestMotionPath::lapQuantities()
{
    QFETCH(int, speed);
    QFETCH(int, loop);
    QFETCH(int, pause);
    QFETCH(int, step);
    QFETCH(int, lapLength);
    QFETCH(int, lapFrames);
    QFETCH(qint32, eventLimit);
    auto item = MakeItem(Straight, speed, 0, loop, pause);
    QCOMPARE(item->FPathLength, 6144);
    QCOMPARE(item->FStep, step);
    QCOMPARE(item->FLapLength, lapLength);
    QCOMPARE(item->FLapFrames, lapFrames);
    QCOMPARE(item->FEventLimit, eventLimit);
    QCOMPARE(item->FPosX, 0);
    QVERIFY(item->FForward);
}

void TestMotionPath::positionAt_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("type"); // path type 0 ... 3
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("lap");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("finished");

    QTest::newRow("repeat: start") << Straight << int(ptRepeat) << 0 << 0 << 0 << 0 << 0 << 0 << true << false;
    QTest::newRow("repeat: between samples") << Straight << int(ptRepeat) << 0 << 5 << 5 << 0 << 0 << 2 << true << false;
    QTest::newRow("repeat: last frame of lap") << Straight << int(ptRepeat) << 0 << 23 << 23 << 0 << 0 << 11 << true << false;
    QTest::newRow("repeat: restarts") << Straight << int(ptRepeat) << 0 << 24 << 0 << 0 << 1 << 0 << true << false;
    QTest::newRow("repeat: second lap") << Straight << int(ptRepeat) << 0 << 30 << 6 << 0 << 1 << 3 << true << false;
    QTest::newRow("repeat: end of path before pause") << Straight << int(ptRepeat) << 4 << 24 << 24 << 0 << 0 << 12 << true << false;
    QTest::newRow("repeat: in the pause") << Straight << int(ptRepeat) << 4 << 26 << 24 << 0 << 0 << 12 << true << false;
    QTest::newRow("repeat: after the pause") << Straight << int(ptRepeat) << 4 << 28 << 0 << 0 << 1 << 0 << true << false;

    QTest::newRow("stop: before the end") << Straight << int(ptStopAtEnd) << 0 << 23 << 23 << 0 << 0 << 11 << true << false;
    QTest::newRow("stop: lap 1 reached") << Straight << int(ptStopAtEnd) << 0 << 24 << 24 << 0 << 0 << 12 << true << true;
    QTest::newRow("stop: long after") << Straight << int(ptStopAtEnd) << 0 << 500 << 24 << 0 << 0 << 12 << true << true;
    QTest::newRow("stop: pause is not the end") << Straight << int(ptStopAtEnd) << 4 << 26 << 24 << 0 << 0 << 12 << true << false;
    QTest::newRow("stop: after the pause") << Straight << int(ptStopAtEnd) << 4 << 28 << 24 << 0 << 0 << 12 << true << true;

    QTest::newRow("back: forward lap") << Straight << int(ptBackAndForth) << 0 << 7 << 7 << 0 << 0 << 3 << true << false;
    QTest::newRow("back: turns at the end") << Straight << int(ptBackAndForth) << 0 << 24 << 24 << 0 << 1 << 12 << false << false;
    // From the last sample the item moves only once it reaches the one before.
    QTest::newRow("back: holds the last sample") << Straight << int(ptBackAndForth) << 0 << 25 << 24 << 0 << 1 << 12 << false << false;
    QTest::newRow("back: between samples") << Straight << int(ptBackAndForth) << 0 << 29 << 19 << 0 << 1 << 10 << false << false;
    QTest::newRow("back: on a sample") << Straight << int(ptBackAndForth) << 0 << 30 << 18 << 0 << 1 << 9 << false << false;
    QTest::newRow("back: near the start") << Straight << int(ptBackAndForth) << 0 << 47 << 1 << 0 << 1 << 1 << false << false;
    QTest::newRow("back: lap boundary shows sample 0") << Straight << int(ptBackAndForth) << 0 << 48 << 0 << 0 << 2 << 0 << true << false;
    QTest::newRow("back: pause shows sample 0") << Straight << int(ptBackAndForth) << 4 << 53 << 0 << 0 << 1 << 0 << false << false;
    QTest::newRow("back: forward pause at the end") << Straight << int(ptBackAndForth) << 4 << 26 << 24 << 0 << 0 << 12 << true << false;

    // SetPathType closes the straight path: out to (24, 0) and back, 48 frames.
    // The way back samples 24 22 20 18 15 14 12 9 7 ... (truncation toward zero
    // of weights that sum to a hair below 1), so frame 40 lies past sample 19 (9).
    QTest::newRow("closed: out") << Straight << int(ptClosedLoop) << 0 << 10 << 10 << 0 << 0 << 5 << true << false;
    QTest::newRow("closed: back") << Straight << int(ptClosedLoop) << 0 << 40 << 8 << 0 << 0 << 19 << true << false;
    QTest::newRow("closed: pause shows sample 0") << Straight << int(ptClosedLoop) << 4 << 49 << 0 << 0 << 0 << 0 << true << false;
    QTest::newRow("closed: next lap") << Straight << int(ptClosedLoop) << 4 << 54 << 2 << 0 << 1 << 1 << true << false;

    // Samples every (2, 1), 572 apart; a step of 256 lands between them.
    const QList<qint32> diagonal = Points({{0, 0}, {12, 6}, {24, 12}});
    QTest::newRow("diagonal: inside a step") << diagonal << int(ptRepeat) << 0 << 3 << 2 << 1 << 0 << 1 << true << false;
    QTest::newRow("diagonal: next pixel") << diagonal << int(ptRepeat) << 0 << 4 << 3 << 1 << 0 << 1 << true << false;
}

void TestMotionPath::positionAt()
{
    QFETCH(QList<qint32>, points);
    QFETCH(int, type);
    QFETCH(int, pause);
    QFETCH(int, frame);
    auto item = MakeItem(points, 1, 0, -1, pause);
    QVERIFY(SetPathType(*item, type));
    ResetPathMotion(*item);
    PositionAt(*item, frame);
    QTEST(int(item->FPosX), "x");
    QTEST(int(item->FPosY), "y");
    QTEST(int(item->FLap), "lap");
    QTEST(int(item->FCurveIndex), "index");
    QTEST(item->FForward, "forward");
    QTEST(item->FFinished, "finished");
}

void TestMotionPath::playedFrameByFrameStandsWhereASeekPutsIt_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("pause");
    // Speeds from less than a sample a frame to many samples a frame, on a
    // winding path with samples of unequal lengths.
    for (int type : {int(ptClosedLoop), int(ptRepeat), int(ptStopAtEnd), int(ptBackAndForth)})
        for (int speed : {1, 3, 9, 40})
            QTest::addRow("type %d, speed %d", type, speed) << type << speed << (speed == 3 ? 5 : 0);
}

// The place of a frame does not depend on the frame placed before it: a
// playback that steps through every frame and a seek straight to the frame
// agree in position, sample, lap and direction.
void TestMotionPath::playedFrameByFrameStandsWhereASeekPutsIt()
{
    QFETCH(int, type);
    QFETCH(int, speed);
    QFETCH(int, pause);
    const QList<qint32> winding = Points({{0, 0}, {30, 60}, {45, 5}, {50, 0}, {90, 40}, {100, 100}, {60, 120}});
    auto played = MakeItem(winding, speed, 0, -1, pause);
    QVERIFY(SetPathType(*played, type));
    ResetPathMotion(*played);
    const qint32 frames = 3 * played->FLapFrames + 7;
    for (qint32 frame = 0; frame <= frames; ++frame) {
        PositionAt(*played, frame);
        auto sought = MakeItem(winding, speed, 0, -1, pause);
        QVERIFY(SetPathType(*sought, type));
        ResetPathMotion(*sought);
        PositionAt(*sought, frame);
        const QString where = QStringLiteral("frame %1").arg(frame);
        QVERIFY2(played->FPosX == sought->FPosX && played->FPosY == sought->FPosY, qPrintable(where));
        QVERIFY2(played->FCurveIndex == sought->FCurveIndex, qPrintable(where));
        QVERIFY2(played->FLap == sought->FLap && played->FForward == sought->FForward, qPrintable(where));
    }
}

void TestMotionPath::positionWithOffset()
{
    auto item = MakeItem(Straight, 1, 0, 0);
    item->FOffsetX = 100;
    item->FOffsetY = -50;
    PositionAt(*item, 5);
    QCOMPARE(item->FPosX, 105);
    QCOMPARE(item->FPosY, -50);
    PositionAt(*item, 24); // finishes at the last sample plus the offset
    QVERIFY(item->FFinished);
    QCOMPARE(item->FPosX, 124);
    QCOMPARE(item->FPosY, -50);
    PositionAt(*item, 30); // a finished item is not offset again
    QCOMPARE(item->FPosX, 124);
    QCOMPARE(item->FPosY, -50);
}

void TestMotionPath::stopAtEndKeepsItsPlace()
{
    auto item = MakeItem(Straight, 1, 0, 0);
    PositionAt(*item, 30);
    QVERIFY(item->FFinished);
    QCOMPARE(item->FPosX, 24);
    // Seeking back does not move a finished item until the next reset.
    PositionAt(*item, 3);
    QCOMPARE(item->FPosX, 24);
    ResetPathMotion(*item);
    item->FFinished = false;
    PositionAt(*item, 3);
    QCOMPARE(item->FPosX, 3);
}

void TestMotionPath::waitsForItsStartFrame()
{
    auto item = MakeItem(Straight);
    item->FStartFrame = 10;
    PositionAt(*item, 5);
    QCOMPARE(item->FPosX, 0);
    PositionAt(*item, 15);
    QCOMPARE(item->FPosX, 5);
    QCOMPARE(FrameAtSample(*item, 15, 3), 16);
}

void TestMotionPath::inactiveItemStays()
{
    auto item = MakeItem(Straight);
    item->FActive = false;
    PositionAt(*item, 10);
    QCOMPARE(item->FPosX, 0);
    QCOMPARE(item->FCurveIndex, 0);
}

void TestMotionPath::noMotion_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("pause");
    QTest::newRow("single point") << Points({{30, 40}}) << 5 << 0;
    QTest::newRow("two points") << Points({{30, 40}, {90, 40}}) << 5 << 0;
    QTest::newRow("speed 0 from a card") << Points({{30, 40}, {60, 10}, {90, 40}}) << 0 << 3;
    QTest::newRow("negative speed") << Points({{30, 40}, {60, 10}, {90, 40}}) << -4 << 0;
    // (9, -9) samples exactly at every t, so the curve has no length at all.
    QTest::newRow("lap length 0") << Points({{9, -9}, {9, -9}, {9, -9}}) << 5 << 0;
}

void TestMotionPath::noMotion()
{
    QFETCH(QList<qint32>, points);
    QFETCH(int, speed);
    QFETCH(int, pause);
    for (int type = 0; type < PathTypeCount; ++type) {
        auto item = MakeItem(points, speed, 0, -1, pause);
        item->FPathDirType = type == ptBackAndForth ? 2 : 0;
        item->FPathLoop = type == ptStopAtEnd ? 0 : -1;
        ResetPathMotion(*item);
        QVERIFY(!HasMotion(*item));
        QCOMPARE(item->FLapFrames, 0);
        QCOMPARE(item->FEventLimit, 0);
        QCOMPARE(item->FLapLength, item->FPathLength + pause * item->FStep);
        for (int frame : {0, 1, 7, 1000}) {
            PositionAt(*item, frame);
            QCOMPARE(item->FPosX, PointX(points[0]));
            QCOMPARE(item->FPosY, PointY(points[0]));
            QVERIFY(!item->FFinished);
            QCOMPARE(FrameAtSample(*item, frame, 6), frame);
        }
        QCOMPARE(ItemTimelineEnd(*item), Settings().ExtraFrames);
    }
}

void TestMotionPath::frameAtSample_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("dirType");
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("positionFrame"); // where the item is (its lap and direction)
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("frame");
    QTest::newRow("first lap") << 1 << 0 << -1 << 0 << 3 << 6;
    QTest::newRow("rounds up") << 3 << 0 << -1 << 0 << 1 << 1;
    QTest::newRow("rounds up to the frame past it") << 3 << 0 << -1 << 0 << 3 << 2;
    QTest::newRow("last sample") << 3 << 0 << -1 << 0 << 12 << 8;
    QTest::newRow("second lap") << 1 << 0 << -1 << 30 << 3 << 30;
    QTest::newRow("second lap, last sample") << 1 << 0 << -1 << 30 << 12 << 48;
    // Repeated laps that stop: only the last sample counts the lap.
    QTest::newRow("three laps, inner sample") << 1 << 0 << 2 << 30 << 3 << 6;
    QTest::newRow("three laps, last sample") << 1 << 0 << 2 << 30 << 12 << 48;
    QTest::newRow("backward lap ahead") << 1 << 2 << -1 << 30 << 6 << 36;
    QTest::newRow("backward lap behind") << 1 << 2 << -1 << 30 << 12 << 24;
    QTest::newRow("beyond the curve") << 1 << 0 << -1 << 0 << 18 << 24;
}

void TestMotionPath::frameAtSample()
{
    QFETCH(int, speed);
    QFETCH(int, dirType);
    QFETCH(int, loop);
    QFETCH(int, positionFrame);
    QFETCH(int, sample);
    auto item = MakeItem(Straight, speed, dirType, loop);
    PositionAt(*item, positionFrame);
    const qint32 frame = FrameAtSample(*item, positionFrame, sample);
    QTEST(int(frame), "frame");
    QCOMPARE(JumpHereFrame(*item, positionFrame, 2), FrameAtSample(*item, positionFrame, 12));
}

void TestMotionPath::timelineEnd_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("dirType");
    QTest::addColumn<int>("loop");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<int>("startFrame");
    QTest::addColumn<int>("end");
    const QList<qint32> point = Points({{5, 5}});
    QTest::newRow("no path") << point << 0 << -1 << QList<int>() << 0 << 1000;
    QTest::newRow("no path, started later") << point << 0 << -1 << QList<int>() << 7 << 1007;
    // "Repeat From Beginning" reaches the last event even without a path.
    QTest::newRow("no path, late event") << point << 0 << -1 << QList<int>{5000} << 7 << 5007;
    QTest::newRow("no path, stop at end") << point << 0 << 0 << QList<int>{5000} << 0 << 1000;
    QTest::newRow("repeat") << Straight << 0 << -1 << QList<int>() << 0 << 24;
    QTest::newRow("repeat, early event") << Straight << 0 << -1 << QList<int>{3, 10} << 0 << 24;
    QTest::newRow("repeat, late event") << Straight << 0 << -1 << QList<int>{3, 40} << 0 << 40;
    QTest::newRow("stop at end") << Straight << 0 << 0 << QList<int>{3, 40} << 0 << 1024;
    QTest::newRow("back and forth") << Straight << 2 << -1 << QList<int>{40} << 0 << 24;
    QTest::newRow("closed, started later") << Straight << 1 << -1 << QList<int>() << 7 << 31;
    QTest::newRow("unknown direction type") << Straight << 3 << -1 << QList<int>() << 0 << 1024;
}

void TestMotionPath::timelineEnd()
{
    QFETCH(QList<qint32>, points);
    QFETCH(int, dirType);
    QFETCH(int, loop);
    QFETCH(QList<int>, events);
    QFETCH(int, startFrame);
    auto item = MakeItem(points, 1, dirType, loop);
    item->FStartFrame = startFrame;
    for (int frame : events)
        AddEvent(*item, frame);
    QTEST(int(ItemTimelineEnd(*item)), "end");
}

void TestMotionPath::pathTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("dirType");
    QTest::addColumn<int>("loop");
    QTest::newRow("0") << 0 << "Closed Loop" << 1 << -1;
    QTest::newRow("1") << 1 << "Repeat From Beginning" << 0 << -1;
    QTest::newRow("2") << 2 << "Stop At End" << 0 << 0;
    QTest::newRow("3") << 3 << "Back And Forth" << 2 << -1;
}

void TestMotionPath::pathTypes()
{
    QFETCH(int, type);
    QFETCH(int, dirType);
    QFETCH(int, loop);
    QTEST(PathTypeCaption(type), "caption");
    auto item = MakeItem(Straight, 1, 2, 5);
    item->FFinished = true;
    QVERIFY(SetPathType(*item, type));
    QCOMPARE(int(item->FPathDirType), dirType);
    QCOMPARE(item->FPathLoop, loop);
    QVERIFY(!item->FFinished);
    QCOMPARE(PathTypeOf(*item), type);
    // The next new path takes the same type.
    QCOMPARE(Settings().PathDirType, dirType);
    QCOMPARE(Settings().PathLoop, loop);
    QVERIFY(!SetPathType(*item, 4));
    QCOMPARE(int(item->FPathDirType), dirType);
}

void TestMotionPath::closingSegmentComesAndGoes()
{
    auto item = MakeItem(Straight);
    SetDirType(*item, 1);
    QCOMPARE(item->FPathPoints, Points({{0, 0}, {12, 0}, {24, 0}, {12, 0}, {0, 0}}));
    QVERIFY(item->FPathClosed);
    QCOMPARE(item->FOpenEndX, 24);
    QCOMPARE(item->FOpenEndY, 0);
    QCOMPARE(item->FCurve.size(), 25);
    QCOMPARE(item->FPathLength, 2 * 6144);
    SetDirType(*item, 1); // already closed: only the curve again
    QCOMPARE(item->FPathPoints.size(), 5);
    SetDirType(*item, 2);
    QCOMPARE(item->FPathPoints, Straight);
    QVERIFY(!item->FPathClosed);
    QCOMPARE(item->FCurve.size(), 13);

    // A loop drawn closed has no appended segment to take away.
    auto drawn = MakeItem(Points({{0, 0}, {20, 30}, {40, 0}, {20, -30}, {0, 0}}), 1, 1);
    SetDirType(*drawn, 0);
    QCOMPARE(drawn->FPathPoints.size(), 5);
    QCOMPARE(int(drawn->FPathDirType), 0);
}

void TestMotionPath::addPoint()
{
    auto item = MakeItem(Points({{0, 0}, {20, 40}, {40, 0}}));
    QVERIFY(!CanAddPoint(*item, 0));
    QVERIFY(!CanAddPoint(*item, 2));
    QVERIFY(CanAddPoint(*item, 1));
    QVERIFY(AddPoint(*item, 1));
    // The curve's middle (20, 20) becomes an anchor with controls halfway along
    // the chords to the old anchors.
    QCOMPARE(item->FPathPoints, Points({{0, 0}, {10, 10}, {20, 20}, {30, 10}, {40, 0}}));
    QCOMPARE(item->FCurve.size(), 25);
    QCOMPARE(item->FCurve[12], PackPoint(20, 20));
    QVERIFY(!AddPoint(*item, 5));
}

void TestMotionPath::removePoint_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<qint32>>("after");
    QTest::addColumn<bool>("deleteItem");
    QTest::addColumn<int>("selected");
    const QList<qint32> two = Points({{0, 0}, {10, 20}, {20, 0}, {30, 30}, {40, 0}});
    QTest::newRow("control straightens") << two << 3 << Points({{0, 0}, {10, 20}, {20, 0}, {30, 0}, {40, 0}}) << false << 3;
    QTest::newRow("inner anchor joins") << two << 2 << Points({{0, 0}, {30, 30}, {40, 0}}) << false << 1;
    QTest::newRow("first anchor") << two << 0 << Points({{20, 0}, {30, 30}, {40, 0}}) << false << 0;
    QTest::newRow("last anchor") << two << 4 << Points({{0, 0}, {10, 20}, {20, 0}}) << false << 3 - 1;
    QTest::newRow("end of one segment") << Points({{0, 0}, {5, 5}, {9, 0}}) << 2 << Points({{0, 0}}) << false << 0;
    QTest::newRow("only point") << Points({{7, 7}}) << 0 << Points({{7, 7}}) << true << 0;
    // Two points with no segment: one stays, the item keeps a position.
    QTest::newRow("two points") << Points({{7, 7}, {9, 9}}) << 0 << Points({{9, 9}}) << false << 0;
}

void TestMotionPath::removePoint()
{
    QFETCH(QList<qint32>, points);
    QFETCH(int, index);
    QFETCH(QList<qint32>, after);
    auto item = MakeItem(points);
    const TRemovePointResult result = RemovePoint(*item, index);
    QCOMPARE(item->FPathPoints, after);
    QTEST(result.DeleteItem, "deleteItem");
    QCOMPARE(result.Changed, !result.DeleteItem);
    QTEST(int(result.SelectedIndex), "selected");
    QCOMPARE(item->FCurve, SampleCurve(after));
    QCOMPARE(item->FCurveLengths, CurveLengths(item->FCurve));
}

void TestMotionPath::straighten()
{
    auto item = MakeItem(Points({{0, 0}, {10, 50}, {20, 0}, {30, -50}, {41, 3}}));
    QVERIFY(CanStraighten(*item));
    StraightenPath(*item);
    QCOMPARE(item->FPathPoints, Points({{0, 0}, {20, 1}, {41, 3}}));
    QCOMPARE(item->FCurve.size(), 13);
    auto loop = MakeItem(Points({{0, 0}, {10, 50}, {0, 0}}));
    QVERIFY(!CanStraighten(*loop));
    auto single = MakeItem(Points({{3, 3}}));
    QVERIFY(!CanStraighten(*single));
}

void TestMotionPath::reverse()
{
    const QList<qint32> points = Points({{0, 0}, {10, 50}, {20, 0}, {30, -50}, {41, 3}});
    auto item = MakeItem(points);
    const QList<qint32> curve = item->FCurve;
    const qint32 length = item->FPathLength;
    ReversePath(*item);
    QCOMPARE(item->FPathPoints, QList<qint32>(points.rbegin(), points.rend()));
    QCOMPARE(item->FCurve, QList<qint32>(curve.rbegin(), curve.rend()));
    QCOMPARE(item->FPathLength, length);
    QCOMPARE(item->FCurveLengths, CurveLengths(item->FCurve));
    // An even number of points (a trailing anchor from a file) is reversed whole too.
    auto even = MakeItem(Points({{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    ReversePath(*even);
    QCOMPARE(even->FPathPoints, Points({{4, 4}, {3, 3}, {2, 2}, {1, 1}}));
}

void TestMotionPath::trim_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<QList<qint32>>("after");
    const QList<qint32> base = Points({{0, 0}, {12, 0}, {24, 0}, {24, 12}, {24, 24}});
    // Frame 5 is at (5, 0), index 2: point 0 is the anchor at or before it.
    QTest::newRow("first half of a segment") << 5 << Points({{5, 0}});
    // Index 6 / 6 = 1, a control: the position is appended after it.
    QTest::newRow("second half of a segment") << 15 << Points({{0, 0}, {12, 0}, {15, 0}});
    // Index 12 / 6 = 2, an anchor: the position replaces it.
    QTest::newRow("on the second segment") << 27 << Points({{0, 0}, {12, 0}, {24, 3}});
}

void TestMotionPath::trim()
{
    QFETCH(int, frame);
    QFETCH(QList<qint32>, after);
    auto item = MakeItem(Points({{0, 0}, {12, 0}, {24, 0}, {24, 12}, {24, 24}}));
    PositionAt(*item, frame);
    TrimPath(*item);
    QCOMPARE(item->FPathPoints, after);
    QCOMPARE(item->FCurve, SampleCurve(after));
    QCOMPARE(item->FPathLength, CurveLengths(item->FCurve).value(item->FCurve.size() - 1, 0));
}

void TestMotionPath::removePath()
{
    auto item = MakeItem(Straight);
    PositionAt(*item, 7);
    RemovePath(*item);
    QCOMPARE(item->FPathPoints, Points({{7, 0}}));
    QVERIFY(item->FCurve.isEmpty());
    QVERIFY(item->FCurveLengths.isEmpty());
    QCOMPARE(item->FPathLength, 0);
}

void TestMotionPath::shiftPath()
{
    auto item = MakeItem(Straight);
    QList<qint32> shifted;
    for (qint32 sample : item->FCurve)
        shifted.append(OffsetPoint(sample, 5, -3));
    const QList<qint32> lengths = item->FCurveLengths;
    ShiftPath(*item, 5, -3);
    QCOMPARE(item->FPathPoints, Points({{5, -3}, {17, -3}, {29, -3}}));
    // The samples move with the points; they are not sampled again.
    QCOMPARE(item->FCurve, shifted);
    QCOMPARE(item->FCurveLengths, lengths);
    auto two = MakeItem(Points({{1, 1}, {9, 9}}));
    ShiftPath(*two, 5, 5); // no samples: only the item's own point moves
    QCOMPARE(two->FPathPoints, Points({{6, 6}, {9, 9}}));
    SetPathPoint(*two, 1, -4, 8);
    QCOMPARE(two->FPathPoints[1], PackPoint(-4, 8));
    SetPathPoint(*two, 2, 0, 0);
    QCOMPARE(two->FPathPoints.size(), 2);
}

void TestMotionPath::speedScalesEvents_data()
{
    QTest::addColumn<int>("oldSpeed");
    QTest::addColumn<int>("newSpeed");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QList<int>>("scaled");
    QTest::newRow("10 to 20 halves, truncated") << 10 << 20 << QList<int>{65536 * 3 + 1, 100, 7} << QList<int>{98304, 50, 3};
    QTest::newRow("20 to 10 doubles") << 20 << 10 << QList<int>{65536, 3} << QList<int>{131072, 6};
    QTest::newRow("3 to 7") << 3 << 7 << QList<int>{65536 * 7} << QList<int>{65536 * 3};
    QTest::newRow("99 to 1 stays in range") << 99 << 1 << QList<int>{65536 * 400} << QList<int>{2147483647};
    QTest::newRow("from speed 0 keeps times") << 0 << 5 << QList<int>{65536 * 4} << QList<int>{65536 * 4};
    QTest::newRow("to speed 0 keeps times") << 5 << 0 << QList<int>{65536 * 4} << QList<int>{65536 * 4};
}

void TestMotionPath::speedScalesEvents()
{
    QFETCH(int, oldSpeed);
    QFETCH(int, newSpeed);
    QFETCH(QList<int>, times);
    QFETCH(QList<int>, scaled);
    auto item = MakeItem(Straight, oldSpeed);
    for (int t : times) {
        auto *event = new TTimeActions(item.get());
        event->FTime = t;
        item->FTimedEvents.Add(event);
    }
    SetSpeed(*item, newSpeed);
    QCOMPARE(item->FPathSpeed, newSpeed);
    QCOMPARE(item->FStep, newSpeed * 256);
    QCOMPARE(Settings().PathSpeed, newSpeed);
    QList<int> got;
    for (qsizetype i = 0; i < item->FTimedEvents.Count(); ++i)
        got.append(item->FTimedEvents.At<TTimeActions>(i)->FTime);
    QCOMPARE(got, scaled);
}

void TestMotionPath::speedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("speed");
    QTest::newRow("number") << "12" << 12;
    QTest::newRow("blanks") << " 7 " << 7;
    QTest::newRow("not a number") << "abc" << 5;
    QTest::newRow("empty") << "" << 5;
    QTest::newRow("too fast") << "150" << 99;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("negative") << "-3" << 1;
    QTest::newRow("beyond 32 bits") << "99999999999" << 5;
}

void TestMotionPath::speedText()
{
    QFETCH(QString, text);
    QTEST(int(ParseSpeedText(text)), "speed");
}

void TestMotionPath::createCaptionAndPreparation()
{
    Settings().PathDirType = 2;
    Settings().PathLoop = -1;
    auto single = MakeItem(Points({{3, 3}}), 1, 0, 0);
    QCOMPARE(CreatePathCaption(*single), QStringLiteral("&Create Motion Path"));
    PrepareCreatePath(*single);
    QCOMPARE(int(single->FPathDirType), 2);
    QCOMPARE(single->FPathLoop, -1);
    auto path = MakeItem(Straight, 1, 0, 0);
    QCOMPARE(CreatePathCaption(*path), QStringLiteral("&Continue Motion Path"));
    PrepareCreatePath(*path); // a path being continued keeps its type
    QCOMPARE(int(path->FPathDirType), 0);
    QCOMPARE(path->FPathLoop, 0);
}

QTEST_GUILESS_MAIN(TestMotionPath)
#include "test_motionpath.moc"
