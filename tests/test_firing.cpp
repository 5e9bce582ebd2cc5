// The rule by which an item's timed events fire, while playing frame by frame
// and in the silent replay of a seek: items without a path, endless paths,
// back and forth, paths that end, the event limit and the frame-0 event; and
// how events and user events hand their time to their actions.
#include <QtTest>

#include "document/actionbase.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/timeactions.h"
#include "motion/firing.h"
#include "motion/motionpath.h"
#include "base/pathmath.h"
#include "motion/resetmotion.h"

#include <memory>

namespace {

// What the recording actions saw: "frame@time" while playing, "time" in a seek.
QStringList Fired;
qint32 StageFrame = 0;

QString Frames(qint64 time)
{
    return QString::number(time / 65536.0);
}

class TRecordAction : public TActionBase
{
public:
    using TActionBase::TActionBase;
    void PlayAction(qint32 time, bool playing) override
    {
        Fired.append(playing ? QString::number(StageFrame) + QLatin1Char('@') + Frames(time) : Frames(time));
    }
};

enum TPath { NoPath, Repeat, BackAndForth, StopAtEnd, ClosedStill };

// 100 pixels straight to the right at 10 pixels a frame: a lap of exactly 10
// frames (11 lap frames with the end).
std::unique_ptr<TItemBase> MakeItem(TPath path, const QList<double> &eventFrames)
{
    auto item = std::make_unique<TItemBase>();
    item->FPathPoints = {PackPoint(0, 0)};
    item->FPathSpeed = 10;
    item->FPathLoop = -1;
    if (path != NoPath) {
        item->FPathPoints = {PackPoint(0, 0), PackPoint(50, 0), PackPoint(100, 0)};
        item->FPathDirType = path == BackAndForth ? 2 : 0;
        item->FPathLoop = path == StopAtEnd ? 0 : -1;
        if (path == ClosedStill)
            item->FPathSpeed = 0; // a path it never travels
        item->RebuildCurve();
    }
    for (double frame : eventFrames) {
        auto *event = new TTimeActions(item.get());
        event->FTime = qRound(frame * 65536);
        item->FTimedEvents.Add(event);
        auto *action = new TRecordAction(item.get());
        event->FActions.Add(action);
        action->Bind(&event->FActions, false);
    }
    return item;
}

// Playback from frame 0 as the engine runs it: the start, then one tick per frame.
QStringList Play(TItemBase &item, int lastFrame)
{
    Fired.clear();
    ResetMotion(item, true, nullptr);
    StageFrame = 0;
    PositionAt(item, 0);
    FireTimedEvents(item, 0, true);
    for (StageFrame = 1; StageFrame <= lastFrame; ++StageFrame) {
        FireTimedEvents(item, StageFrame, true);
        PositionAt(item, StageFrame);
    }
    return Fired;
}

QStringList Seek(TItemBase &item, int frame)
{
    Fired.clear();
    ResetMotion(item, false, nullptr);
    PositionAt(item, frame);
    FireTimedEvents(item, frame, false);
    return Fired;
}

} // namespace

Q_DECLARE_METATYPE(TPath)

class TestFiring : public QObject
{
    Q_OBJECT

private slots:
    void playing_data()
    {
        QTest::addColumn<TPath>("path");
        QTest::addColumn<QList<double>>("events");
        QTest::addColumn<int>("lastFrame");
        QTest::addColumn<QString>("fired"); // frame@time, time in frames

        // The frame-0 event fires as playback starts and not again at frame 1.
        QTest::newRow("no path") << NoPath << QList<double>{0, 2, 5} << 6 << "0@0 2@2 5@5";
        QTest::newRow("no path, fraction") << NoPath << QList<double>{2.5} << 4 << "3@2.5";
        // Every lap again, at the stage time of that lap; a lap's time 0 fires
        // on the frame the lap begins.
        QTest::newRow("endless repeat") << Repeat << QList<double>{0, 3} << 23 << "0@0 3@3 10@10 13@13 20@20 23@23";
        // The backward lap meets the event at lap time 10 - 2.
        QTest::newRow("back and forth") << BackAndForth << QList<double>{2} << 25 << "2@2 18@18 22@22";
        // The turning points fire once a turn, on the frame of the turn; the
        // frames next to a turn once each way.
        QTest::newRow("back and forth, at the turns") << BackAndForth << QList<double>{0, 9, 10} << 31
                                                      << "0@0 9@9 10@10 11@11 20@20 29@29 30@30 31@31";
        // An event placed beyond the lap fires at the end of each forward lap
        // at its forward time; the backward lap never meets it.
        QTest::newRow("back and forth, beyond the lap") << BackAndForth << QList<double>{2, 25} << 31
                                                        << "2@2 10@25 18@18 22@22 30@45";
        // On the path in its only lap, at its end, and after it by plain time.
        QTest::newRow("stop at end") << StopAtEnd << QList<double>{3, 10, 15} << 20 << "3@3 10@10 15@15";
        QTest::newRow("speed 0") << ClosedStill << QList<double>{0, 2} << 3 << "0@0 2@2";
    }

    void playing()
    {
        QFETCH(TPath, path);
        QFETCH(QList<double>, events);
        QFETCH(int, lastFrame);
        QFETCH(QString, fired);
        auto item = MakeItem(path, events);
        QCOMPARE(Play(*item, lastFrame).join(QLatin1Char(' ')), fired);
    }

    void seeking_data()
    {
        QTest::addColumn<TPath>("path");
        QTest::addColumn<QList<double>>("events");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("fired"); // stage times in frames, in firing order

        QTest::newRow("no path, before an event") << NoPath << QList<double>{0, 2, 5} << 4 << "0 2";
        QTest::newRow("no path, at an event") << NoPath << QList<double>{0, 2, 5} << 5 << "0 2 5";
        // Completed laps are replayed at their own stage times.
        QTest::newRow("endless repeat") << Repeat << QList<double>{0, 3} << 23 << "0 3 10 13 20 23";
        QTest::newRow("endless repeat, lap start") << Repeat << QList<double>{0, 3} << 20 << "0 3 10 13 20";
        QTest::newRow("back and forth, forward lap") << BackAndForth << QList<double>{2} << 25 << "2 18 22";
        QTest::newRow("back and forth, before the event") << BackAndForth << QList<double>{2} << 15 << "2";
        QTest::newRow("back and forth, at the event") << BackAndForth << QList<double>{2} << 18 << "2 18";
        QTest::newRow("back and forth, turn points once") << BackAndForth << QList<double>{0, 10} << 30 << "0 10 20 30";
        QTest::newRow("back and forth, beyond the lap") << BackAndForth << QList<double>{2, 25} << 30 << "2 25 18 22 45";
        // A path that ends has one lap; what lies after it fires by plain time.
        QTest::newRow("stop at end, on the path") << StopAtEnd << QList<double>{3, 10, 15} << 9 << "3";
        QTest::newRow("stop at end, at the end") << StopAtEnd << QList<double>{3, 10, 15} << 10 << "3 10";
        QTest::newRow("stop at end, later") << StopAtEnd << QList<double>{3, 10, 15} << 40 << "3 10 15";
        QTest::newRow("speed 0") << ClosedStill << QList<double>{2, 7} << 5 << "2";
    }

    void seeking()
    {
        QFETCH(TPath, path);
        QFETCH(QList<double>, events);
        QFETCH(int, frame);
        QFETCH(QString, fired);
        auto item = MakeItem(path, events);
        QCOMPARE(Seek(*item, frame).join(QLatin1Char(' ')), fired);
    }

    // Playing and seeking agree on what has fired by a frame, and at which times.
    void seekMatchesPlay_data()
    {
        QTest::addColumn<TPath>("path");
        QTest::addColumn<int>("speed"); // pixels a frame on the 100-pixel path
        QTest::newRow("no path") << NoPath << 10;
        QTest::newRow("stop at end") << StopAtEnd << 10;
        QTest::newRow("endless repeat") << Repeat << 10;
        QTest::newRow("back and forth") << BackAndForth << 10;
        // Laps of 12.5 frames: a lap does not begin on a whole frame.
        QTest::newRow("stop at end, lap of 12.5 frames") << StopAtEnd << 8;
        QTest::newRow("endless repeat, lap of 12.5 frames") << Repeat << 8;
        QTest::newRow("back and forth, lap of 12.5 frames") << BackAndForth << 8;
        // More than one lap a frame.
        QTest::newRow("endless repeat, laps shorter than a frame") << Repeat << 150;
    }

    void seekMatchesPlay()
    {
        QFETCH(TPath, path);
        QFETCH(int, speed);
        const QList<double> events{0, 4, 10, 10.5, 11, 12, 12.25, 30};
        for (int frame = 0; frame <= 35; ++frame) {
            auto played = MakeItem(path, events);
            played->FPathSpeed = speed;
            QStringList times;
            for (const QString &fire : Play(*played, frame))
                times.append(fire.section(QLatin1Char('@'), 1));
            auto sought = MakeItem(path, events);
            sought->FPathSpeed = speed;
            QCOMPARE(Seek(*sought, frame), times);
        }
    }

    void eventLimit_data()
    {
        QTest::addColumn<TPath>("path");
        QTest::addColumn<qint32>("limit");
        QTest::newRow("no path") << NoPath << 0;
        QTest::newRow("endless") << Repeat << EndlessEventLimit;
        QTest::newRow("stop at end") << StopAtEnd << 11 * 65536;
    }

    void eventLimit()
    {
        QFETCH(TPath, path);
        QFETCH(qint32, limit);
        auto item = MakeItem(path, {});
        ResetMotion(*item, true, nullptr);
        QCOMPARE(item->FEventLimit, limit);
    }

    void inactiveOrNotYetStartedFiresNothing()
    {
        auto item = MakeItem(NoPath, {0, 1});
        ResetMotion(*item, true, nullptr);
        item->FActive = false;
        Fired.clear();
        FireTimedEvents(*item, 1, false);
        QVERIFY(Fired.isEmpty());

        item->FActive = true;
        item->FStartFrame = 5; // brought in at frame 5
        FireTimedEvents(*item, 4, false);
        QVERIFY(Fired.isEmpty());
        FireTimedEvents(*item, 6, false);
        QCOMPARE(Fired, (QStringList{"5", "6"})); // on the stage timeline
    }

    // An item that an action brings in while playing: its time-0 event fires
    // once, on its start frame when its events ran then (its owner came
    // before it in the item list), else on the frame after (a click, or an
    // owner further down the list).
    void broughtInItemFiresItsFrameZeroOnce_data()
    {
        QTest::addColumn<TPath>("path");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("ranAtItsStart");
        QTest::addColumn<QString>("fired");
        QTest::newRow("no path, ran at its start") << NoPath << 5 << true << "5@5 7@7";
        QTest::newRow("no path, ran from the next frame") << NoPath << 5 << false << "6@5 7@7";
        QTest::newRow("path, ran at its start") << Repeat << 5 << true << "5@5 7@7";
        QTest::newRow("path, ran from the next frame") << Repeat << 5 << false << "6@5 7@7";
        QTest::newRow("at frame 0, ran from the next frame") << NoPath << 0 << false << "1@0 2@2";
        QTest::newRow("path at frame 0, ran from the next frame") << Repeat << 0 << false << "1@0 2@2";
    }

    void broughtInItemFiresItsFrameZeroOnce()
    {
        QFETCH(TPath, path);
        QFETCH(int, start);
        QFETCH(bool, ranAtItsStart);
        QFETCH(QString, fired);
        auto item = MakeItem(path, {0, 2});
        ResetMotion(*item, true, nullptr);
        item->FActive = false;
        Fired.clear();
        for (StageFrame = 0; StageFrame <= start + 3; ++StageFrame) {
            if (StageFrame == start) {
                item->FActive = true; // what an add action does
                item->FStartFrame = start;
                if (!ranAtItsStart)
                    continue;
            }
            FireTimedEvents(*item, StageFrame, true);
        }
        QCOMPARE(Fired.join(QLatin1Char(' ')), fired);
    }

    void fireEventRemembersWhetherTheOwnerWasShown()
    {
        auto item = MakeItem(NoPath, {0});
        auto *event = item->FTimedEvents.At<TTimeActions>(0);
        item->FShown = true;
        item->FShownBefore = false;
        Fired.clear();
        FireEvent(*event, 3 * 65536, false);
        QVERIFY(item->FShownBefore);
        QCOMPARE(Fired, QStringList{"3"});
        item->FShown = false;
        FireEvent(*event, 0, false);
        QVERIFY(!item->FShownBefore);
    }

    void userEventsRunAtTheClickFrame()
    {
        TItemBase item;
        auto *gfx = new TGfxItemBase(&item);
        item.SetGfx(gfx);
        Fired.clear();
        FireUserEvents(item, 7); // no user events: nothing, not even the flag
        item.FShown = true;
        QVERIFY(!item.FShownBefore);

        for (int i = 0; i < 2; ++i) {
            auto *action = new TRecordAction(&item);
            gfx->FUserEvents.Add(action);
            action->Bind(&gfx->FUserEvents, true);
        }
        StageFrame = 7;
        FireUserEvents(item, 7);
        QVERIFY(item.FShownBefore);
        QCOMPARE(Fired, (QStringList{"7@7", "7@7"})); // always as playing
    }
};

QTEST_GUILESS_MAIN(TestFiring)
#include "test_firing.moc"
