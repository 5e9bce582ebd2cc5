// Editing on the stage view of the main window with the mouse and the keys:
// dragging past the threshold, Escape during a drag, arrows, Tab, Delete,
// the context menus the releases open with their entries for the selection,
// and the stage view after each step (a drag, a path drawn and reshaped)
// against the picture sitelarks-cli renders of the saved card.
#include "commands/carddocument.h"
#include "commands/pathmenu.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/scene.h"
#include "editor/bmpbutton.h"
#include "editor/stageinput.h"
#include "editor/stageview.h"
#include "editor/stdorvitform.h"
#include "motion/pathcommands.h"
#include "motion/playback.h"
#include "support/cardbuilder.h"
#include "support/clirun.h"
#include "support/documentfixture.h"
#include "support/editorfixture.h"
#include "support/pathpoints.h"

#include <QFile>
#include <QMenu>
#include <QtTest>

namespace {

const QString Example = QStringLiteral(SITELARKS_EXAMPLES_DIR "/02-two-scenes.orv");

QPoint FirstPoint(const TItemBase *item)
{
    return QPoint(PointX(item->FPathPoints[0]), PointY(item->FPathPoints[0]));
}

// A move with the left button held, as the window system sends it while
// the stage holds the pointer.
void MoveHeld(QWidget *view, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

void Drag(QWidget *view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    MoveHeld(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
}

// Three 20 x 20 images "A", "B", "C" on a new card, at (60, 60), (120, 60)
// and (180, 60), in that stacking order.
QList<TItemBase *> ThreeItems(TEditorFixture &f)
{
    TCardDocument &doc = f.Doc();
    QList<TItemBase *> items;
    for (int i = 0; i < 3; ++i) {
        const QString name(QChar(u'A' + i));
        WritePicture(ImageFolder(), name, 20, 20);
        items.append(AddImageItem(doc.Card().CurrentScene, name, 60 + 60 * i, 60));
    }
    doc.Card().CurrentStage()->BorderWidth = 0;
    doc.Playback().Seek();
    return items;
}

QString SelectedName(TEditorFixture &f)
{
    const TItemBase *item = f.Doc().Card().SelectedItem;
    return item ? item->FName : QString();
}

} // namespace

class TestEditorStage : public QObject
{
    Q_OBJECT

private slots:
    void aDragMovesPastTheThresholdAndOneUndoPutsItBack_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("moves");
        QTest::newRow("5 px: a click, it stays") << QPoint(5, 0) << false;
        QTest::newRow("6 px: moves all the way") << QPoint(0, 6) << true;
        QTest::newRow("far") << QPoint(-40, 25) << true;
    }
    void aDragMovesPastTheThresholdAndOneUndoPutsItBack()
    {
        QFETCH(QPoint, move);
        QFETCH(bool, moves);
        TEditorFixture f;
        TMainForm &main = f.Main();
        ThreeItems(f);
        TStageView *view = main.StageView();
        const QPoint press(120, 60);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
        QCOMPARE(SelectedName(f), QString("B"));
        QVERIFY(main.StageInput()->Confined());
        QCOMPARE(QWidget::mouseGrabber(), view);
        // Moves in small steps: the threshold counts from the press.
        for (int step = 1; step <= 4; ++step)
            MoveHeld(view, press + move * step / 4);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, press + move);
        QVERIFY(!main.StageInput()->Confined());
        QVERIFY(!QWidget::mouseGrabber());
        TItemBase *item = f.Doc().Card().SelectedItem;
        QCOMPARE(FirstPoint(item), moves ? press + move : press);
        QCOMPARE(f.Doc().History().UndoList.Count(), moves ? 1 : 0);
        if (!moves)
            return;
        QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FirstPoint(f.Doc().Card().CurrentScene->ItemAt(1)), press);
        QVERIFY(!f.Doc().History().CanUndo());
    }

    void escapeDuringADragPutsTheItemBack()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        ThreeItems(f);
        TStageView *view = main.StageView();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
        MoveHeld(view, QPoint(90, 80));
        QCOMPARE(FirstPoint(f.Doc().Card().SelectedItem), QPoint(90, 80));
        QTest::keyClick(&main, Qt::Key_Escape);
        QCOMPARE(SelectedName(f), QString("A"));
        QCOMPARE(FirstPoint(f.Doc().Card().SelectedItem), QPoint(60, 60));
        QVERIFY(!main.StageInput()->Confined());
        QVERIFY(!f.Doc().History().CanUndo());
        // The rest of the gesture moves nothing; the next Escape deselects.
        MoveHeld(view, QPoint(100, 90));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
        QCOMPARE(FirstPoint(f.Doc().Card().SelectedItem), QPoint(60, 60));
        QTest::keyClick(&main, Qt::Key_Escape);
        QCOMPARE(SelectedName(f), QString());
    }

    void theArrowsMoveTheSelectedItem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("delta");
        QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << QPoint(1, 0);
        QTest::newRow("shift up") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << QPoint(0, -10);
        QTest::newRow("ctrl left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << QPoint(-5, 0);
        QTest::newRow("ctrl shift right") << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                          << QPoint(20, 0);
        QTest::newRow("keypad down") << int(Qt::Key_Down) << int(Qt::KeypadModifier) << QPoint(0, 1);
    }
    void theArrowsMoveTheSelectedItem()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, delta);
        TEditorFixture f;
        TMainForm &main = f.Main();
        ThreeItems(f);
        QTest::mouseClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, QPoint(180, 60));
        QCOMPARE(SelectedName(f), QString("C"));
        QTest::keyClick(&main, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyClick(&main, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(FirstPoint(f.Doc().Card().SelectedItem), QPoint(180, 60) + 2 * delta);
        QCOMPARE(f.Doc().History().UndoList.Count(), 2); // one step a press
        QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FirstPoint(f.Doc().Card().SelectedItem), QPoint(180, 60) + delta);
    }

    void tabCyclesThroughTheItemsAndTheStage()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        ThreeItems(f);
        QTest::mouseClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
        QStringList forward, backward;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(&main, Qt::Key_Tab);
            forward << SelectedName(f);
        }
        QCOMPARE(forward, QStringList({"B", "C", "", "A", "B"}));
        QVERIFY(f.Doc().Editing().FHitKind == hkItem);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(&main, Qt::Key_Backtab, Qt::ShiftModifier);
            backward << SelectedName(f);
        }
        QCOMPARE(backward, QStringList({"A", "", "C"}));
        QVERIFY(!f.Doc().History().CanUndo());
    }

    void deleteRemovesTheItemAndCtrlZBringsItBack()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        ThreeItems(f);
        QTest::mouseClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
        QTest::keyClick(&main, Qt::Key_Delete);
        const TScene *scene = f.Doc().Card().CurrentScene;
        QCOMPARE(scene->Items.Count(), 2);
        QCOMPARE(SelectedName(f), QString());
        QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
        scene = f.Doc().Card().CurrentScene;
        QCOMPARE(scene->Items.Count(), 3);
        QCOMPARE(scene->ItemAt(1)->FName, QString("B"));
        QCOMPARE(SelectedName(f), QString("B"));
    }

    // Right releases open the popup of what was pressed; the entries
    // "+name" are enabled, "-name" dimmed.
    void theReleaseOpensThePopupOfWhatItHit_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("withPath");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("an item without a path")
            << QPoint(120, 60) << false << "PopupItem"
            << QStringList({"+Replace Image", "+Remove", "+Duplicate", "+Order", "-Path Type", "-Remove Path", "+Center"});
        QTest::newRow("an item with a path, its body away from the handles")
            << QPoint(111, 69) << true << "PopupItem"
            << QStringList({"+Replace Image", "+Remove", "+Duplicate", "+Order", "+Path Type", "+Remove Path", "+Center"});
        QTest::newRow("a control handle") << QPoint(160, 20) << true << "PopupBezier"
                                          << QStringList({"+Jump Here", "+Remove Point", "+Add Point", "+Straighten Path"});
        QTest::newRow("an anchor handle") << QPoint(200, 60) << true << "PopupBezier"
                                          << QStringList({"+Jump Here", "+Remove Point", "-Add Point", "+Straighten Path"});
        QTest::newRow("the stage") << QPoint(300, 100) << false << "PopupBkd"
                                   << QStringList({"+Replace Background", "+Change Color", "-Remove", "+Play Scene"});
    }
    void theReleaseOpensThePopupOfWhatItHit()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, withPath);
        QFETCH(QString, popup);
        QFETCH(QStringList, entries);
        TEditorFixture f;
        TMainForm &main = f.Main();
        QList<TItemBase *> items = ThreeItems(f);
        TStageView *view = main.StageView();
        if (withPath) {
            // B's path: the control point lies at (160, 20) on the curve.
            SetPath(items[1], {{120, 60}, {160, -20}, {200, 60}});
            f.Doc().Playback().Seek();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
        }
        QString opened;
        QStringList shown;
        main.StageInput()->OnOpenPopup = [&](QMenu *menu, QPoint at) {
            opened = menu->objectName();
            QCOMPARE(at, view->mapToGlobal(point + QPoint(2, 2)));
            for (QAction *entry : menu->actions())
                if (!entry->isSeparator())
                    shown << (entry->isEnabled() ? "+" : "-") + entry->text();
        };
        QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, point);
        QCOMPARE(opened, popup);
        QCOMPARE(shown, entries);
        QVERIFY(!f.Doc().History().CanUndo() || withPath);
    }

    void popupEntriesRunTheirCommands()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        QList<TItemBase *> items = ThreeItems(f);
        TStageView *view = main.StageView();
        QMenu *opened = nullptr;
        main.StageInput()->OnOpenPopup = [&](QMenu *menu, QPoint) { opened = menu; };
        QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(60, 60));
        QVERIFY(opened);
        QMenu *order = opened->findChild<QAction *>("PopupOrder")->menu();
        order->findChild<QAction *>("MIOrderFront")->trigger();
        QCOMPARE(f.Doc().Card().CurrentScene->ItemAt(2), items[0]);
        opened->findChild<QAction *>("MIItemDuplicate")->trigger();
        QCOMPARE(f.Doc().Card().CurrentScene->Items.Count(), 4);
        QCOMPARE(FirstPoint(f.Doc().Card().SelectedItem), QPoint(80, 80));
        QCOMPARE(f.Doc().History().UndoList.Count(), 2);
    }

    // Pressing an add button deselects first: the text window cancelled
    // leaves nothing selected and nothing added.
    void anAddButtonDeselectsFirst()
    {
        TEditorFixture f;
        TMainForm &main = f.Main();
        ThreeItems(f);
        QTest::mouseClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
        QCOMPARE(SelectedName(f), QString("B"));
        const auto cancelled = AnswerNextModal([](QWidget *window) {
            auto *form = static_cast<TStdOrvitForm *>(window);
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        });
        TBmpButton *add = main.Button(QStringLiteral("BtnAddText"));
        QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
        QVERIFY(*cancelled);
        QVERIFY(!f.Doc().Card().SelectedItem);
        QCOMPARE(f.Doc().Card().CurrentScene->Items.Count(), 3);
        QVERIFY(!f.Doc().History().CanUndo());
    }

    // After each step on a card from a file (a drag, a motion path drawn
    // with the mouse, a handle of it dragged, path mode left with Escape, a
    // click on the bare stage), the stage view shows what the command line
    // renders from the card saved then, with the same item selected.
    void eachStepLooksAsTheCommandLineRendersIt()
    {
        TEditorFixture f;
        const QString path = f.Root() + "card.orv";
        QVERIFY(QFile::copy(Example, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        TMainForm &main = f.Main();
        QVERIFY(main.OpenCard(path));
        QVERIFY(QTest::qWaitForWindowActive(&main));
        TCardDocument &doc = f.Doc();
        TStageView *view = main.StageView();
        // Saved with Ctrl+S, then rendered at the current frame with the selected item selected.
        const auto looksAsRendered = [&](const char *step) {
            QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(!main.isWindowModified(), step);
            QStringList args{"render", path, f.Root() + "render.png", "--frame", QString::number(doc.Card().CurrentFrame)};
            if (const TItemBase *item = doc.Card().SelectedItem)
                args << "--select" << QString::number(doc.Card().CurrentScene->Items.List.indexOf(item) + 1);
            const TCliRun run = RunCli(f.Root() + "cli", args);
            QVERIFY2(run.Exit == 0, run.Err.constData());
            const QImage rendered = QImage(f.Root() + "render.png").convertToFormat(QImage::Format_RGB32);
            const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), rendered.size());
            if (shown != rendered) {
                shown.save(f.Root() + "shown.png");
                QFAIL(qPrintable(QStringLiteral("%1: the view differs from the render (%2)").arg(step, f.Root())));
            }
        };
        // A point of the stage where a press finds an item.
        TItemBase *target = nullptr;
        QPoint from;
        const TBaseObjectCont &list = doc.Card().CurrentScene->Items;
        for (qsizetype i = list.Count() - 1; i >= 0 && !target; --i) {
            const QRect bounds = TStageEditor::ItemBounds(*doc.Card().CurrentScene->ItemAt(i));
            for (int y = bounds.top(); y <= bounds.bottom() && !target; y += 2)
                for (int x = bounds.left(); x <= bounds.right() && !target; x += 2)
                    if ((target = doc.Editing().StageHitTest(x, y).Item))
                        from = QPoint(x, y);
        }
        QVERIFY(target);
        Drag(view, from, from + QPoint(17, 9));
        QCOMPARE(doc.Card().SelectedItem, target);
        looksAsRendered("dragged");

        // A motion path drawn from where the item stands.
        main.UpdateMenus();
        main.Action(QStringLiteral("MIPathCreate"))->trigger();
        QCOMPARE(main.Mode(), int(TMainForm::mdPathDrawing));
        // The stroke and the handle's drag stay on the stage, going towards its middle.
        const int width = doc.Card().CardWidth, height = doc.Card().CardHeight;
        const QPoint at(target->FPosX, target->FPosY);
        const int dx = at.x() > width / 2 ? -1 : 1;
        const auto onStage = [&](int x, int y) { return QPoint(qBound(4, x, width - 5), qBound(4, y, height - 5)); };
        const QPoint turn = onStage(at.x() + 60 * dx, at.y() - 12), stop = onStage(at.x() + 120 * dx, at.y() + 12);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
        for (const QPoint &point : Trail({at, turn, stop}))
            MoveHeld(view, point);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, stop);
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        QVERIFY(target->FPathPoints.size() >= 3);
        looksAsRendered("path drawn");

        // Its last anchor dragged.
        const qint32 last = target->FCurve[6 * (target->FPathPoints.size() - 1)];
        const QPoint end(PointX(last), PointY(last));
        QCOMPARE(doc.Editing().StageHitTest(end.x(), end.y()).Kind, int(hkHandle));
        const QPoint moved = end + QPoint(12 * dx, end.y() > height / 2 ? -8 : 8);
        Drag(view, end, moved);
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        QCOMPARE(target->FPathPoints.last(), PackPoint(moved.x(), moved.y()));
        looksAsRendered("handle dragged");

        // Path mode entered again and left with Escape.
        main.UpdateMenus();
        main.Action(QStringLiteral("MIPathCreate"))->trigger();
        QCOMPARE(main.Mode(), int(TMainForm::mdPathDrawing));
        QTest::keyClick(&main, Qt::Key_Escape);
        QCOMPARE(main.Mode(), int(TMainForm::mdEditing));
        looksAsRendered("path mode left");

        // A click on the bare stage selects it: no item decorations, the border drawn.
        QPoint bare(-1, -1);
        for (int x = 4; x < doc.Card().CardWidth && bare.x() < 0; x += 4)
            if (!doc.Editing().StageHitTest(x, 30).Item)
                bare = QPoint(x, 30);
        QVERIFY(bare.x() >= 0);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, bare);
        QVERIFY(doc.Editing().StageSelected());
        looksAsRendered("stage selected");
    }
};

QTEST_MAIN(TestEditorStage)
#include "test_editor_stage.moc"
