// Undo and redo of the open card: the cap of both lists, what a step gives
// back (card, scene, frame, selection, panel), the redo list emptied by a new
// step, the Edit menu captions, the scene commands' steps, and the pictures
// that stay in the pool across the reload.
#include "base/error.h"
#include "document/refcontainer.h"
#include "commands/propertypanels.h"
#include "commands/scenecommands.h"
#include "support/documentfixture.h"
#include "support/samplecard.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QList<int> Codes(const TBaseObjectCont &list)
{
    QList<int> codes;
    for (TBaseObject *object : list.List)
        codes.append(static_cast<TUndoObject *>(object)->ActionCode);
    return codes;
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDocumentFixture> F;

private slots:
    void init() { F = std::make_unique<TDocumentFixture>(); }
    void cleanup() { F.reset(); }

    // Each step moves the item one pixel right, recorded with code 20 + i.
    void capKeepsTheNewestSteps_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("kept");
        QTest::newRow("default limit, eleven steps") << 10 << 11 << 10;
        QTest::newRow("limit 3, five steps") << 3 << 5 << 3;
        QTest::newRow("limit 0 keeps one") << 0 << 2 << 1;
        QTest::newRow("negative limit keeps one") << -4 << 3 << 1;
    }
    void capKeepsTheNewestSteps()
    {
        QFETCH(int, limit);
        QFETCH(int, steps);
        QFETCH(int, kept);
        Settings().UndoMaxCount = limit;
        WritePicture(ImageFolder(), "Logo", 10, 10);
        TItemBase *item = F->AddImage("Logo", 100, 50);
        QList<QStringList> before; // the card as each step recorded it
        for (int i = 0; i < steps; ++i) {
            before.append(CardLines(F->Card()));
            F->History().RecordUndo(static_cast<quint8>(20 + i));
            item = F->Scene()->ItemAt(0);
            item->FPathPoints[0] = OffsetPoint(item->FPathPoints[0], 1, 0);
        }
        QCOMPARE(F->History().UndoList.Count(), kept);
        QList<int> expected;
        for (int i = steps - kept; i < steps; ++i)
            expected.append(20 + i);
        QCOMPARE(Codes(F->History().UndoList), expected);

        for (int i = 0; i < kept; ++i) {
            QVERIFY(F->History().Undo());
            QCOMPARE(CardLines(F->Card()), before[steps - 1 - i]);
        }
        QVERIFY(!F->History().CanUndo());
        QVERIFY(!F->History().Undo()); // nothing left: nothing changes
        QCOMPARE(CardLines(F->Card()), before[steps - kept]);
        QCOMPARE(F->History().RedoList.Count(), kept);
        Settings().UndoMaxCount = 10;
    }

    void undoThenRedoGivesBackCardSceneFrameAndSelection()
    {
        BuildSampleCard(F->Card());
        TCard &card = F->Card();
        card.SetScene(card.SceneAt(0));
        TItemBase *runner = card.CurrentScene->ItemAt(1);
        F->Editing().SelectItem(runner);
        card.Selection.AddEntry(runner, 3);
        F->Editing().PanelMode = pmAnimation;
        card.SetCurTimeLine(12);
        const QStringList original = CardLines(card);

        F->Editing().FHitKind = hkItem;
        F->Editing().RemoveSelectedItem(); // records "remove item"
        QCOMPARE(F->History().UndoList.Count(), 1);
        card.SetScene(card.SceneAt(1));
        card.SetCurTimeLine(4);
        const QStringList changed = CardLines(card);
        QVERIFY(changed != original);

        QSignalSpy replaced(F->Doc.get(), &TCardDocument::cardChanged);
        QSignalSpy stage(F->Doc.get(), &TCardDocument::stageChanged);
        QVERIFY(F->History().Undo());
        QCOMPARE(CardLines(card), original);
        QCOMPARE(card.CurrentSceneIndex, 0);
        QCOMPARE(card.CurrentFrame, 12);
        QVERIFY(card.SelectedItem);
        QCOMPARE(card.CurrentScene->Items.IndexOf(card.SelectedItem), 1);
        QCOMPARE(card.SelectedItem->FName, QString("Runner"));
        QCOMPARE(card.Selection.Count(), 1);
        QCOMPARE(card.Selection.FindEntry(card.SelectedItem, 3), 0);
        QCOMPARE(F->Editing().PanelMode, quint8(pmAnimation));
        QCOMPARE(replaced.count(), 1);
        QVERIFY(stage.count() >= 1); // the seek composed the stage
        QCOMPARE(F->History().RedoCaption(), QString("&Redo remove item"));

        QVERIFY(F->History().Redo());
        QCOMPARE(CardLines(card), changed);
        QCOMPARE(card.CurrentSceneIndex, 1);
        QCOMPARE(card.CurrentFrame, 4);
        QCOMPARE(card.SelectedItem, nullptr);
        QVERIFY(!F->History().CanRedo());
        QCOMPARE(F->History().UndoCaption(), QString("&Undo remove item"));

        QVERIFY(F->History().Undo()); // and back once more
        QCOMPARE(CardLines(card), original);
    }

    void newStepAfterUndoEmptiesRedo()
    {
        WritePicture(ImageFolder(), "Logo", 10, 10);
        F->AddImage("Logo", 100, 50);
        F->History().RecordUndo(ucMoveItem);
        F->History().RecordUndo(ucChangeColor);
        QVERIFY(F->History().Undo());
        QVERIFY(F->History().Undo());
        QCOMPARE(F->History().RedoList.Count(), 2);
        F->History().RecordUndo(ucFlipImage);
        QCOMPARE(F->History().RedoList.Count(), 0);
        QCOMPARE(Codes(F->History().UndoList), QList<int>{ucFlipImage});
        QCOMPARE(F->History().RedoCaption(), QString("&Redo"));
    }

    void captionsNameTheLastStep()
    {
        QCOMPARE(F->History().UndoCaption(), QString("&Undo"));
        QCOMPARE(F->History().RedoCaption(), QString("&Redo"));
        WritePicture(ImageFolder(), "Logo", 10, 10);
        F->Select(F->AddImage("Logo", 100, 50));
        F->Doc->Clipboard().Copy();
        QVERIFY(F->Doc->Clipboard().Paste());
        QCOMPARE(F->History().UndoCaption(), QString("&Undo paste item"));
        F->Editing().TopLayer();
        QCOMPARE(F->History().UndoCaption(), QString("&Undo bring to front"));
        QVERIFY(F->History().Undo());
        QCOMPARE(F->History().UndoCaption(), QString("&Undo paste item"));
        QCOMPARE(F->History().RedoCaption(), QString("&Redo bring to front"));
        QCOMPARE(UndoActionName(15), QString("change border (color/width)"));
        QCOMPARE(UndoActionName(48), QString("Last Action"));
        QCOMPARE(UndoActionName(UndoActionCount), QString());
    }

    void picturesInUseAreNotReadAgain()
    {
        WritePicture(ImageFolder(), "Logo", 30, 12);
        WritePicture(ImageFolder(), "Extra", 8, 8);
        TItemBase *logo = F->AddImage("Logo", 100, 50);
        TMaskedBitmap *picture = static_cast<TItemImage *>(logo->FGfx)->FPicture;
        const QString extraKey = ImageFolder() + "Extra.bmp";

        F->History().RecordUndo(ucAddItem);
        F->AddImage("Extra", 20, 20); // only the undone state uses it
        QVERIFY(BitmapCache().FindByName(extraKey));
        // A picture read again after this would be the placeholder.
        QVERIFY(QFile::remove(ImageFolder() + "Logo.bmp"));

        QVERIFY(F->History().Undo());
        QCOMPARE(F->Scene()->Items.Count(), 1);
        auto *image = static_cast<TItemImage *>(F->Scene()->ItemAt(0)->FGfx);
        QCOMPARE(image->FPicture, picture);
        QCOMPARE(image->GetWidth(), 30);
        QCOMPARE(image->GetHeight(), 12);
        QVERIFY(!BitmapCache().KeepReleased());
        QCOMPARE(BitmapCache().FindByName(extraKey), nullptr); // no longer used: freed
        QCOMPARE(BitmapCache().FindByName(ImageFolder() + "Logo.bmp")->RefCount, 1);
    }

    void stepThatDoesNotReadBackChangesNothing()
    {
        WritePicture(ImageFolder(), "Logo", 10, 10);
        TItemBase *logo = F->AddImage("Logo", 100, 50);
        F->History().RecordUndo(ucMoveItem);
        F->History().RecordUndo(ucAddItem);
        F->Select(logo);
        const QStringList card = CardLines(F->Card());
        auto *last = static_cast<TUndoObject *>(F->History().UndoList.List.last());
        last->Snapshot.FLines[4] = "TNoSuchClass"; // the first scene's class
        QVERIFY_THROWS_EXCEPTION(SitelarksError, F->History().Undo());
        QCOMPARE(CardLines(F->Card()), card);
        QCOMPARE(F->Card().SelectedItem, logo);
        QCOMPARE(F->History().UndoList.Count(), 2);
        QCOMPARE(F->History().RedoList.Count(), 0);
        QVERIFY(!BitmapCache().KeepReleased());
    }

    void sceneCommandsRecordTheirSteps()
    {
        WritePicture(ImageFolder(), "Logo", 10, 10);
        TItemBase *logo = F->AddImage("Logo", 100, 50);
        AddAction<TActionChangeColor>(logo, AddTimedEvent(logo, 5)->FActions, false);
        const QStringList original = CardLines(F->Card());

        QVERIFY(DuplicateSceneCommand(*F->Doc));
        QCOMPARE(F->LastUndoCode(), int(ucDuplicateScene));
        QCOMPARE(F->Card().SceneCount(), 2);
        QCOMPARE(F->Card().CurrentSceneIndex, 1);
        QCOMPARE(F->Card().CurrentScene->ItemAt(0)->FTimedEvents.Count(), 1);
        QVERIFY(F->History().Undo());
        QCOMPARE(F->Card().SceneCount(), 1);
        QCOMPARE(F->Card().CurrentSceneIndex, 0);
        QCOMPARE(CardLines(F->Card()), original);

        QVERIFY(AddSceneCommand(*F->Doc));
        QCOMPARE(F->LastUndoCode(), int(ucNewScene));
        DeleteSceneCommand(*F->Doc);
        QCOMPARE(F->LastUndoCode(), int(ucRemoveScene));
        QCOMPARE(F->Card().SceneCount(), 1);
        QVERIFY(F->History().Undo());
        QCOMPARE(F->Card().SceneCount(), 2);
        QCOMPARE(F->Card().CurrentSceneIndex, 1);
    }

    void newCardEmptiesTheHistory()
    {
        F->History().RecordUndo(ucMoveItem);
        F->History().RecordUndo(ucMoveItem);
        QVERIFY(F->History().Undo());
        DeleteSceneCommand(*F->Doc); // the only scene: a new card
        QVERIFY(!F->History().CanUndo());
        QVERIFY(!F->History().CanRedo());
        QCOMPARE(F->Editing().PanelMode, quint8(pmBackground));
    }
};

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
