// Editing events on the open card: adding and editing timed and user events
// through the dialogs (answered here), their undo steps, cancelling the event
// editor, the Events menu, dragging markers with the merge question,
// shifting an event in time and deleting an event point.
#include <QtTest>

#include "motion/eventmarkers.h"
#include "motion/motionpath.h"
#include "motion/pathcommands.h"
#include "commands/eventediting.h"
#include "support/documentfixture.h"
#include "support/scriptedquestions.h"

namespace {

// The open card with one selected 20 x 20 image item and the event commands,
// whose dialogs record how they were called.
struct TEventsFixture : TEventDialogs
{
    TDocumentFixture F;
    TEventEditing &Events = F.Doc->Events();
    TItemBase *Item = nullptr;
    QStringList Calls;        // "new PROMPT user|timed", "edit INDEX user|timed|scene"
    QList<TColor> NewColors;  // what the next new-action window makes
    bool EditorCancels = false;
    std::function<void(TBaseObjectCont *)> EditorDoes;

    TEventsFixture()
    {
        WriteKeyedPicture(QStringLiteral("Block"), 20, 20, QRect(0, 0, 20, 20));
        Item = F.AddImage(QStringLiteral("Block"), 100, 50);
        F.Select(Item);
        F.Seek();
        Events.Dialogs = this;
    }
    bool NewAction(const QString &prompt, TBaseObjectCont &actions, TItemBase &item, bool user) override
    {
        Calls.append(QStringLiteral("new %1 %2").arg(prompt, user ? "user" : "timed"));
        for (TColor color : NewColors)
            AddColorAction(&item, actions, color, user);
        return !NewColors.isEmpty();
    }
    bool EditEvents(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool user) override
    {
        Calls.append(QStringLiteral("edit %1 %2").arg(index).arg(!item ? "scene" : user ? "user" : "timed"));
        if (EditorDoes)
            EditorDoes(actions);
        return EditorCancels;
    }
    TItemBase *Current() const { return F.Doc->Card().SelectedItem; }
    qsizetype UndoCount() { return F.History().UndoList.Count(); }
    // The press of the stage editing on the marker of event index.
    void HitMarker(qint32 index)
    {
        TStageEditor &editing = F.Editing();
        const auto *event = Current()->FTimedEvents.At<TTimeActions>(index);
        editing.FHitKind = event->FMarkerSample < 0 ? hkColumnMarker : hkCurveMarker;
        editing.FHitIndex = index;
    }
};

// A path for the marker drags: (50, 60) to (250, 60) over (150, 0) at speed 10.
void GivePath(TEventsFixture &t)
{
    SetPath(t.Item, {{50, 60}, {150, 0}, {250, 60}});
    SetPathType(*t.Item, ptStopAtEnd);
    t.Item->FPathSpeed = 10;
    t.F.Seek();
}

// The frame at which the item of GivePath first stands on sample s.
qint32 FrameOfSample(const TItemBase *item, qsizetype s)
{
    return (item->FCurveLengths[s] + 2559) / 2560;
}

// An event of colour 1 at frame 2 and one of colour 2 at frame other, with
// the first one's marker pressed; answers the pressed event.
TTimeActions *PressFirstOfTwo(TEventsFixture &t, qint32 other)
{
    TTimeActions *pressed = EventWithColor(t.Item, 2, 1);
    EventWithColor(t.Item, other, 2);
    t.Item->LayoutMarkers();
    t.HitMarker(0);
    t.Events.PressMarker();
    return pressed;
}

} // namespace

class TestEventEditing : public QObject
{
    Q_OBJECT

private slots:
    void newTimedEventAtTheCurrentFrame();
    void newTimedEventLeftEmptyGoesAway();
    void newOnAnExistingEventAddsActions();
    void newTimedEventOnARepeatingPathGoesIntoTheLap_data();
    void newTimedEventOnARepeatingPathGoesIntoTheLap();
    void frameThatNoEventCanHold_data();
    void frameThatNoEventCanHold();
    void editorOnTheEventAtTheFrame();
    void cancelledEditorUndoesEverythingDoneInIt();
    void markerWithoutActionsOpensNewAction();
    void userEvents();
    void sceneTimedEventsTidyEveryItem();
    void menuState_data();
    void menuState();
    void columnPressJumpsToTheEvent();
    void draggedMarkerMergesWhenConfirmed();
    void draggedMarkerKeepsApartWhenDeclined();
    void draggedMarkerPastAnotherIsSortedAgain();
    void aMarkerDragIsOneUndoStep_data();
    void aMarkerDragIsOneUndoStep();
    void cancelledMarkerDragPutsTheEventBack();
    void selectEventJumps();
    void shiftEventTime();
    void finishedShiftAsksUntilTheFrameIsFree();
    void finishedShiftTurnsBackAtTheEnd();
    void finishedShiftMergesWhenConfirmed();
    void deleteEventPoint();
    void commandsWaitWhilePlaying();
};

void TestEventEditing::newTimedEventAtTheCurrentFrame()
{
    TEventsFixture t;
    EventWithColor(t.Item, 3, 1);
    EventWithColor(t.Item, 10, 2);
    t.F.Doc->Playback().SeekTo(7);
    t.NewColors = {5};
    QVERIFY(!t.Events.NewTimedEvent());
    QCOMPARE(t.Calls, QStringList{QStringLiteral("new Select an Action to occur at this point timed")});
    QCOMPARE(FramesOf(t.Item), (QList<qint32>{3, 7, 10}));
    auto *event = t.Item->FTimedEvents.At<TTimeActions>(1);
    QCOMPARE(ColorsOf(event), QList<TColor>{5});
    QCOMPARE(t.F.Card().CurrentEvent, event);
    QCOMPARE(t.F.LastUndoCode(), 42);
    QCOMPARE(t.UndoCount(), 1);
    // Laid out: an item without a path has its markers in the column.
    QCOMPARE(event->FMarkerSample, -1);
    QCOMPARE(t.Item->FOffPathMarkers, 3);

    QVERIFY(t.F.History().Undo());
    QCOMPARE(FramesOf(t.Current()), (QList<qint32>{3, 10}));
}

void TestEventEditing::newTimedEventLeftEmptyGoesAway()
{
    TEventsFixture t;
    t.F.Doc->Playback().SeekTo(4);
    QVERIFY(!t.Events.NewTimedEvent());
    QCOMPARE(t.Calls.size(), 1);
    QVERIFY(t.Item->FTimedEvents.IsEmpty());
    QCOMPARE(t.F.Card().CurrentEvent, nullptr);
    // Nothing was made: no step to undo either.
    QCOMPARE(t.UndoCount(), 0);
}

void TestEventEditing::newOnAnExistingEventAddsActions()
{
    TEventsFixture t;
    TTimeActions *event = EventWithColor(t.Item, 6, 1);
    t.F.Doc->Playback().SeekTo(6);
    QCOMPARE(t.Events.MenuState().NewTimedCaption, QStringLiteral("Add Timed Event..."));
    t.NewColors = {2, 3};
    QVERIFY(!t.Events.NewTimedEvent());
    QCOMPARE(t.Item->FTimedEvents.Count(), 1);
    QCOMPARE(ColorsOf(event), (QList<TColor>{1, 2, 3}));
    QCOMPARE(t.UndoCount(), 1);
    QCOMPARE(t.F.LastUndoCode(), 42);
}

void TestEventEditing::newTimedEventOnARepeatingPathGoesIntoTheLap_data()
{
    QTest::addColumn<int>("pathType");
    QTest::addColumn<int>("pathEnd"); // x of the straight path's end, from x = 50 at 10 pixels a frame
    QTest::addColumn<int>("frame");
    // The samples give 200 pixels a fraction of a frame more than 20 whole
    // frames; 205 pixels are 20.5 frames.
    QTest::newRow("Repeat, about 20 frames a lap") << int(ptRepeat) << 250 << 130;
    QTest::newRow("Repeat, 20.5 frames a lap") << int(ptRepeat) << 255 << 130;
    QTest::newRow("Repeat, 20.5 frames a lap, late") << int(ptRepeat) << 255 << 177;
}

void TestEventEditing::newTimedEventOnARepeatingPathGoesIntoTheLap()
{
    QFETCH(int, pathType);
    QFETCH(int, pathEnd);
    QFETCH(int, frame);
    TEventsFixture t;
    SetPath(t.Item, {{50, 60}, {(50 + pathEnd) / 2, 60}, {pathEnd, 60}});
    SetPathType(*t.Item, pathType);
    t.Item->FPathSpeed = 10;
    t.F.Seek();
    QVERIFY(t.Item->FLapLength > 0);
    t.F.Doc->Playback().SeekTo(frame);
    const int there = t.Item->FPosX;
    t.NewColors = {1};
    QVERIFY(!t.Events.NewTimedEvent());
    QCOMPARE(t.Item->FTimedEvents.Count(), 1);
    const auto *event = t.Item->FTimedEvents.At<TTimeActions>(0);
    const qint32 inLap = event->FTime / 65536;
    QVERIFY(inLap < frame);
    // The event lies where the item stood: in the first lap the item
    // stands there within the frame's move of 10 pixels, and the marker is
    // on the path.
    QVERIFY(event->FMarkerSample >= 0);
    t.F.Doc->Playback().SeekTo(inLap);
    const int x = t.Item->FPosX;
    QVERIFY2(x <= there && there - x <= 10, qPrintable(QStringLiteral("at %1 of %2").arg(x).arg(there)));
    // Found again from the frame it was made at.
    t.F.Doc->Playback().SeekTo(frame);
    QCOMPARE(t.Events.MenuState().NewTimedCaption, QStringLiteral("Add Timed Event..."));
}

void TestEventEditing::frameThatNoEventCanHold_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("startFrame");
    QTest::addColumn<bool>("made");
    QTest::newRow("the last frame") << int(MaxEventFrame) << 0 << true;
    QTest::newRow("beyond the last frame") << int(MaxEventFrame) + 1 << 0 << false;
    QTest::newRow("before the item's start") << 3 << 5 << false;
}

void TestEventEditing::frameThatNoEventCanHold()
{
    QFETCH(int, frame);
    QFETCH(int, startFrame);
    QFETCH(bool, made);
    TEventsFixture t;
    t.F.Doc->Playback().SeekTo(frame);
    t.Item->FStartFrame = startFrame;
    t.NewColors = {1};
    QCOMPARE(t.Events.NewTimedEvent(), !made);
    QCOMPARE(t.Item->FTimedEvents.Count(), made ? 1 : 0);
    QCOMPARE(t.UndoCount(), made ? 1 : 0);
    if (made)
        QCOMPARE(t.Item->FTimedEvents.At<TTimeActions>(0)->FTime, qint32(MaxEventFrame) * 65536);
}

void TestEventEditing::editorOnTheEventAtTheFrame()
{
    TEventsFixture t;
    EventWithColor(t.Item, 2, 1);
    TTimeActions *event = EventWithColor(t.Item, 9, 2);
    t.F.Doc->Playback().SeekTo(9);
    t.EditorDoes = [&](TBaseObjectCont *actions) {
        QCOMPARE(actions, &event->FActions);
        AddColorAction(t.Item, *actions, 3);
    };
    QVERIFY(!t.Events.EditTimedEvents());
    QCOMPARE(t.Calls, QStringList{QStringLiteral("edit 1 timed")});
    QCOMPARE(t.F.LastUndoCode(), 43);
    QCOMPARE(ColorsOf(event), (QList<TColor>{2, 3}));
    QCOMPARE(t.F.Card().CurrentEvent, event);

    // No event at the frame: the editor opens without one.
    t.Calls.clear();
    t.EditorDoes = nullptr;
    t.F.Doc->Playback().SeekTo(4);
    QVERIFY(!t.Events.EditTimedEvents());
    QCOMPARE(t.Calls, QStringList{QStringLiteral("edit -1 timed")});
}

void TestEventEditing::cancelledEditorUndoesEverythingDoneInIt()
{
    TEventsFixture t;
    EventWithColor(t.Item, 5, 1);
    t.F.Doc->Playback().SeekTo(5);
    t.F.History().RecordUndo(ucMoveItem); // a step from before, which stays
    const QStringList before = t.F.Doc->CardSnapshot();
    t.EditorCancels = true;
    t.EditorDoes = [&](TBaseObjectCont *actions) {
        AddColorAction(t.Item, *actions, 2);
        // The editor's Add button records steps of its own.
        t.F.History().RecordUndo(ucAddEvent);
        AddColorAction(t.Item, *actions, 3);
    };
    QVERIFY(t.Events.EditTimedEvents());
    QCOMPARE(t.F.Doc->CardSnapshot(), before);
    QCOMPARE(t.UndoCount(), 1);
    QCOMPARE(t.F.LastUndoCode(), int(ucMoveItem));
    QCOMPARE(t.F.Card().CurrentFrame, 5);
    QVERIFY(t.Current());
    QCOMPARE(ColorsOf(t.Current()->FTimedEvents.At<TTimeActions>(0)), QList<TColor>{1});
}

void TestEventEditing::markerWithoutActionsOpensNewAction()
{
    TEventsFixture t;
    EventWithColor(t.Item, 2, 1);
    TTimeActions *empty = AddTimedEvent(t.Item, 8); // kept while current
    t.F.Card().CurrentEvent = empty;
    t.Item->LayoutMarkers();
    t.HitMarker(1);
    t.NewColors = {4};
    QVERIFY(!t.Events.EditMarkerEvent());
    QCOMPARE(t.Calls, QStringList{QStringLiteral("new Select an Action to occur at this point timed")});
    QCOMPARE(ColorsOf(empty), QList<TColor>{4});
    QCOMPARE(t.F.LastUndoCode(), 42);

    // A marker of an event with actions opens the editor on that event.
    t.Calls.clear();
    t.HitMarker(0);
    QVERIFY(!t.Events.EditMarkerEvent());
    QCOMPARE(t.Calls, QStringList{QStringLiteral("edit 0 timed")});
}

void TestEventEditing::userEvents()
{
    TEventsFixture t;
    QVERIFY(t.Events.EditUserEvents()); // none yet: nothing to edit
    QVERIFY(t.Calls.isEmpty());
    t.NewColors = {7};
    t.Events.AddUserEvent();
    QCOMPARE(t.Calls, QStringList{QStringLiteral("new Select an Action to occur upon user's Interaction user")});
    QCOMPARE(t.F.LastUndoCode(), 40);
    QCOMPARE(UserEvents(t.Item).Count(), 1);
    QVERIFY(UserEvents(t.Item).At<TActionBase>(0)->FUserFlag);

    t.Calls.clear();
    QVERIFY(!t.Events.EditUserEvents());
    QCOMPARE(t.Calls, QStringList{QStringLiteral("edit -1 user")});
    QCOMPARE(t.F.LastUndoCode(), 41);
}

void TestEventEditing::sceneTimedEventsTidyEveryItem()
{
    TEventsFixture t;
    TItemBase *other = t.F.AddImage(QStringLiteral("Block"), 200, 50);
    EventWithColor(other, 4, 1);
    TTimeActions *emptied = EventWithColor(other, 9, 2);
    t.EditorDoes = [&](TBaseObjectCont *actions) {
        QCOMPARE(actions, nullptr);
        emptied->FActions.ClearItems();
    };
    QVERIFY(!t.Events.SceneTimedEvents());
    QCOMPARE(t.Calls, QStringList{QStringLiteral("edit -1 scene")});
    QCOMPARE(t.F.LastUndoCode(), 43);
    QCOMPARE(FramesOf(other), QList<qint32>{4});
}

void TestEventEditing::menuState_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("eventHere");
    QTest::addColumn<bool>("userEvent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<bool>("editTimed");
    QTest::newRow("no item") << false << false << false << "New Timed Event..." << "New Timed Event" << false;
    QTest::newRow("item without events") << true << false << false << "New Timed Event..." << "New Timed Event" << false;
    QTest::newRow("event elsewhere") << true << false << true << "New Timed Event..." << "New Timed Event" << true;
    QTest::newRow("event at the frame") << true << true << false << "Add Timed Event..." << "Add Timed Event" << true;
}

void TestEventEditing::menuState()
{
    QFETCH(bool, selected);
    QFETCH(bool, eventHere);
    QFETCH(bool, userEvent);
    QFETCH(QString, caption);
    QFETCH(QString, popup);
    QFETCH(bool, editTimed);
    TEventsFixture t;
    t.F.Doc->Playback().SeekTo(3);
    if (eventHere || userEvent)
        EventWithColor(t.Item, eventHere ? 3 : 8, 1);
    if (userEvent)
        AddColorAction(t.Item, UserEvents(t.Item), 1, true);
    if (!selected)
        t.F.Select(nullptr);
    const TEventsMenuState state = t.Events.MenuState();
    QCOMPARE(state.NewTimedCaption, caption);
    QCOMPARE(state.PopupNewTimedCaption, popup);
    QCOMPARE(state.NewTimedEvent, selected);
    QCOMPARE(state.NewUserEvent, selected);
    QCOMPARE(state.EditTimedEvent, editTimed);
    QCOMPARE(state.EditUserEvent, userEvent);
    QVERIFY(state.SceneTimedEvents);
    QVERIFY(state.ViewTimedEvents);
    QVERIFY(!state.ViewChecked);
    t.Events.ToggleViewMarkers();
    QVERIFY(t.Events.MenuState().ViewChecked);
}

void TestEventEditing::columnPressJumpsToTheEvent()
{
    TEventsFixture t;
    TTimeActions *event = EventWithColor(t.Item, 12, 1);
    t.Item->LayoutMarkers();
    t.HitMarker(0);
    QCOMPARE(t.F.Editing().FHitKind, qint32(hkColumnMarker));
    t.Events.PressMarker();
    QCOMPARE(t.F.Card().CurrentEvent, event);
    QCOMPARE(t.F.Card().CurrentFrame, 12);
}

void TestEventEditing::draggedMarkerMergesWhenConfirmed()
{
    TEventsFixture t;
    GivePath(t);
    const qint32 target = FrameOfSample(t.Item, 8);
    TTimeActions *dragged = PressFirstOfTwo(t, target);
    QVERIFY(!t.Events.MarkerDragMerges());
    const qint32 sample = t.Item->FCurve[8];
    t.Events.DragMarkerTo(PointX(sample), PointY(sample) + 1);
    QCOMPARE(dragged->FTime, target * 65536);
    QCOMPARE(t.F.Card().CurrentFrame, target);
    QVERIFY(t.Events.MarkerDragMerges());
    TScriptedQuestions questions;
    t.Events.EndMarkerDrag(questions);
    QCOMPARE(questions.Asked, QStringList{MergeEventsQuestion});
    QCOMPARE(t.Item->FTimedEvents.Count(), 1);
    auto *merged = t.Item->FTimedEvents.At<TTimeActions>(0);
    QCOMPARE(ColorsOf(merged), (QList<TColor>{1, 2}));
    QCOMPARE(t.F.Card().CurrentEvent, merged);
    for (TBaseObject *action : merged->FActions.List)
        QCOMPARE(static_cast<TActionBase *>(action)->FActionList, &merged->FActions);
}

void TestEventEditing::draggedMarkerKeepsApartWhenDeclined()
{
    TEventsFixture t;
    GivePath(t);
    const qint32 target = FrameOfSample(t.Item, 8);
    TTimeActions *dragged = PressFirstOfTwo(t, target);
    const qint32 sample = t.Item->FCurve[8];
    t.Events.DragMarkerTo(PointX(sample) - 1, PointY(sample));
    QVERIFY(t.Events.MarkerDragMerges());
    TScriptedQuestions questions;
    questions.Answers = {false};
    t.Events.EndMarkerDrag(questions);
    QCOMPARE(FramesOf(t.Item), (QList<qint32>{2, target}));
    QCOMPARE(dragged->FTime, 2 * 65536);
    QCOMPARE(t.F.Card().CurrentFrame, 2);
}

void TestEventEditing::draggedMarkerPastAnotherIsSortedAgain()
{
    TEventsFixture t;
    GivePath(t);
    TTimeActions *dragged = PressFirstOfTwo(t, 5);
    // Step by step along the path, as the mouse goes.
    for (qsizetype s : {4, 8, 11}) {
        const qint32 sample = t.Item->FCurve[s];
        t.Events.DragMarkerTo(PointX(sample), PointY(sample));
    }
    QVERIFY(!t.Events.MarkerDragMerges());
    t.Events.EndMarkerDrag();
    QCOMPARE(FramesOf(t.Item), (QList<qint32>{5, FrameOfSample(t.Item, 11)}));
    QCOMPARE(t.Item->FTimedEvents.At<TTimeActions>(1), dragged);
    QCOMPARE(dragged->FMarkerSample, 11);
}

void TestEventEditing::aMarkerDragIsOneUndoStep_data()
{
    QTest::addColumn<QList<int>>("samples"); // where the mouse goes, in order
    QTest::addColumn<bool>("declined");      // the merge question, should it come
    QTest::addColumn<int>("steps");
    QTest::newRow("along the path") << QList<int>{4, 8} << false << 1;
    QTest::newRow("there and back") << QList<int>{6, 9, 4, 0} << false << 0;
    QTest::newRow("onto the other event, declined") << QList<int>{6, 11} << true << 0;
    QTest::newRow("onto the other event, merged") << QList<int>{6, 11} << false << 1;
}

void TestEventEditing::aMarkerDragIsOneUndoStep()
{
    QFETCH(QList<int>, samples);
    QFETCH(bool, declined);
    QFETCH(int, steps);
    TEventsFixture t;
    GivePath(t);
    // The first event stands on sample 0 at frame 0.
    EventWithColor(t.Item, 0, 1);
    EventWithColor(t.Item, FrameOfSample(t.Item, 11), 2);
    t.Item->LayoutMarkers();
    t.HitMarker(0);
    t.Events.PressMarker();
    const QStringList before = CardLines(t.F.Card());
    for (int s : samples) {
        const qint32 sample = t.Item->FCurve[s];
        t.Events.DragMarkerTo(PointX(sample), PointY(sample));
    }
    TScriptedQuestions questions;
    questions.Otherwise = !declined;
    t.Events.EndMarkerDrag(questions);
    QCOMPARE(t.UndoCount(), qsizetype(steps));
    if (steps == 0) {
        QCOMPARE(CardLines(t.F.Card()), before);
        return;
    }
    QCOMPARE(t.F.LastUndoCode(), int(ucEditEvents));
    QVERIFY(t.F.History().Undo());
    QCOMPARE(CardLines(t.F.Card()), before);
}

void TestEventEditing::cancelledMarkerDragPutsTheEventBack()
{
    TEventsFixture t;
    GivePath(t);
    TTimeActions *event = EventWithColor(t.Item, 2, 1);
    t.Item->LayoutMarkers();
    t.F.Card().SetCurTimeLine(7);
    t.HitMarker(0);
    t.Events.PressMarker();
    const QStringList before = CardLines(t.F.Card());
    QVERIFY(!t.Events.CancelMarkerDrag()); // nothing dragged yet
    const qint32 sample = t.Item->FCurve[9];
    t.Events.DragMarkerTo(PointX(sample), PointY(sample));
    QCOMPARE(t.F.Card().CurrentFrame, FrameOfSample(t.Item, 9));
    QVERIFY(t.Events.CancelMarkerDrag());
    QCOMPARE(event->FTime, 2 * 65536);
    QCOMPARE(t.F.Card().CurrentFrame, 7);
    QCOMPARE(t.UndoCount(), qsizetype(0));
    QCOMPARE(CardLines(t.F.Card()), before);
    // The release after it changes nothing more.
    t.Events.EndMarkerDrag();
    QCOMPARE(event->FTime, 2 * 65536);
    QCOMPARE(t.UndoCount(), qsizetype(0));
}

void TestEventEditing::selectEventJumps()
{
    TEventsFixture t;
    GivePath(t);
    EventWithColor(t.Item, 3, 1);
    TTimeActions *late = EventWithColor(t.Item, 500, 2); // past the path's end
    t.Item->LayoutMarkers();
    t.Events.SelectEvent(0);
    QCOMPARE(t.F.Editing().FHitKind, qint32(hkCurveMarker));
    QCOMPARE(t.F.Card().CurrentFrame, 3);
    t.Events.SelectEvent(1);
    QCOMPARE(t.F.Editing().FHitKind, qint32(hkColumnMarker));
    QCOMPARE(t.F.Editing().FHitIndex, 1);
    QCOMPARE(t.F.Card().CurrentEvent, late);
    QCOMPARE(t.F.Card().CurrentFrame, 500);
}

void TestEventEditing::shiftEventTime()
{
    TEventsFixture t;
    TTimeActions *event = EventWithColor(t.Item, 5, 1);
    t.F.Card().CurrentEvent = event;
    t.F.Doc->Playback().SeekTo(5);
    t.Events.ShiftEventTime(skLater, 4);
    QCOMPARE(event->FTime, 9 * 65536);
    QCOMPARE(t.F.Card().CurrentFrame, 9);
    t.Events.ShiftEventTime(skEarlier, 20);
    QCOMPARE(event->FTime, 0);
    QCOMPARE(t.F.Card().CurrentFrame, 0);
}

void TestEventEditing::finishedShiftAsksUntilTheFrameIsFree()
{
    TEventsFixture t;
    EventWithColor(t.Item, 8, 1);
    EventWithColor(t.Item, 9, 2);
    TTimeActions *event = EventWithColor(t.Item, 5, 3);
    t.F.Card().CurrentEvent = event;
    t.F.Doc->Playback().SeekTo(5);
    t.Events.ShiftEventTime(skLater, 3);
    TScriptedQuestions declined;
    declined.Otherwise = false;
    QVERIFY(t.Events.ShiftEventTime(skFinished, 0, declined));
    QCOMPARE(declined.Asked.size(), 2); // at 8, then at 9
    QCOMPARE(event->FTime, 10 * 65536);
    QCOMPARE(t.F.Card().CurrentFrame, 10);
    QCOMPARE(FramesOf(t.Item), (QList<qint32>{8, 9, 10}));
}

void TestEventEditing::finishedShiftTurnsBackAtTheEnd()
{
    TEventsFixture t;
    const qint32 end = ItemTimelineEnd(*t.Item); // no path: ExtraFrames
    EventWithColor(t.Item, end, 1);
    TTimeActions *event = EventWithColor(t.Item, end - 1, 2);
    t.F.Card().CurrentEvent = event;
    t.F.Doc->Playback().SeekTo(end - 1);
    t.Events.ShiftEventTime(skLater, 5);
    QCOMPARE(event->FTime, end * 65536);
    TScriptedQuestions declined;
    declined.Otherwise = false;
    t.Events.ShiftEventTime(skFinished, 0, declined);
    QCOMPARE(declined.Asked.size(), 1);
    QCOMPARE(FramesOf(t.Item), (QList<qint32>{end - 1, end}));
    QCOMPARE(event->FTime, (end - 1) * 65536);
}

void TestEventEditing::finishedShiftMergesWhenConfirmed()
{
    TEventsFixture t;
    EventWithColor(t.Item, 8, 1);
    TTimeActions *event = EventWithColor(t.Item, 6, 2);
    t.F.Card().CurrentEvent = event;
    t.Events.ShiftEventTime(skLater, 2);
    TScriptedQuestions accepted;
    QVERIFY(t.Events.ShiftEventTime(skFinished, 0, accepted));
    QCOMPARE(t.Item->FTimedEvents.Count(), 1);
    // The event that was earlier keeps its actions first.
    QCOMPARE(ColorsOf(t.Item->FTimedEvents.At<TTimeActions>(0)), (QList<TColor>{2, 1}));
    // Nothing to tidy the next time.
    QVERIFY(!t.Events.ShiftEventTime(skFinished, 0));
}

void TestEventEditing::deleteEventPoint()
{
    TEventsFixture t;
    EventWithColor(t.Item, 2, 1);
    TTimeActions *doomed = EventWithColor(t.Item, 6, 2);
    t.Item->LayoutMarkers();
    t.HitMarker(1);
    t.Events.PressMarker();
    QCOMPARE(t.F.Card().CurrentEvent, doomed);
    QVERIFY(t.Events.DeleteEvent());
    QCOMPARE(FramesOf(t.Item), QList<qint32>{2});
    QCOMPARE(t.F.Card().CurrentEvent, nullptr);
    QCOMPARE(t.F.LastUndoCode(), 44);
    QCOMPARE(t.F.History().UndoCaption(), QStringLiteral("&Undo remove event point"));
    QCOMPARE(t.Item->FOffPathMarkers, 1);
    QVERIFY(t.F.History().Undo());
    QCOMPARE(FramesOf(t.Current()), (QList<qint32>{2, 6}));

    // Without a marker hit there is nothing to delete.
    t.F.Select(t.Current());
    QVERIFY(!t.Events.DeleteEvent());
}

void TestEventEditing::commandsWaitWhilePlaying()
{
    TEventsFixture t;
    t.NewColors = {1};
    t.F.Doc->Playback().ScenePlay();
    QVERIFY(t.Events.NewTimedEvent());
    t.Events.AddUserEvent();
    t.F.Doc->Playback().StopPlay();
    QVERIFY(t.Calls.isEmpty());
    QCOMPARE(t.UndoCount(), 0);
}

QTEST_GUILESS_MAIN(TestEventEditing)
#include "test_eventediting.moc"
