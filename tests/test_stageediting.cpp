// Editing on the stage through the document: hits through see-through
// pixels, the side buttons, handles and curve points of the selected item,
// the drag threshold, arrow-key steps, Tab order, the layer commands with
// their undo codes, duplicate, remove and centre.
#include "document/refcontainer.h"
#include "support/documentfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QStringList Names(const TScene *scene)
{
    QStringList names;
    for (TBaseObject *object : scene->Items.List)
        names.append(static_cast<TItemBase *>(object)->FName);
    return names;
}

QPoint FirstPoint(const TItemBase *item)
{
    return QPoint(PointX(item->FPathPoints[0]), PointY(item->FPathPoints[0]));
}

} // namespace

class TestStageEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDocumentFixture> F;

    TStageEditor &Editing() { return F->Editing(); }

    // Four 20 x 20 images "A" ... "D" side by side, in that stacking order.
    QList<TItemBase *> FourItems()
    {
        QList<TItemBase *> items;
        for (int i = 0; i < 4; ++i) {
            const QString name(QChar(u'A' + i));
            WritePicture(ImageFolder(), name, 20, 20);
            items.append(F->AddImage(name, 40 + 50 * i, 50));
        }
        F->Seek();
        return items;
    }

    // A press, a move to (x, y) and a release with the left button.
    void Drag(QPoint from, QPoint to)
    {
        Editing().MouseDown(Qt::LeftButton, false, false, from.x(), from.y());
        Editing().MouseMove(true, to.x(), to.y());
        Editing().MouseUp(Qt::LeftButton, to.x(), to.y());
    }

private slots:
    void init()
    {
        F = std::make_unique<TDocumentFixture>();
        F->Card().CurrentStage()->BorderWidth = 0;
    }
    void cleanup() { F.reset(); }

    // "Top": 20 x 20 at (100, 50), drawn from (90, 40); only its left half
    // (x 90 ... 99) is opaque, and one column of a colour next to the key.
    // "Base" (opaque, 10 x 10 around (105, 50)) lies beneath its right half.
    void pressesGoThroughTransparentPixels_data()
    {
        QTest::addColumn<bool>("withBase");
        QTest::addColumn<bool>("topSelected");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected"); // item name, or "" for the stage
        QTest::newRow("opaque pixel") << true << false << QPoint(95, 50) << "Top";
        QTest::newRow("transparent pixel, item beneath") << true << false << QPoint(105, 50) << "Base";
        QTest::newRow("transparent pixel, nothing beneath") << false << false << QPoint(105, 50) << "";
        QTest::newRow("near-key colour is opaque") << false << false << QPoint(108, 45) << "Top";
        QTest::newRow("outside every item") << true << false << QPoint(20, 20) << "";
        QTest::newRow("selected: the item beneath first") << true << true << QPoint(105, 50) << "Base";
        QTest::newRow("selected: its own bounds count") << false << true << QPoint(105, 50) << "Top";
        QTest::newRow("bounds include the right edge") << false << true << QPoint(110, 50) << "Top";
        QTest::newRow("left of the bounds") << false << true << QPoint(89, 50) << "";
    }
    void pressesGoThroughTransparentPixels()
    {
        QFETCH(bool, withBase);
        QFETCH(bool, topSelected);
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        if (withBase) {
            WritePicture(ImageFolder(), "Base", 10, 10);
            F->AddImage("Base", 105, 50);
        }
        WriteKeyedPicture("Top", 20, 20, QRect(0, 0, 10, 20));
        QImage top(ImageFolder() + "Top.bmp");
        for (int y = 0; y < 20; ++y)
            top.setPixel(18, y, qRgb(0, 254, 0)); // one step from the key
        top.save(ImageFolder() + "Top.bmp", "BMP");
        TItemBase *item = F->AddImage("Top", 100, 50);
        if (topSelected)
            F->Select(item);
        F->Seek();

        Editing().MouseDown(Qt::LeftButton, false, false, point.x(), point.y());
        Editing().MouseUp(Qt::LeftButton, point.x(), point.y());
        const TItemBase *selected = F->Card().SelectedItem;
        QCOMPARE(selected ? selected->FName : QString(), expected);
        QCOMPARE(Editing().FHitKind, qint32(expected.isEmpty() ? hkStage : hkItem));
        QVERIFY(!F->History().CanUndo()); // a click changes nothing
    }

    void sideButtons_data()
    {
        // A 20 x 20 item at (100, 50): bounds (90, 40) ... (110, 60), so
        // c = 110 and d = 40 without marker shifts.
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        QTest::newRow("motion") << QPoint(115, 45) << int(hkMotionButton);
        QTest::newRow("user events") << QPoint(111, 70) << int(hkUserEventButton);
        QTest::newRow("timed events") << QPoint(129, 99) << int(hkTimedEventButton);
        QTest::newRow("between two buttons") << QPoint(115, 60) << 0;
        QTest::newRow("on the left edge") << QPoint(110, 45) << 0;
        QTest::newRow("right of the column") << QPoint(130, 45) << 0;
        QTest::newRow("below the column") << QPoint(115, 100) << 0;
    }
    void sideButtons()
    {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 100, 50);
        F->Select(item);
        F->Seek();
        QCOMPARE(TStageEditor::SideButtonAt(*item, point.x(), point.y()), button);
        if (button) {
            const TStageHit hit = Editing().StageHitTest(point.x(), point.y());
            QCOMPARE(hit.Item, item);
            QCOMPARE(hit.Kind, qint32(button));
        }
        // The marker shifts move the column.
        item->FEventListX = -50;
        item->FEventListY = 10;
        QCOMPARE(TStageEditor::SideButtonAt(*item, point.x() - 50, point.y() + 10), button);
    }

    void selectedItemShowsHandlesCurveAndMarkers()
    {
        WritePicture(ImageFolder(), "Top", 10, 10);
        TItemBase *item = F->AddImage("Top", 40, 50);
        SetPath(item, {{40, 50}, {120, 10}, {200, 50}});
        F->Select(item);
        F->Seek();
        const qint32 middle = item->FCurve[6]; // the on-curve place of handle 1
        TStageHit hit = Editing().StageHitTest(PointX(middle) + 7, PointY(middle) - 7);
        QCOMPARE(hit.Kind, qint32(hkHandle));
        QCOMPARE(hit.Index, 1);
        const qint32 sample = item->FCurve[9];
        hit = Editing().StageHitTest(PointX(sample) + 5, PointY(sample));
        QCOMPARE(hit.Kind, qint32(hkCurve));
        QCOMPARE(hit.Index, 9);
        QCOMPARE(Editing().InfoMessageAt(PointX(sample), PointY(sample)), 2910);

        TTimeActions *event = AddTimedEvent(item, 3);
        event->FMarkerSample = 9;
        event->FMarkerX = PointX(sample);
        event->FMarkerY = PointY(sample);
        hit = Editing().StageHitTest(PointX(sample) - 4, PointY(sample) + 4);
        QCOMPARE(hit.Kind, qint32(hkCurve)); // markers are hit only while shown
        Editing().FViewMarkers = true;
        hit = Editing().StageHitTest(PointX(sample) - 4, PointY(sample) + 4);
        QCOMPARE(hit.Kind, qint32(hkCurveMarker));
        QCOMPARE(hit.Index, 0);
        // Another item is not asked for its path.
        F->Select(nullptr);
        QCOMPARE(Editing().StageHitTest(PointX(middle), PointY(middle)).Item, nullptr);
    }

    void dragThreshold_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("moves");
        QTest::newRow("5 px with the default: stays") << 5 << QPoint(5, 0) << false;
        QTest::newRow("6 px with the default: moves") << 5 << QPoint(6, 0) << true;
        QTest::newRow("4,4 truncates to 5: stays") << 5 << QPoint(4, -4) << false;
        QTest::newRow("5,4 truncates to 6: moves") << 5 << QPoint(5, 4) << true;
        QTest::newRow("threshold 0: one pixel moves") << 0 << QPoint(0, 1) << true;
    }
    void dragThreshold()
    {
        QFETCH(int, threshold);
        QFETCH(QPoint, move);
        QFETCH(bool, moves);
        Settings().DragStartDist = threshold;
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 100, 50);
        SetPath(item, {{100, 50}, {150, 20}, {200, 50}});
        F->Seek();
        const QList<qint32> path = item->FPathPoints;
        const QPoint press(FirstPoint(item));

        Drag(press, press + move);
        QCOMPARE(F->Card().SelectedItem, item);
        QList<qint32> expected = path;
        if (moves)
            for (qint32 &p : expected)
                p = OffsetPoint(p, move.x(), move.y()); // all at once
        QCOMPARE(item->FPathPoints, expected);
        QCOMPARE(F->LastUndoCode(), moves ? int(ucMoveItem) : -1);
        QVERIFY(!Editing().FCaptured);
        Settings().DragStartDist = 5;
    }

    void escapeDuringADragPutsTheItemBack_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("earlierStep"); // a step recorded before the press
        QTest::newRow("dragged, empty history") << QPoint(30, 12) << false;
        QTest::newRow("dragged, a step before") << QPoint(-25, 7) << true;
        QTest::newRow("within the threshold") << QPoint(3, 0) << true;
    }
    void escapeDuringADragPutsTheItemBack()
    {
        QFETCH(QPoint, move);
        QFETCH(bool, earlierStep);
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 100, 50);
        SetPath(item, {{100, 50}, {150, 20}, {200, 50}});
        F->Seek();
        if (earlierStep)
            F->History().RecordUndo(ucBringToFront);
        const QList<qint32> points = item->FPathPoints, curve = item->FCurve;
        const qsizetype steps = F->History().UndoList.Count();

        Editing().MouseDown(Qt::LeftButton, false, false, 100, 50);
        Editing().MouseMove(true, 100 + move.x(), 50 + move.y());
        Editing().Deselect(); // Escape
        QCOMPARE(item->FPathPoints, points);
        QCOMPARE(item->FCurve, curve);
        QCOMPARE(F->Card().SelectedItem, item); // the drag ends, the selection stays
        QVERIFY(!Editing().FCaptured);
        QCOMPARE(F->History().UndoList.Count(), steps);
        // The release and further moves belong to no drag any more.
        Editing().MouseMove(true, 160, 90);
        QCOMPARE(Editing().MouseUp(Qt::LeftButton, 160, 90), srNothing);
        QCOMPARE(item->FPathPoints, points);
        QVERIFY(!Editing().CancelDrag());
        // Escape without a drag deselects.
        Editing().Deselect();
        QVERIFY(!F->Card().SelectedItem);
    }

    void dragFollowsThePointerWithOneStep()
    {
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 100, 50);
        F->Seek();
        QSignalSpy capture(F->Doc.get(), &TCardDocument::captureChanged);
        QSignalSpy shown(F->Doc.get(), &TCardDocument::pointToShow);
        Editing().MouseDown(Qt::LeftButton, false, false, 100, 50);
        QVERIFY(Editing().FCaptured);
        Editing().MouseMove(true, 103, 50); // within the threshold
        Editing().MouseMove(true, 110, 50); // beyond: 10 px at once
        Editing().MouseMove(true, 112, 53);
        Editing().MouseMove(false, 150, 90); // button no longer held
        Editing().MouseUp(Qt::LeftButton, 150, 90);
        QCOMPARE(FirstPoint(item), QPoint(112, 53));
        QCOMPARE(F->History().UndoList.Count(), 1);
        QCOMPARE(capture.count(), 2);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.last().at(0).toPoint(), QPoint(112, 53));
        QVERIFY(F->History().Undo());
        QCOMPARE(FirstPoint(F->Scene()->ItemAt(0)), QPoint(100, 50));
        // A release without a press on the stage is ignored.
        QCOMPARE(Editing().MouseUp(Qt::RightButton, 5, 5), srNothing);
    }

    void arrowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("delta");
        QTest::newRow("Ctrl+Shift+Right") << int(Qt::Key_Right) << true << true << QPoint(20, 0);
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << false << true << QPoint(-10, 0);
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << true << false << QPoint(0, -5);
        QTest::newRow("Down") << int(Qt::Key_Down) << false << false << QPoint(0, 1);
    }
    void arrowKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, ctrl);
        QFETCH(bool, shift);
        QFETCH(QPoint, delta);
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 100, 50);
        QVERIFY(!Editing().ArrowKey(key, ctrl, shift)); // nothing selected
        F->Select(item);
        QVERIFY(Editing().ArrowKey(key, ctrl, shift));
        QCOMPARE(FirstPoint(item), QPoint(100, 50) + delta);
        QCOMPARE(F->LastUndoCode(), int(ucMoveItem));
        QVERIFY(!Editing().ArrowKey(Qt::Key_Home, ctrl, shift));
        QCOMPARE(F->History().UndoList.Count(), 1);
    }

    void layerCommands_data()
    {
        QTest::addColumn<int>("command"); // 0 front, 1 back, 2 one forward, 3 one back
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("code");
        QTest::newRow("front") << 0 << 1 << "ACDB" << int(ucBringToFront);
        QTest::newRow("front when on top") << 0 << 3 << "ABCD" << int(ucBringToFront);
        QTest::newRow("back") << 1 << 2 << "CABD" << int(ucSendToBack);
        QTest::newRow("back when at the bottom") << 1 << 0 << "ABCD" << int(ucSendToBack);
        QTest::newRow("one step forward") << 2 << 1 << "ACBD" << int(ucOneStepForward);
        QTest::newRow("one step forward on top") << 2 << 3 << "ABCD" << int(ucOneStepForward);
        QTest::newRow("one step back") << 3 << 1 << "BACD" << int(ucOneStepBack);
        QTest::newRow("one step back at the bottom") << 3 << 0 << "ABCD" << int(ucOneStepBack);
    }
    void layerCommands()
    {
        QFETCH(int, command);
        QFETCH(int, selected);
        QFETCH(QString, order);
        QFETCH(int, code);
        const QList<TItemBase *> items = FourItems();
        using TCommand = void (TStageEditor::*)();
        const TCommand commands[] = {&TStageEditor::TopLayer, &TStageEditor::BottomLayer, &TStageEditor::LayerUp,
                                     &TStageEditor::LayerDown};
        (Editing().*commands[command])(); // no selection: nothing
        QVERIFY(!F->History().CanUndo());

        F->Select(items[selected]);
        QSignalSpy stage(F->Doc.get(), &TCardDocument::stageChanged);
        QSignalSpy cast(F->Doc.get(), &TCardDocument::castListChanged);
        (Editing().*commands[command])();
        QCOMPARE(Names(F->Scene()).join(QString()), order);
        QCOMPARE(F->LastUndoCode(), code);
        QCOMPARE(F->Card().SelectedItem, items[selected]);
        QCOMPARE(stage.count(), 1);
        QCOMPARE(cast.count(), 1);

        QVERIFY(F->History().Undo());
        QCOMPARE(Names(F->Scene()).join(QString()), QString("ABCD"));
        QCOMPARE(F->Card().SelectedItem->FName, QString(QChar(u'A' + selected)));
    }

    void tabWalksTheItemsAndTheStage()
    {
        const QList<TItemBase *> items = FourItems();
        Editing().Deselect(); // a new card has its stage selected
        Editing().TabKey(false); // nothing selected: nowhere to start
        QCOMPARE(F->Card().SelectedItem, nullptr);
        F->Select(items[2]);
        Editing().TabKey(false);
        QCOMPARE(F->Card().SelectedItem, items[3]);
        QCOMPARE(F->Card().Selection.FindEntry(items[3], 0), 0);
        Editing().TabKey(false); // past the last: the stage
        QCOMPARE(F->Card().SelectedItem, nullptr);
        QVERIFY(Editing().StageSelected());
        Editing().TabKey(false); // wraps to the first
        QCOMPARE(F->Card().SelectedItem, items[0]);
        Editing().TabKey(true); // before the first: the stage
        QVERIFY(Editing().StageSelected());
        Editing().TabKey(true); // wraps to the last
        QCOMPARE(F->Card().SelectedItem, items[3]);
        QVERIFY(!F->History().CanUndo());
    }

    void duplicateIsShiftedOnTopAndSelected()
    {
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 100, 50);
        SetPath(item, {{100, 50}, {150, 20}, {200, 50}});
        item->FPathClosed = true;
        item->FPathSpeed = 9;
        AddAction<TActionChangeColor>(item, AddTimedEvent(item, 2)->FActions, false);
        WritePicture(ImageFolder(), "Other", 20, 20);
        F->AddImage("Other", 10, 10);
        F->Select(item);
        Editing().DuplicateSelectedItem();

        QCOMPARE(F->LastUndoCode(), int(ucDuplicateItem));
        QCOMPARE(F->Scene()->Items.Count(), 3);
        auto *copy = F->Scene()->ItemAt(2);
        QVERIFY(copy != item);
        QCOMPARE(F->Card().SelectedItem, copy);
        QCOMPARE(copy->FPathPoints, PathOf({{120, 70}, {170, 40}, {220, 70}}));
        QCOMPARE(copy->FCurve.first(), PackPoint(120, 70));
        QVERIFY(copy->FPathClosed);
        QCOMPARE(copy->FPathSpeed, 9);
        QCOMPARE(copy->FTimedEvents.Count(), 0);
        QCOMPARE(copy->FInstance, 2);
        QCOMPARE(F->Doc->Clipboard().CanPaste(), false); // the clipboard is not used
    }

    void removeTakesTheItemOrTheBackground()
    {
        WritePicture(ImageFolder(), "Top", 20, 20);
        WritePicture(ImageFolder(), "Sky", 8, 8);
        TItemBase *target = F->AddImage("Top", 100, 50);
        TItemBase *owner = F->AddImage("Top", 30, 30);
        AddAction<TActionHideItem>(owner, AddTimedEvent(owner, 4)->FActions, false)->SetItem(target);
        F->Card().CurrentStage()->SetBackgroundPicture("Sky");

        F->Select(target);
        Editing().FHitKind = hkCurve; // a point of its curve: not removed
        Editing().RemoveSelectedItem();
        QVERIFY(!F->History().CanUndo());
        Editing().FHitKind = hkItem;
        Editing().RemoveSelectedItem();
        QCOMPARE(F->LastUndoCode(), int(ucRemoveItem));
        QCOMPARE(F->Scene()->Items.Count(), 1);
        QCOMPARE(owner->FTimedEvents.Count(), 0); // the hide action and its event went
        QCOMPARE(F->Card().SelectedItem, nullptr);

        F->Select(nullptr); // the stage
        Editing().RemoveSelectedItem();
        QCOMPARE(F->LastUndoCode(), int(ucRemoveBackground));
        QVERIFY(F->Card().CurrentStage()->TileName.isEmpty());
        QVERIFY(F->History().Undo());
        QCOMPARE(F->Card().CurrentStage()->TileName, QString("Sky"));
        QVERIFY(F->History().Undo());
        QCOMPARE(F->Scene()->Items.Count(), 2);
        QCOMPARE(F->Scene()->ItemAt(1)->FTimedEvents.Count(), 1);
    }

    void centerMovesTheWholePath()
    {
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 10, 10);
        SetPath(item, {{10, 10}, {60, 0}, {110, 30}});
        F->Select(item);
        Editing().Center();
        const QPoint centre(F->Card().CardWidth / 2, F->Card().CardHeight / 2);
        QCOMPARE(FirstPoint(item), centre);
        QCOMPARE(item->FPathPoints, PathOf({centre, centre + QPoint(50, -10), centre + QPoint(100, 20)}));
        QCOMPARE(F->LastUndoCode(), int(ucMoveItem));
        Editing().FHitKind = hkHandle; // only the body
        Editing().Center();
        QCOMPARE(F->History().UndoList.Count(), 1);
    }

    void pressOnTheBorderSelectsTheStage()
    {
        WritePicture(ImageFolder(), "Top", 20, 20);
        TItemBase *item = F->AddImage("Top", 12, 12);
        F->Card().CurrentStage()->BorderWidth = 4;
        F->Seek();
        Editing().MouseDown(Qt::LeftButton, false, false, 3, 12);
        Editing().MouseUp(Qt::LeftButton, 3, 12);
        QCOMPARE(F->Card().SelectedItem, nullptr);
        QCOMPARE(Editing().FHitKind, qint32(hkStage));
        Editing().MouseDown(Qt::LeftButton, false, false, 12, 12);
        QCOMPARE(Editing().MouseUp(Qt::RightButton, 12, 12), srPopupItem);
        QCOMPARE(F->Card().SelectedItem, item);
    }

    void commandsWaitWhilePlaying()
    {
        const QList<TItemBase *> items = FourItems();
        F->Select(items[0]);
        F->Doc->Playback().ScenePlay();
        Editing().TopLayer();
        Editing().DuplicateSelectedItem();
        QVERIFY(!Editing().ArrowKey(Qt::Key_Right, false, false));
        QVERIFY(!F->History().Undo());
        F->Doc->Playback().StopPlay();
        QCOMPARE(Names(F->Scene()).join(QString()), QString("ABCD"));
        QVERIFY(!F->History().CanUndo());
    }
};

QTEST_MAIN(TestStageEditing)
#include "test_stageediting.moc"
