// Drawing a motion path with the mouse on the stage view of the running
// editor: "&Create Path" and the motion button enter path mode with the
// item and its "DRAG ME!" frame shown, a stroke of mouse moves is shown as
// it is drawn and becomes the path the simplification gives for the same
// points, one Ctrl+Z undoes it, and dragging a handle reshapes the path;
// the info bar names what lies under the pointer meanwhile, and Escape or a
// tool button ends path mode with an unfinished gesture put back.
#include "base/infobar.h"
#include "commands/carddocument.h"
#include "commands/pathdrawing.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/scene.h"
#include "editor/bezierform.h"
#include "editor/bmpbutton.h"
#include "editor/propertystrip.h"
#include "editor/stageview.h"
#include "motion/playback.h"
#include "support/cardbuilder.h"
#include "support/documentfixture.h"
#include "support/editorfixture.h"
#include "support/pathpoints.h"

#include <QLabel>
#include <QtTest>

Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// A move with the left button held, as the window system sends it while
// the view holds the pointer (or with no button, as over the view).
void MoveHeld(QWidget *view, QPoint to, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

void DrawOn(QWidget *view, const QList<QPoint> &trail)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, trail.first());
    for (qsizetype i = 1; i < trail.size(); ++i)
        MoveHeld(view, trail[i]);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, trail.last());
}

// A 16 x 16 image at (60, 60), or elsewhere, on a borderless new card,
// selected by a click.
TItemBase *BallSelected(TEditorFixture &f, QPoint at = QPoint(60, 60))
{
    WritePicture(ImageFolder(), QStringLiteral("Ball"), 16, 16);
    TItemBase *ball = AddImageItem(f.Doc().Card().CurrentScene, QStringLiteral("Ball"), at.x(), at.y());
    f.Doc().Card().CurrentStage()->BorderWidth = 0;
    f.Doc().Playback().Seek();
    QTest::mouseClick(f.Main().StageView(), Qt::LeftButton, Qt::NoModifier, at);
    return ball;
}

// A point of the motion button beside the item, or (-1, -1).
QPoint MotionButtonOf(const TItemBase *item)
{
    const QRect bounds = TStageEditor::ItemBounds(*item);
    for (int y = bounds.top() - 40; y < bounds.bottom() + 40; ++y)
        for (int x = bounds.right(); x < bounds.right() + 60; ++x)
            if (TStageEditor::SideButtonAt(*item, x, y) == hkMotionButton)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

// How path mode is under way in the info-bar and Escape tests.
enum TGesture { gsWaiting, gsStroke, gsHandleDrag };

// The ball at (200, 60) with a path to the left, (200, 60) - (120, 20) -
// (40, 60), whose on-curve points are the anchors and (120, 40) for the
// control; path mode entered as the gesture says, the button still held
// for a stroke or a drag. Gives the path the gesture started from.
QList<qint32> EnterPathMode(TEditorFixture &f, TItemBase *ball, TGesture gesture, bool continued)
{
    TMainForm &main = f.Main();
    if (continued) {
        SetPath(ball, {{200, 60}, {120, 20}, {40, 60}});
        f.Doc().Playback().Seek();
    }
    const QList<qint32> before = ball->FPathPoints;
    TStageView *view = main.StageView();
    if (gesture == gsHandleDrag) {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 60));
        MoveHeld(view, QPoint(30, 90));
    } else {
        main.BezierForm()->CreateOrContinue();
        if (gesture == gsStroke) {
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
            for (const QPoint &at : Trail({{200, 60}, {260, 100}, {320, 40}}))
                MoveHeld(view, at);
        }
    }
    return before;
}

TItemBase *FirstItem(TEditorFixture &f)
{
    return f.Doc().Card().CurrentScene->ItemAt(0);
}

} // namespace

Q_DECLARE_METATYPE(TGesture)

class TestEditorPathDrawing : public QObject
{
    Q_OBJECT

private slots:
    void aStrokeOfMouseMovesBecomesTheSimplifiedPath_data()
    {
        QTest::addColumn<QList<QPoint>>("trail");
        QTest::addColumn<int>("dirType");
        QTest::newRow("wave") << Trail({{60, 60}, {120, 20}, {180, 100}, {240, 20}, {300, 100}, {400, 60}}) << 0;
        QTest::newRow("closing loop") << Trail({{60, 60}, {200, 60}, {200, 110}, {60, 110}, {62, 62}}) << 1;
        QTest::newRow("leaving the stage") << Trail({{60, 60}, {200, 60}, {300, -40}, {520, -40}}) << 0;
    }
    void aStrokeOfMouseMovesBecomesTheSimplifiedPath()
    {
        QFETCH(QList<QPoint>, trail);
        QFETCH(int, dirType);
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *ball = BallSelected(f);
        QCOMPARE(f.Doc().Card().SelectedItem, ball);
        main.UpdateMenus();
        main.Action(QStringLiteral("MIPathCreate"))->trigger();
        QCOMPARE(main.Mode(), int(TMainForm::mdPathDrawing));
        TStageView *view = main.StageView();
        DrawOn(view, trail);
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        QVERIFY(!QWidget::mouseGrabber());
        QList<qint32> expected = SimplifiedStroke(trail);
        if (dirType == 1)
            expected.last() = expected.first();
        QCOMPARE(ball->FPathPoints, expected);
        QCOMPARE(int(ball->FPathDirType), dirType);
        QCOMPARE(f.Doc().History().UndoList.Count(), 1);
        QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FirstItem(f)->FPathPoints, PathOf({{60, 60}}));
        QVERIFY(!f.Doc().History().CanUndo());
    }

    void theViewShowsTheWaitingItemAndTheStrokeAsItIsDrawn()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        BallSelected(f);
        main.BezierForm()->CreateOrContinue();
        TStageView *view = main.StageView();
        // The red frame of "DRAG ME!" around the item's 16 x 16 box.
        QCOMPARE(view->grab().toImage().pixel(52, 52), qRgb(255, 0, 0));
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
        QCOMPARE(QWidget::mouseGrabber(), view);
        const QList<QPoint> trail = Trail({{60, 60}, {200, 60}, {200, 100}});
        for (qsizetype i = 1; i < trail.size(); ++i)
            MoveHeld(view, trail[i]);
        const QImage shown = view->grab().toImage();
        QCOMPARE(shown.pixel(120, 60), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(200, 80), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(120, 90), qRgb(255, 255, 255));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, trail.last());
        QVERIFY(!main.BezierForm()->Drawing().Active());
    }

    void theMotionButtonStartsAStroke()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *ball = BallSelected(f);
        const QPoint button = MotionButtonOf(ball);
        QVERIFY(button.x() >= 0);
        QTest::mouseClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, button);
        QCOMPARE(main.Mode(), int(TMainForm::mdPathDrawing));
        QCOMPARE(main.BezierForm()->Drawing().Editor().State(), TPathEditor::esWaiting);
        DrawOn(main.StageView(), Trail({{60, 60}, {160, 60}}));
        QCOMPARE(ball->FPathPoints, SimplifiedStroke(Trail({{60, 60}, {160, 60}})));
    }

    void draggingAHandleReshapesThePathAndCtrlZPutsItBack()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *ball = BallSelected(f);
        SetPath(ball, {{60, 60}, {120, 60}, {180, 60}});
        f.Doc().Playback().Seek();
        TStageView *view = main.StageView();
        QList<QPoint> trail;
        for (int y = 60; y >= 30; y -= 5)
            trail.append(QPoint(120, y));
        DrawOn(view, trail);
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        QCOMPARE(ball->FPathPoints, PathOf({{60, 60}, {120, 0}, {180, 60}}));
        QCOMPARE(f.Doc().History().UndoCaption(), QStringLiteral("&Undo Edit path"));
        QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FirstItem(f)->FPathPoints, PathOf({{60, 60}, {120, 60}, {180, 60}}));
    }

    // While the path is drawn, the info bar tells what lies under the
    // pointer of what the path editor shows: the item, its handles (anchor
    // or control point) and its curve, the stage; the side buttons are not
    // shown and name nothing.
    void theInfoBarNamesWhatLiesUnderThePointerInPathMode_data()
    {
        QTest::addColumn<TGesture>("gesture");
        QTest::addColumn<bool>("continued"); // the item has a path already
        QTest::addColumn<QPoint>("pointer"); // (-1, -1): where the motion button stands while editing
        QTest::addColumn<int>("number");
        QTest::newRow("the item without a path") << gsWaiting << false << QPoint(200, 60) << 2800;
        QTest::newRow("the item with its path") << gsWaiting << true << QPoint(192, 66) << 2802;
        QTest::newRow("an anchor point") << gsWaiting << true << QPoint(43, 57) << 2930;
        QTest::newRow("a control point") << gsWaiting << true << QPoint(120, 40) << 2940;
        QTest::newRow("the curve between handles") << gsWaiting << true << QPoint(160, 45) << 2910;
        QTest::newRow("the bare stage") << gsWaiting << true << QPoint(300, 100) << 2794;
        QTest::newRow("no motion button beside the item") << gsWaiting << true << QPoint(-1, -1) << 2794;
        QTest::newRow("the item following the stroke") << gsStroke << false << QPoint(330, 45) << 2800;
        QTest::newRow("the anchor being dragged") << gsHandleDrag << true << QPoint(20, 100) << 2930;
    }
    void theInfoBarNamesWhatLiesUnderThePointerInPathMode()
    {
        QFETCH(TGesture, gesture);
        QFETCH(bool, continued);
        QFETCH(QPoint, pointer);
        QFETCH(int, number);
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *ball = BallSelected(f, QPoint(200, 60));
        if (pointer == QPoint(-1, -1)) {
            pointer = MotionButtonOf(ball);
            QVERIFY(pointer.x() >= 0);
        }
        EnterPathMode(f, ball, gesture, continued);
        QCOMPARE(main.Mode(), int(TMainForm::mdPathDrawing));
        main.ShowInfo(2004); // something else first
        MoveHeld(main.StageView(), pointer, gesture == gsWaiting ? Qt::NoButton : Qt::LeftButton);
        QCOMPARE(InfoBar().CurrentInfoNumber(), number);
        QCOMPARE(main.InfoLabel()->text(), InfoBar().InfoText(number));
    }

    // Escape leaves path mode wherever the gesture is: the path is as
    // before, no step is left, the item stays selected, the view shows the
    // card again; a release still to come does nothing, and the next
    // Escape deselects.
    void escapeLeavesPathModeWithTheGesturePutBack_data()
    {
        QTest::addColumn<TGesture>("gesture");
        QTest::addColumn<bool>("continued");
        QTest::newRow("waiting for the stroke") << gsWaiting << false;
        QTest::newRow("a stroke under way") << gsStroke << false;
        QTest::newRow("a continued path drawn on") << gsStroke << true;
        QTest::newRow("a handle being dragged") << gsHandleDrag << true;
    }
    void escapeLeavesPathModeWithTheGesturePutBack()
    {
        QFETCH(TGesture, gesture);
        QFETCH(bool, continued);
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *ball = BallSelected(f, QPoint(200, 60));
        const QList<qint32> before = EnterPathMode(f, ball, gesture, continued);
        QCOMPARE(main.Mode(), int(TMainForm::mdPathDrawing));
        // The panels step aside while the path is drawn.
        QWidget *panel = main.PropertyStrip()->ImagePanel;
        QVERIFY(!panel->isVisible());
        TStageView *view = main.StageView();
        QTest::keyClick(&main, Qt::Key_Escape);
        QVERIFY(panel->isVisible());
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        QVERIFY(!main.BezierForm()->Drawing().Active());
        QVERIFY(!QWidget::mouseGrabber());
        QCOMPARE(f.Doc().Card().SelectedItem, ball);
        QCOMPARE(ball->FPathPoints, before);
        QVERIFY(!f.Doc().History().CanUndo());
        QVERIFY(main.Action(QStringLiteral("MIItemDeselect"))->isEnabled());
        QCOMPARE(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 view->Picture().convertToFormat(QImage::Format_RGB32));
        if (gesture != gsWaiting)
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(320, 40));
        QCOMPARE(ball->FPathPoints, before);
        QVERIFY(!f.Doc().History().CanUndo());
        QTest::keyClick(&main, Qt::Key_Escape);
        QVERIFY(!f.Doc().Card().SelectedItem);
    }

    // A tool button pressed in path mode ends it first: playing starts from
    // the card, not from under the path editor.
    void aPlayButtonInPathModeEndsItFirst()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *ball = BallSelected(f);
        main.BezierForm()->CreateOrContinue();
        QCOMPARE(main.Mode(), int(TMainForm::mdPathDrawing));
        TBmpButton *play = main.Button(QStringLiteral("BtnScenePlay"));
        QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
        QCOMPARE(main.Mode(), int(TMainForm::mdPlaying));
        QVERIFY(!main.BezierForm()->Drawing().Active());
        QTest::keyClick(&main, Qt::Key_Space);
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        QCOMPARE(ball->FPathPoints, PathOf({{60, 60}}));
    }

    // A card opened while the path is drawn (a dropped file, say) replaces
    // the item drawn on: path mode ends, and later presses touch nothing of
    // the card that went.
    void aCardOpenedMeanwhileEndsPathMode()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        BallSelected(f);
        main.BezierForm()->CreateOrContinue();
        QVERIFY(main.OpenCard(QStringLiteral(SITELARKS_EXAMPLES_DIR "/02-two-scenes.orv")));
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        QVERIFY(!main.BezierForm()->Drawing().Active());
        QVERIFY(!f.Doc().History().CanUndo());
        DrawOn(main.StageView(), Trail({{60, 60}, {160, 40}}));
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
    }

    void draggingTheLastAnchorOntoTheFirstClosesThePath()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        TItemBase *ball = BallSelected(f);
        SetPath(ball, {{60, 60}, {120, 20}, {180, 60}, {120, 100}, {100, 90}});
        f.Doc().Playback().Seek();
        DrawOn(main.StageView(), Trail({{100, 90}, {80, 80}, {63, 57}}));
        QCOMPARE(int(ball->FPathDirType), 1);
        QCOMPARE(ball->FPathPoints.last(), ball->FPathPoints.first());
    }
};

QTEST_MAIN(TestEditorPathDrawing)
#include "test_editor_pathdrawing.moc"
