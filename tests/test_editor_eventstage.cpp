// Events on the stage view of the main window, with the mouse: dragging a
// timed event's marker along the path (as the core's DragMarker moves it,
// the frame following), the merge question when it lands on another event,
// Escape and undo of a drag, the side buttons with their lit pictures and
// popups, and deleting an event point from its popup.
#include "commands/carddocument.h"
#include "commands/eventediting.h"
#include "commands/stageediting.h"
#include "commands/stagepicture.h"
#include "commands/undohistory.h"
#include "document/actionbase.h"
#include "document/card.h"
#include "document/gfxitem.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "editor/eventmarkerview.h"
#include "editor/msgform.h"
#include "editor/stageinput.h"
#include "editor/stageview.h"
#include "motion/eventmarkers.h"
#include "motion/pathcommands.h"
#include "motion/playback.h"
#include "motion/sidebuttons.h"
#include "motion/stagecompose.h"
#include "support/cardbuilder.h"
#include "support/documentfixture.h"
#include "support/editorfixture.h"
#include "support/scriptedquestions.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A move with the left button held, as the window system sends it while
// the stage holds the pointer.
void MoveHeld(QWidget *view, QPoint to)
{
    // The move itself names no button, since no button changed; the held left button goes in the
    // buttons state, and that is what makes this a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the tests can look at the frame and
    // picture right after the call.
    QApplication::sendEvent(view, &move);
}

// A move with no button held, which the stage takes as the pointer passing over it. Delivered at
// once, like MoveHeld.
void Hover(QWidget *view, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// The whole-pixel point of sample s of the item's curve, whose x and y are packed in one value.
// There is no bounds check here, so s must lie within FCurve; the drag test checks the size before
// it uses sample 22.
QPoint SamplePoint(const TItemBase *item, qsizetype s)
{
    return QPoint(PointX(item->FCurve[s]), PointY(item->FCurve[s]));
}

// Where the event's marker was last laid out. The fields are filled in by a seek with the item
// selected, so a test that has just added events calls Layout() before it reads this.
QPoint MarkerPoint(const TTimeActions *event)
{
    return QPoint(event->FMarkerX, event->FMarkerY);
}

// The event dialogs, answered here: the new-action window makes a
// change-colour action of Color, the event editor answers EditorCancels.
struct TAnsweringDialogs : TEventDialogs
{
    // One line for each dialog asked for, in order, such as "edit 0 timed"; the tests compare
    // these to see which dialog came and with what index.
    QStringList Calls;
    // Differs from the colours 1 and 2 that the tests give their own events, so an action made
    // here can be told from one already there.
    TColor Color = 7;
    bool EditorCancels = false;
    // Puts the action straight into the container the caller passed and answers true, as a window
    // closed with a choice made would. The user flag is passed on so that the action is made for
    // the right kind of event.
    bool NewAction(const QString &prompt, TBaseObjectCont &actions, TItemBase &item, bool user) override
    {
        Calls << QStringLiteral("new %1").arg(prompt);
        AddColorAction(&item, actions, Color, user);
        return true;
    }
    // Changes nothing and notes just the index and the kind of event. User events come with index
    // -1, as they are not picked by a place in a list.
    bool EditEvents(TBaseObjectCont *, TItemBase *, qint32 index, bool user) override
    {
        Calls << QStringLiteral("edit %1 %2").arg(index).arg(user ? "user" : "timed");
        return EditorCancels;
    }
};

// The main window with one 20 x 20 image item selected on a bare stage,
// on a path of two bends from (30, 60) to (430, 60), 10 pixels a frame,
// "Stop At End", seen at frame 0.
struct TMarkerStage
{
    // Owns the window and document that the pointers below lead into. It stands first so that it
    // is built before them and destroyed after Dialogs.
    TEditorFixture F;
    TItemBase *Item = nullptr;
    TStageView *View = nullptr;
    TAnsweringDialogs Dialogs;

    // The order matters: the picture is written before the item that names it, the path and speed
    // are set before the seek that places the item, and the click comes last because it needs the
    // item in place at (30, 60) to select it.
    TMarkerStage()
    {
        TCardDocument &doc = F.Doc();
        WritePicture(ImageFolder(), QStringLiteral("Block"), 20, 20);
        Item = AddImageItem(doc.Card().CurrentScene, QStringLiteral("Block"), 30, 60);
        // Without a border the tests can use stage points as view points, as the click below does
        // with the item's own place.
        doc.Card().CurrentStage()->BorderWidth = 0;
        SetPath(Item, {{30, 60}, {130, -20}, {230, 60}, {330, 140}, {430, 60}});
        SetPathType(*Item, ptStopAtEnd);
        Item->FPathSpeed = 10;
        // Dialogs are answered by this object from here on, so no test has to deal with a real
        // event window.
        doc.Events().Dialogs = &Dialogs;
        doc.Playback().Seek();
        View = F.Main().StageView();
        QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, QPoint(30, 60));
    }
    // Dialogs is declared after F and so is destroyed before it; clearing the pointer here keeps
    // the document from holding one to a dead object while F shuts down.
    ~TMarkerStage() { F.Doc().Events().Dialogs = nullptr; }
    TCardDocument &Doc() { return F.Doc(); }
    TEventMarkerInput &Events() { return F.Main().StageInput()->Events(); }
    // The markers as the selected item's last seek laid them out.
    void Layout()
    {
        // Events added since the constructor have no marker places yet; seeking again at the
        // current frame gives them some. The check after it makes sure the item is still selected,
        // since the layout is made for the selected item.
        Doc().Playback().Seek();
        QCOMPARE(Doc().Card().SelectedItem, Item);
    }
    // The number of steps that can be undone. The fixture itself leaves none, so a test that makes
    // one edit expects exactly 1.
    qsizetype Steps() { return Doc().History().UndoList.Count(); }
};

} // namespace

// Each test builds its own TMarkerStage, so no document, selection or undo history passes from one
// to the next. The slots ending in _data feed rows to the test of the same name, which Qt Test
// then runs once for each row.
class TestEditorEventStage : public QObject
{
    Q_OBJECT

private slots:
    // The event starts at frame 6. The pointer need not be on the curve: the offsets put it a
    // little beside the samples, and the last row 30 pixels below one. Sample 22 is the highest
    // used, and the test checks that the curve reaches that far.
    void aMarkerDragMovesTheEventAsDragMarkerDoes_data()
    {
        QTest::addColumn<QList<int>>("samples"); // the samples the pointer passes, in order
        QTest::addColumn<QPoint>("offset");      // where the pointer is beside each of them
        QTest::newRow("forward along the curve") << QList<int>{7, 9, 12} << QPoint(1, 1);
        QTest::newRow("past the first bend") << QList<int>{8, 12, 16, 20} << QPoint(0, -2);
        QTest::newRow("back to the start") << QList<int>{4, 1, 0} << QPoint(-1, 0);
        QTest::newRow("far ahead in one move") << QList<int>{22} << QPoint(0, 0);
        QTest::newRow("away from the curve") << QList<int>{8} << QPoint(0, 30);
    }
    // Runs the same pointer path twice: first through DragMarker directly to learn the expected
    // frames and time, then, with the event restored, through real mouse events. The view's drag
    // must agree with the core after each move, not just at the end.
    void aMarkerDragMovesTheEventAsDragMarkerDoes()
    {
        QFETCH(QList<int>, samples);
        QFETCH(QPoint, offset);
        TMarkerStage t;
        TTimeActions *event = EventWithColor(t.Item, 6, 1);
        t.Layout();
        // A sample of 0 or more means the marker stands on the curve; a negative one means it is
        // in the column.
        QVERIFY(event->FMarkerSample >= 0);
        QVERIFY(t.Item->FCurve.size() > 22);
        // Read before DragMarker runs, which moves the marker away from the place where the mouse
        // must press.
        const QPoint press = MarkerPoint(event);

        // The core's DragMarker on the same points, then the event put back.
        QList<QPoint> points;
        QList<qint32> frames;
        // DragMarker changes the event itself, so these five fields are kept and written back. A
        // field left out would start the mouse drag from a different state than the direct one.
        struct
        {
            qint32 FTime, FMarkerX, FMarkerY, FMarkerSample, FMarkerDist;
        } const before{event->FTime, event->FMarkerX, event->FMarkerY, event->FMarkerSample, event->FMarkerDist};
        // Each call goes on from where the one before left the event, so the samples must be
        // passed in the same order here and in the mouse drag.
        for (int s : samples) {
            points << SamplePoint(t.Item, s) + offset;
            const TMarkerDrag drag = DragMarker(*t.Item, *event, CurveMarkerKind, points.last().x(), points.last().y());
            QVERIFY(drag.FrameChanged);
            frames << drag.Frame;
        }
        const qint32 expected = event->FTime;
        event->FTime = before.FTime;
        event->FMarkerX = before.FMarkerX;
        event->FMarkerY = before.FMarkerY;
        event->FMarkerSample = before.FMarkerSample;
        event->FMarkerDist = before.FMarkerDist;
        // The undo at the end must bring back this frame as well as the event's time.
        const qint32 firstFrame = t.Doc().Card().CurrentFrame;

        // The press has to find the marker and make its event the current one; the moves that
        // follow act on that event.
        QTest::mousePress(t.View, Qt::LeftButton, Qt::NoModifier, press);
        QCOMPARE(t.Doc().Editing().FHitKind, qint32(hkCurveMarker));
        QCOMPARE(t.Doc().Card().CurrentEvent, event);
        for (qsizetype i = 0; i < points.size(); ++i) {
            MoveHeld(t.View, points[i]);
            // The frame follows, and the stage shows it.
            QCOMPARE(t.Doc().Card().CurrentFrame, frames[i]);
            // A composer that has drawn nothing before makes the whole picture anew. Comparing it
            // with the view's shows up any part the view failed to repaint as the frame changed.
            // The hovered button is passed in so that both draw the same one lit.
            TStageComposer fresh;
            fresh.ComposeStage(StageComposeInput(t.Doc(), t.View->HoverButton()));
            QVERIFY(fresh.Picture() == t.View->Picture());
        }
        QTest::mouseRelease(t.View, Qt::LeftButton, Qt::NoModifier, points.last());
        QCOMPARE(event->FTime, expected);
        QCOMPARE(t.Doc().Card().CurrentFrame, frames.last());
        QCOMPARE(t.Item->FTimedEvents.Count(), 1);

        // One drag, one step: Ctrl+Z puts the event back.
        const bool moved = expected != before.FTime;
        QCOMPARE(t.Steps(), moved ? 1 : 0);
        if (!moved)
            return;
        QCOMPARE(t.Doc().History().UndoCaption(), QStringLiteral("&Undo edit events"));
        QTest::keyClick(&t.F.Main(), Qt::Key_Z, Qt::ControlModifier);
        // The item is fetched from the scene again, so the check does not rest on t.Item still
        // being the scene's item after an undo.
        TItemBase *item = t.Doc().Card().CurrentScene->ItemAt(0);
        QCOMPARE(FramesOf(item), QList<qint32>{6});
        QCOMPARE(t.Doc().Card().CurrentFrame, firstFrame);
        QVERIFY(!t.Doc().History().CanUndo());
    }

    void landingOnAnotherEventAsksToMerge_data()
    {
        QTest::addColumn<bool>("scripted"); // the test answers; else the message box
        QTest::addColumn<bool>("merge");
        QTest::newRow("yes") << true << true;
        QTest::newRow("no") << true << false;
        QTest::newRow("message box OK") << false << true;
        QTest::newRow("message box Cancel") << false << false;
    }
    // An event at frame 3 is dragged onto another one. The question is answered either by a
    // scripted object or by keys sent to the real message box, and both ways must lead to the same
    // result for the same answer.
    void landingOnAnotherEventAsksToMerge()
    {
        QFETCH(bool, scripted);
        QFETCH(bool, merge);
        TMarkerStage t;
        TTimeActions *dragged = EventWithColor(t.Item, 3, 1);
        // Adding 2559 before dividing by 2560 rounds up: a length of 2560 gives frame 1 and 2561
        // gives frame 2. So this is the first frame at which the item is at or past sample 9, the
        // frame a drag to that sample gives.
        const qint32 target = (t.Item->FCurveLengths[9] + 2559) / 2560; // where the item reaches sample 9
        EventWithColor(t.Item, target, 2);
        t.Layout();
        QCOMPARE(FramesOf(t.Item), (QList<qint32>{3, target}));

        TScriptedQuestions questions;
        // One answer for the one question expected; Asked is compared below with a list of exactly
        // one entry, so a second question would fail the test.
        questions.Answers = {merge};
        QString boxText;
        std::shared_ptr<bool> boxShown;
        if (scripted) {
            t.Events().Questions = &questions;
        } else {
            // Set up before the drag, because a modal box holds up the call that opens it and the
            // test could not answer it afterwards. The returned flag tells later whether the box
            // really came.
            boxShown = AnswerNextModal([&boxText, merge](QWidget *box) {
                // The title and the labels are gathered while the box is open, as it may be gone
                // once answered. The cast relies on the class name "TMsgForm" given below.
                boxText = static_cast<TMsgForm *>(box)->Title + u'|';
                for (const QLabel *label : box->findChildren<QLabel *>())
                    boxText += label->text() + u'|';
                QTest::keyClick(box, merge ? Qt::Key_Return : Qt::Key_Escape);
            }, "TMsgForm");
        }
        QTest::mousePress(t.View, Qt::LeftButton, Qt::NoModifier, MarkerPoint(dragged));
        MoveHeld(t.View, SamplePoint(t.Item, 5));
        MoveHeld(t.View, SamplePoint(t.Item, 9) + QPoint(1, 0));
        // With the button still held, the two events share one frame. Times keep the frame in the
        // upper 16 bits, so frame 3 is 3 * 65536 = 196608.
        QCOMPARE(dragged->FTime, target * 65536);
        QTest::mouseRelease(t.View, Qt::LeftButton, Qt::NoModifier, SamplePoint(t.Item, 9) + QPoint(1, 0));
        if (scripted) {
            QCOMPARE(questions.Asked, QStringList{MergeEventsQuestion});
        } else {
            QVERIFY(*boxShown);
            QVERIFY2(boxText.contains(MergeEventsQuestion), qPrintable(boxText));
            QVERIFY2(boxText.contains(QStringLiteral("Confirm")), qPrintable(boxText));
        }
        // Whichever way the question was answered, the drag must have let go of the pointer.
        QVERIFY(!t.F.Main().StageInput()->Confined());

        if (!merge) {
            // Kept apart: the event is back at its time, the frame with it, and nothing to undo.
            QCOMPARE(FramesOf(t.Item), (QList<qint32>{3, target}));
            // The same object, not a copy made with the old time.
            QCOMPARE(t.Item->FTimedEvents.At<TTimeActions>(0), dragged);
            QCOMPARE(t.Doc().Card().CurrentFrame, 3);
            QCOMPARE(t.Steps(), 0);
            return;
        }
        QCOMPARE(FramesOf(t.Item), QList<qint32>{target});
        // The merged event holds both actions, the dragged event's colour 1 before colour 2 of the
        // event it landed on.
        QCOMPARE(ColorsOf(t.Item->FTimedEvents.At<TTimeActions>(0)), (QList<TColor>{1, 2}));
        QCOMPARE(t.Steps(), 1);
        // Undone through the menu entry here, where the drag test uses the key. One step must part
        // the events again and restore the time of the dragged one.
        t.F.Main().Action(QStringLiteral("MIEditUndo"))->trigger();
        TItemBase *item = t.Doc().Card().CurrentScene->ItemAt(0);
        QCOMPARE(FramesOf(item), (QList<qint32>{3, target}));
    }

    // Escape in mid-drag must restore the event's time, its marker and the frame, take the step
    // off the undo list, and keep the item selected.
    void escapeDuringAMarkerDragPutsTheEventBack()
    {
        TMarkerStage t;
        TTimeActions *event = EventWithColor(t.Item, 6, 1);
        t.Layout();
        const QPoint press = MarkerPoint(event);
        QTest::mousePress(t.View, Qt::LeftButton, Qt::NoModifier, press);
        MoveHeld(t.View, SamplePoint(t.Item, 12));
        QVERIFY(event->FTime != 6 * 65536);
        // The step is already on the undo list while the button is held, so Escape has to remove
        // it and not just put the event back.
        QCOMPARE(t.Steps(), 1);
        QTest::keyClick(&t.F.Main(), Qt::Key_Escape);
        QCOMPARE(event->FTime, 6 * 65536);
        QCOMPARE(MarkerPoint(event), press);
        QCOMPARE(t.Doc().Card().CurrentFrame, 0);
        QCOMPARE(t.Steps(), 0);
        QVERIFY(!t.F.Main().StageInput()->Confined());
        QCOMPARE(t.Doc().Card().SelectedItem, t.Item);
        // The rest of the gesture moves nothing.
        MoveHeld(t.View, SamplePoint(t.Item, 16));
        // The real release still arrives after Escape. It must not finish the cancelled drag or
        // add a step.
        QTest::mouseRelease(t.View, Qt::LeftButton, Qt::NoModifier, SamplePoint(t.Item, 16));
        QCOMPARE(event->FTime, 6 * 65536);
        QCOMPARE(t.Steps(), 0);
    }

    // An entry's sign is its state: "+" enabled, "-" disabled. With nothing to edit the second
    // entry is disabled, and the timed popup's first entry reads "Add" in place of "New" once an
    // event stands at the current frame.
    void theSideButtonsLightAndOpenTheirPopups_data()
    {
        QTest::addColumn<int>("row");           // 0 motion, 1 user events, 2 timed events
        QTest::addColumn<bool>("withEvents");   // the item has user and timed events at the current frame
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("call");      // what the first entry asks of the event dialogs
        QTest::newRow("user events, none yet") << 1 << false << "PopupInteraction"
                                               << QStringList{"+Add User Event", "-Edit User Events"}
                                               << "new " + UserEventPrompt;
        QTest::newRow("user events") << 1 << true << "PopupInteraction"
                                     << QStringList{"+Add User Event", "+Edit User Events"} << "new " + UserEventPrompt;
        QTest::newRow("timed events, none yet") << 2 << false << "PopupEvent"
                                                << QStringList{"+New Timed Event", "-Edit Events"}
                                                << "new " + TimedEventPrompt;
        QTest::newRow("timed events, one here") << 2 << true << "PopupEvent"
                                                << QStringList{"+Add Timed Event", "+Edit Events"}
                                                << "new " + TimedEventPrompt;
        QTest::newRow("motion") << 0 << false << QString() << QStringList() << QString();
    }
    // Follows one side button through hovering, clicking and choosing from its popup. The motion
    // row has no popup and ends after the click.
    void theSideButtonsLightAndOpenTheirPopups()
    {
        QFETCH(int, row);
        QFETCH(bool, withEvents);
        QFETCH(QString, popup);
        QFETCH(QStringList, entries);
        QFETCH(QString, call);
        TMarkerStage t;
        if (withEvents) {
            // Both kinds are added whichever row is tested. The timed one goes to frame 0, the
            // frame the stage shows, so that it counts as an event here.
            AddColorAction(t.Item, UserEvents(t.Item), 1, true);
            EventWithColor(t.Item, 0, 1);
        }
        t.Layout();
        const QRect button = TSideButtons::ButtonRect(*t.Item, row);
        // The hit kinds of the buttons go down by one from row to row, so row 2 gives
        // hkTimedEventButton.
        const int kind = hkMotionButton - row;
        const QPoint on = button.center();

        // Under the pointer the button lights: its hovered picture is drawn.
        Hover(t.View, on);
        QCOMPARE(t.View->HoverButton(), kind);
        TSideButtons art;
        art.Load();
        const int lit = TSideButtons::PictureIndex(*t.Item, 4 * row, true);
        // If the lit and unlit pictures were the same, the pixel comparison below would pass
        // without proving that the button lights.
        QVERIFY(art.Picture(lit) != art.Picture(TSideButtons::PictureIndex(*t.Item, 4 * row, false)));
        const QImage picture = art.Picture(lit).convertToFormat(QImage::Format_ARGB32);
        int mismatches = 0;
        // Just the fully opaque pixels are compared; through the others the stage shows, and their
        // colour depends on what lies beneath.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) == 255
                    && t.View->Picture().pixel(button.topLeft() + QPoint(x, y)) != picture.pixel(x, y))
                    ++mismatches;
        QCOMPARE(mismatches, 0);
        Hover(t.View, QPoint(400, 110)); // off the buttons
        QCOMPARE(t.View->HoverButton(), 0);

        QString opened;
        QStringList shownEntries;
        QPoint at;
        QMenu *menu = nullptr;
        // Takes the menu, its place and its entries as the popup is asked for. The entries are
        // read here because their text and state are those of this moment, and the actions
        // triggered later may change them.
        t.F.Main().StageInput()->OnOpenPopup = [&](QMenu *m, QPoint p) {
            opened = m->objectName();
            at = p;
            menu = m;
            for (QAction *entry : m->actions())
                shownEntries << (entry->isEnabled() ? "+" : "-") + entry->text();
        };
        // Counts the triggers of the path entry: one for the motion button, none for the two event
        // buttons.
        QSignalSpy path(t.F.Main().Action(QStringLiteral("MIPathCreate")), &QAction::triggered);
        QTest::mouseClick(t.View, Qt::LeftButton, Qt::NoModifier, on);
        QCOMPARE(t.Doc().Card().SelectedItem, t.Item);
        if (popup.isEmpty()) {
            // The motion button creates or continues the path.
            QCOMPARE(opened, QString());
            QCOMPARE(path.count(), 1);
            return;
        }
        QCOMPARE(path.count(), 0);
        QCOMPARE(opened, popup);
        // The popup opens 5 pixels right of and 5 below the click, in screen coordinates.
        QCOMPARE(at, t.View->mapToGlobal(on + QPoint(5, 5)));
        QCOMPARE(shownEntries, entries);

        // Counted before the entry is chosen, since the item may already have a user action and
        // the count must grow by exactly one.
        const qsizetype users = UserEvents(t.Item).Count();
        menu->actions().first()->trigger();
        QCOMPARE(t.Dialogs.Calls, QStringList{call});
        QCOMPARE(t.Steps(), 1);
        if (row == 1) {
            QCOMPARE(UserEvents(t.Item).Count(), users + 1);
            QCOMPARE(t.Doc().History().UndoCaption(), QStringLiteral("&Undo add user event"));
        } else {
            // One event at the current frame, holding what the window made.
            QCOMPARE(FramesOf(t.Item), QList<qint32>{0});
            QCOMPARE(ColorsOf(t.Item->FTimedEvents.At<TTimeActions>(0)).last(), t.Dialogs.Color);
            QCOMPARE(t.Doc().History().UndoCaption(), QStringLiteral("&Undo add event"));
        }
        if (!withEvents)
            return;
        // The second entry opens the event editor.
        menu->actions().last()->trigger();
        // Timed events are edited by index, here 0 for the one event; user events have none and
        // pass -1.
        QCOMPARE(t.Dialogs.Calls.last(), row == 1 ? QStringLiteral("edit -1 user") : QStringLiteral("edit 0 timed"));
    }

    void theLitButtonGoesOutWithTheSelection()
    {
        TMarkerStage t;
        t.Layout();
        Hover(t.View, TSideButtons::ButtonRect(*t.Item, 2).center());
        QCOMPARE(t.View->HoverButton(), int(hkTimedEventButton));
        // Kept to compare with the picture after the item is selected again; the same picture
        // would mean that the button was still drawn lit.
        const QImage lit = t.View->Picture();
        // Tab past the only item selects the stage.
        QTest::keyClick(&t.F.Main(), Qt::Key_Tab);
        QVERIFY(t.Doc().Editing().StageSelected());
        QCOMPARE(t.View->HoverButton(), 0);
        // Selected again, its buttons are drawn unlit.
        QTest::keyClick(&t.F.Main(), Qt::Key_Tab);
        QCOMPARE(t.Doc().Card().SelectedItem, t.Item);
        // The pointer has not moved since the hover, but selecting the item again must not light
        // the button by itself; that takes a new move.
        QCOMPARE(t.View->HoverButton(), 0);
        QVERIFY(t.View->Picture() != lit);
    }

    // On a repeating path the item can be seen in a later round, while a marker has its place
    // along the path. The new event must be given a time whose marker falls where the item is
    // seen.
    void aNewTimedEventsMarkerStandsWhereTheItemIs()
    {
        TMarkerStage t;
        SetPathType(*t.Item, ptRepeat);
        t.Doc().Playback().SeekTo(130);
        t.Layout();
        // Read before the new event is added, so the marker is measured against the place seen at
        // the click.
        const QPoint item(t.Item->FPosX, t.Item->FPosY);
        QMenu *menu = nullptr;
        t.F.Main().StageInput()->OnOpenPopup = [&](QMenu *m, QPoint) { menu = m; };
        QTest::mouseClick(t.View, Qt::LeftButton, Qt::NoModifier, TSideButtons::ButtonRect(*t.Item, 2).center());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupEvent"));
        menu->actions().first()->trigger();
        QCOMPARE(t.Item->FTimedEvents.Count(), 1);
        const auto *event = t.Item->FTimedEvents.At<TTimeActions>(0);
        // Frame 130 is past the first round, so the event must take the earlier frame at which the
        // item passes the same place, not the frame shown.
        QVERIFY(event->FTime / 65536 < 130);
        QVERIFY(event->FMarkerSample >= 0);
        // The marker stands on the path within the last frame's move behind the item.
        const QPoint marker = MarkerPoint(event);
        // At speed 10 a frame's move is at most 10 pixels; the half pixel more leaves room for
        // both points being whole pixels.
        QVERIFY2(QLineF(marker, item).length() <= 10.5,
                 qPrintable(QStringLiteral("marker %1,%2 item %3,%4").arg(marker.x()).arg(marker.y()).arg(item.x()).arg(item.y())));
        // And it is drawn there: navy inside.
        QCOMPARE(t.View->Picture().pixel(marker), qRgb(0, 0, 128));
    }

    void theMarkersPopupDeletesTheEventPoint_data()
    {
        QTest::addColumn<int>("frame"); // beyond the path's end (frame 100): in the column
        QTest::newRow("on the curve") << 6;
        QTest::newRow("in the column") << 400;
    }
    void theMarkersPopupDeletesTheEventPoint()
    {
        QFETCH(int, frame);
        TMarkerStage t;
        EventWithColor(t.Item, frame, 1);
        TTimeActions *kept = EventWithColor(t.Item, 3, 2);
        t.Layout();
        // The events are kept in order of time, not of adding: frame 3 was added second but is at
        // index 0, so the later event is at index 1.
        TTimeActions *doomed = t.Item->FTimedEvents.At<TTimeActions>(1);
        QCOMPARE(doomed->FMarkerSample < 0, frame == 400);
        QMenu *menu = nullptr;
        t.F.Main().StageInput()->OnOpenPopup = [&](QMenu *m, QPoint) { menu = m; };
        QTest::mouseClick(t.View, Qt::RightButton, Qt::NoModifier, MarkerPoint(doomed));
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupEventPoint"));
        // A press on a column marker jumps to its event.
        if (frame == 400)
            QCOMPARE(t.Doc().Card().CurrentFrame, 400);
        // Found by name, so the test does not depend on where the entry stands in the popup.
        menu->findChild<QAction *>(QStringLiteral("PopupDeleteEvent"))->trigger();
        QCOMPARE(t.Item->FTimedEvents.Count(), 1);
        QCOMPARE(t.Item->FTimedEvents.At<TTimeActions>(0), kept);
        QCOMPARE(t.Doc().History().UndoCaption(), QStringLiteral("&Undo remove event point"));
        QTest::keyClick(&t.F.Main(), Qt::Key_Z, Qt::ControlModifier);
        // One undo brings the removed event back at its own frame, beside the one that was kept.
        QCOMPARE(FramesOf(t.Doc().Card().CurrentScene->ItemAt(0)), (QList<qint32>{3, frame}));
    }

    void theViewEntryHidesAndShowsTheMarkers()
    {
        TMarkerStage t;
        TTimeActions *event = EventWithColor(t.Item, 6, 1);
        t.Layout();
        QAction *view = t.F.Main().Action(QStringLiteral("MIViewTimedEvents"));
        QVERIFY(view->isChecked());
        const QPoint marker = MarkerPoint(event);
        // Shows that the marker is drawn before it is hidden; otherwise the check that its colour
        // is gone would prove nothing.
        QCOMPARE(t.View->Picture().pixel(marker), qRgb(0, 0, 128));
        view->trigger();
        // Brings the entry's check mark up to date before it is read.
        t.F.Main().UpdateMenus();
        QVERIFY(!view->isChecked());
        QVERIFY(t.View->Picture().pixel(marker) != qRgb(0, 0, 128));
        // Without the markers a press there is no marker press.
        QTest::mouseClick(t.View, Qt::LeftButton, Qt::NoModifier, marker);
        QVERIFY(t.Doc().Editing().FHitKind != hkCurveMarker);
        view->trigger();
        QCOMPARE(t.View->Picture().pixel(marker), qRgb(0, 0, 128));
    }

    void theHoverCursorStandsBesideThePointer()
    {
        // While playing, the pointer over an item with user events shows the
        // item's cursor with its top-left 10 pixels right of and 2 below
        // the pointer; elsewhere on the stage none is drawn.
        TMarkerStage t;
        AddColorAction(t.Item, t.Item->FGfx->FUserEvents, 9, true);
        // A path of one point keeps the item still while playing, so the two pictures taken below
        // differ by the cursor and not by a move of the item.
        SetPath(t.Item, {{100, 60}});
        TPlaybackEngine &playback = t.Doc().Playback();
        playback.StartPlay();
        Hover(t.View, QPoint(300, 100));
        // The hover is followed by a tick before the cursor is looked at, both here and over the
        // item, so that the engine has taken in the new pointer place.
        playback.PlayTick();
        QVERIFY(!playback.HoverCursor());
        const QImage away = t.View->Picture();
        const QPoint pointer(104, 63);
        Hover(t.View, pointer);
        playback.PlayTick();
        QVERIFY(playback.HoverCursor());
        const QImage over = t.View->Picture();
        // Grows to the smallest rectangle around the pixels that differ between the two pictures;
        // it stays empty if nothing was drawn.
        QRect drawn;
        for (int y = 0; y < over.height(); ++y)
            for (int x = 0; x < over.width(); ++x)
                if (over.pixel(x, y) != away.pixel(x, y))
                    drawn |= QRect(x, y, 1, 1);
        // Stopped ahead of the last checks, because a failed check returns from the test at once.
        playback.StopPlay();
        QVERIFY(!drawn.isEmpty());
        // For the pointer at (104, 63) the box starts at (114, 65). The drawn part may be smaller
        // than 32 x 32, as see-through pixels of a cursor leave no difference, so it is tested for
        // lying inside and not for being equal.
        const QRect cursorBox(pointer + QPoint(10, 2), QSize(32, 32));
        QVERIFY2(cursorBox.contains(drawn), qPrintable(QStringLiteral("drawn at %1,%2 %3 x %4")
                                                          .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
    }

    void selectEventShowsItsFrame()
    {
        TMarkerStage t;
        EventWithColor(t.Item, 6, 1);
        EventWithColor(t.Item, 30, 2);
        t.Layout();
        const QImage atStart = t.View->Picture();
        // Index 1 is the event at frame 30. Selecting it must move the current frame there and
        // redraw the stage with no seek by the test.
        t.Doc().Events().SelectEvent(1);
        QCOMPARE(t.Doc().Card().CurrentFrame, 30);
        QVERIFY(t.View->Picture() != atStart);
        TStageComposer fresh;
        fresh.ComposeStage(StageComposeInput(t.Doc(), t.View->HoverButton()));
        QVERIFY(fresh.Picture() == t.View->Picture());
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestEditorEventStage)
#include "test_editor_eventstage.moc"
