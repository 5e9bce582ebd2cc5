// Drawing and reshaping a path on the open card without a window: path mode
// from create to release, the stroke committed exactly as the simplification
// gives it, one undo step per gesture ("Edit path", or "Trim path" when a
// continued path is cut), none for a gesture that changes nothing or that
// Escape cancelled, and the editor's frame over the stage.
#include "commands/pathdrawing.h"
#include "support/documentfixture.h"
#include "support/pathpoints.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

void Draw(TPathDrawing &drawing, const QList<QPoint> &trail)
{
    drawing.MouseDown(trail.first().x(), trail.first().y());
    for (qsizetype i = 1; i < trail.size(); ++i)
        drawing.MouseMove(trail[i].x(), trail[i].y());
    drawing.MouseUp();
}

struct TPathCard : TDocumentFixture
{
    TPathCard()
    {
        ResetLookSettings();
        WritePicture(ImageFolder(), QStringLiteral("Ball"), 16, 16);
        Ball = AddImage(QStringLiteral("Ball"), 60, 60);
        Card().CurrentStage()->BorderWidth = 0;
        Select(Ball);
        Seek();
    }
    TItemBase *Ball = nullptr;
};

} // namespace

class TestPathDrawing : public QObject
{
    Q_OBJECT

private slots:
    void aStrokeBecomesThePathTheSimplificationGives_data()
    {
        QTest::addColumn<QList<QPoint>>("trail");
        QTest::addColumn<int>("dirType");
        QTest::newRow("straight") << Trail({{60, 60}, {200, 60}}) << 0;
        QTest::newRow("two corners") << Trail({{60, 60}, {160, 60}, {160, 110}, {260, 20}}) << 0;
        QTest::newRow("back within 4 px closes") << Trail({{60, 60}, {160, 60}, {160, 110}, {60, 110}, {63, 64}})
                                                 << 1;
        QTest::newRow("5 px away stays open") << Trail({{60, 60}, {160, 60}, {160, 110}, {60, 110}, {60, 65}}) << 0;
    }
    void aStrokeBecomesThePathTheSimplificationGives()
    {
        QFETCH(QList<QPoint>, trail);
        QFETCH(int, dirType);
        TPathCard f;
        TPathDrawing drawing(*f.Doc);
        QVERIFY(drawing.CreateOrContinue());
        QVERIFY(drawing.Active());
        QCOMPARE(f.Doc->Playback().FEditMode, int(emPathDrawing));
        Draw(drawing, trail);
        QVERIFY(!drawing.Active());
        QCOMPARE(f.Doc->Playback().FEditMode, int(emEditing));
        QList<qint32> expected = SimplifiedStroke(trail);
        if (dirType == 1)
            expected.last() = expected.first();
        QCOMPARE(f.Ball->FPathPoints, expected);
        QCOMPARE(int(f.Ball->FPathDirType), dirType);
        QVERIFY(!f.Ball->FCurve.isEmpty());
        QCOMPARE(f.History().UndoList.Count(), 1);
        QCOMPARE(f.History().UndoCaption(), QStringLiteral("&Undo Edit path"));
        // The item plays along its new path.
        f.Card().SetCurTimeLine(10);
        f.Seek();
        QVERIFY(QPoint(f.Ball->FPosX, f.Ball->FPosY) != trail.first());
        QVERIFY(f.History().Undo());
        QCOMPARE(f.Card().CurrentScene->ItemAt(0)->FPathPoints, PathOf({{60, 60}}));
    }

    void continuingCutsThePathAndOneUndoRestoresItWhole()
    {
        TPathCard f;
        SetPath(f.Ball, {{60, 60}, {120, 20}, {180, 60}, {240, 100}, {300, 60}});
        f.Card().SetCurTimeLine(30); // past point 2: the first segment is kept
        f.Seek();
        const QList<qint32> before = f.Ball->FPathPoints;
        const QPoint at(f.Ball->FPosX, f.Ball->FPosY);
        TPathDrawing drawing(*f.Doc);
        QVERIFY(drawing.CreateOrContinue());
        Draw(drawing, Trail({at, at + QPoint(0, 50), at + QPoint(80, 50)}));
        QCOMPARE(f.History().UndoList.Count(), 1);
        QCOMPARE(f.History().UndoCaption(), QStringLiteral("&Undo Trim path"));
        QVERIFY(f.Ball->FPathPoints != before);
        QCOMPARE(f.Ball->FPathPoints.first(), before.first()); // the kept part leads in
        QCOMPARE(PointX(f.Ball->FPathPoints.last()), at.x() + 80);
        QVERIFY(f.History().Undo());
        QCOMPARE(f.Card().CurrentScene->ItemAt(0)->FPathPoints, before);
    }

    void aPressBesideTheItemEndsTheModeWithoutAStep()
    {
        TPathCard f;
        TPathDrawing drawing(*f.Doc);
        QVERIFY(drawing.CreateOrContinue());
        Draw(drawing, Trail({{200, 100}, {260, 100}}));
        QVERIFY(!drawing.Active());
        QCOMPARE(f.Ball->FPathPoints, PathOf({{60, 60}}));
        QVERIFY(!f.History().CanUndo());
    }

    void draggingAHandleSolvesItsPointAndIsOneStep()
    {
        TPathCard f;
        SetPath(f.Ball, {{60, 60}, {120, 60}, {180, 60}});
        f.Seek();
        // The press the stage editing took on the middle handle.
        f.Editing().MouseDown(Qt::LeftButton, false, false, 120, 60);
        QCOMPARE(f.Editing().FHitKind, int(hkHandle));
        QCOMPARE(f.Editing().FHitIndex, 1);
        TPathDrawing drawing(*f.Doc);
        QVERIFY(drawing.StartOnHandle(120, 60));
        QCOMPARE(drawing.Editor().State(), TPathEditor::esDragging);
        for (int y = 58; y >= 30; y -= 4)
            drawing.MouseMove(120, y);
        drawing.MouseUp();
        QVERIFY(!drawing.Active());
        // The curve now passes through the mouse at its middle: the control lies twice as far out.
        QCOMPARE(f.Ball->FPathPoints, PathOf({{60, 60}, {120, 0}, {180, 60}}));
        QCOMPARE(f.History().UndoList.Count(), 1);
        QCOMPARE(f.History().UndoCaption(), QStringLiteral("&Undo Edit path"));
        QVERIFY(f.History().Undo());
        QCOMPARE(f.Card().CurrentScene->ItemAt(0)->FPathPoints, PathOf({{60, 60}, {120, 60}, {180, 60}}));
    }

    void aHandleDraggedBackWhereItWasLeavesNoStep()
    {
        TPathCard f;
        SetPath(f.Ball, {{60, 60}, {120, 60}, {180, 60}});
        f.Seek();
        f.Editing().MouseDown(Qt::LeftButton, false, false, 180, 60);
        TPathDrawing drawing(*f.Doc);
        QVERIFY(drawing.StartOnHandle(180, 60));
        drawing.MouseMove(190, 70);
        drawing.MouseMove(180, 60);
        drawing.MouseUp();
        QCOMPARE(f.Ball->FPathPoints, PathOf({{60, 60}, {120, 60}, {180, 60}}));
        QVERIFY(!f.History().CanUndo());
    }

    // Escape in path mode, at each point of a gesture: the path is as it
    // was before, no step is left, and the release that follows is nobody's.
    void cancellingPutsTheUnfinishedGestureBack_data()
    {
        QTest::addColumn<bool>("continued"); // the item has a path, the timeline past its first segment
        QTest::addColumn<bool>("onHandle");  // the press dragged a handle instead of waiting for a stroke
        QTest::addColumn<int>("moves");      // moves made with the button held
        QTest::newRow("waiting for the stroke") << false << false << -1;
        QTest::newRow("pressed on the item") << false << false << 0;
        QTest::newRow("a stroke under way") << false << false << 6;
        QTest::newRow("a continued path cut and drawn on") << true << false << 6;
        QTest::newRow("a handle being dragged") << true << true << 6;
    }
    void cancellingPutsTheUnfinishedGestureBack()
    {
        QFETCH(bool, continued);
        QFETCH(bool, onHandle);
        QFETCH(int, moves);
        TPathCard f;
        if (continued) {
            SetPath(f.Ball, {{60, 60}, {120, 20}, {180, 60}, {240, 100}, {300, 60}});
            f.Card().SetCurTimeLine(30);
        }
        f.Seek();
        const QList<qint32> points = f.Ball->FPathPoints, curve = f.Ball->FCurve;
        const QPoint at(f.Ball->FPosX, f.Ball->FPosY);
        TPathDrawing drawing(*f.Doc);
        QPoint press = at;
        if (onHandle) {
            press = QPoint(180, 60); // the anchor of point 2
            f.Editing().MouseDown(Qt::LeftButton, false, false, press.x(), press.y());
            QVERIFY(drawing.StartOnHandle(press.x(), press.y()));
        } else {
            QVERIFY(drawing.CreateOrContinue());
            if (moves >= 0)
                drawing.MouseDown(press.x(), press.y());
        }
        for (int i = 1; i <= moves; ++i)
            drawing.MouseMove(press.x() + 9 * i, press.y() - 5 * i);
        if (moves > 0)
            QVERIFY(f.Ball->FPathPoints != points || onHandle);

        QVERIFY(drawing.Cancel());
        QVERIFY(!drawing.Active());
        QCOMPARE(f.Doc->Playback().FEditMode, int(emEditing));
        QCOMPARE(f.Card().SelectedItem, f.Ball);
        QCOMPARE(f.Ball->FPathPoints, points);
        QCOMPARE(f.Ball->FCurve, curve);
        QCOMPARE(QPoint(f.Ball->FPosX, f.Ball->FPosY), at);
        QVERIFY(!f.History().CanUndo());
        QVERIFY(!drawing.Cancel());
        drawing.MouseUp();
        QCOMPARE(f.Ball->FPathPoints, points);
        QVERIFY(!f.History().CanUndo());
    }

    void nothingStartsWithoutASelectedItem()
    {
        TPathCard f;
        f.Select(nullptr);
        TPathDrawing drawing(*f.Doc);
        QVERIFY(!drawing.CreateOrContinue());
        QVERIFY(!drawing.StartOnHandle(60, 60));
        QCOMPARE(f.Doc->Playback().FEditMode, int(emEditing));
    }

    void theFrameShowsTheLabelAndThenTheStroke()
    {
        TPathCard f;
        TPathDrawing drawing(*f.Doc);
        int frames = 0;
        drawing.OnFrame = [&] { ++frames; };
        QVERIFY(drawing.CreateOrContinue());
        QCOMPARE(frames, 1);
        const QImage waiting = drawing.Frame();
        QCOMPARE(waiting.size(), QSize(468, 120));
        // The red frame around the item (16 x 16 centred on 60, 60).
        QCOMPARE(waiting.pixel(52, 52), qRgb(255, 0, 0));
        drawing.MouseDown(60, 60);
        for (int x = 68; x <= 140; x += 8)
            drawing.MouseMove(x, 60);
        // On the white stage the stroke is black, and it reaches the last move.
        QCOMPARE(drawing.Frame().pixel(100, 60), qRgb(0, 0, 0));
        QCOMPARE(drawing.Frame().pixel(90, 100), qRgb(255, 255, 255));
        QVERIFY(frames > 5);
        drawing.MouseUp();
    }
};

QTEST_MAIN(TestPathDrawing)
#include "test_pathdrawing.moc"
