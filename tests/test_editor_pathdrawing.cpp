// Drawing a motion path with the mouse on the stage view of the running
// editor: "&Create Path" and the motion button enter path mode with the
// item and its "DRAG ME!" frame shown, a stroke of mouse moves is shown as
// it is drawn and becomes the path the simplification gives for the same
// points, one Ctrl+Z undoes it, and dragging a handle reshapes the path.
#include "commands/carddocument.h"
#include "commands/pathdrawing.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/scene.h"
#include "editor/bezierform.h"
#include "editor/stageview.h"
#include "motion/playback.h"
#include "support/cardbuilder.h"
#include "support/documentfixture.h"
#include "support/editorfixture.h"
#include "support/pathpoints.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// A move with the left button held, as the window system sends it while
// the view holds the pointer.
void MoveHeld(QWidget *view, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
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

// A 16 x 16 image at (60, 60) on a borderless new card, selected by a click.
TItemBase *BallSelected(TEditorFixture &f)
{
    WritePicture(ImageFolder(), QStringLiteral("Ball"), 16, 16);
    TItemBase *ball = AddImageItem(f.Doc().Card().CurrentScene, QStringLiteral("Ball"), 60, 60);
    f.Doc().Card().CurrentStage()->BorderWidth = 0;
    f.Doc().Playback().Seek();
    QTest::mouseClick(f.Main().StageView(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    return ball;
}

TItemBase *FirstItem(TEditorFixture &f)
{
    return f.Doc().Card().CurrentScene->ItemAt(0);
}

} // namespace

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
        const QRect bounds = TStageEditor::ItemBounds(*ball);
        QPoint button(-1, -1);
        for (int y = bounds.top() - 40; y < bounds.bottom() + 40 && button.x() < 0; ++y)
            for (int x = bounds.right(); x < bounds.right() + 60 && button.x() < 0; ++x)
                if (TStageEditor::SideButtonAt(*ball, x, y) == hkMotionButton)
                    button = QPoint(x, y);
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
