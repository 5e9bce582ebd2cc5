// Two open cards in one process, side by side: each document edits, saves
// and undoes its own card, its items and events find their own card, and each
// project file holds only its own card afterwards.
#include "commands/carddocument.h"
#include "commands/scenecommands.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "motion/eventmarkers.h"
#include "support/cardbuilder.h"

#include <QtTest>

namespace {

// A card of the given width and of two scenes whose first scene holds a text
// item with a user event going to the second scene, saved as path. False when
// it could not be saved.
bool SaveTwoSceneCard(const QString &path, const QString &text, int width)
{
    TCardDocument maker;
    maker.NewEmptyProject();
    TCard &card = maker.Card();
    card.CardWidth = width;
    TItemBase *item = AddTextItem(card.SceneAt(0), {text}, 60, 40);
    TScene *second = card.AddScene();
    AddAction<TActionGotoScene>(item, UserEvents(item), true)->SetScene(second);
    card.SetScene(card.SceneAt(0));
    return maker.SaveAs(path);
}

// The card a project file holds, read by a document of its own.
QStringList CardInFile(const QString &path)
{
    TCardDocument reader;
    if (!reader.OpenProject(path))
        return {};
    return reader.CardSnapshot();
}

TActionGotoScene *GotoAction(const TCard &card)
{
    return static_cast<TActionGotoScene *>(UserEvents(card.SceneAt(0)->ItemAt(0)).List.value(0));
}

} // namespace

class TestTwoDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;

    QString Path(const QString &name) const { return FEnv->Env().Root() + name; }

private slots:
    void init() { FEnv = std::make_unique<TCardTestEnv>(); }
    void cleanup() { FEnv.reset(); }

    void twoCardsAreEditedSavedAndUndoneEachOnItsOwn()
    {
        const QString pathA = Path("alpha.orv");
        const QString pathB = Path("beta.orv");
        QVERIFY(SaveTwoSceneCard(pathA, "Alpha", 300));
        QVERIFY(SaveTwoSceneCard(pathB, "Beta", 468));

        TCardDocument first;
        TCardDocument second;
        QVERIFY(first.OpenProject(pathA));
        QVERIFY(second.OpenProject(pathB));
        TCard &a = first.Card();
        TCard &b = second.Card();
        const QStringList openedA = first.CardSnapshot();
        const QStringList openedB = second.CardSnapshot();
        QVERIFY(openedA.contains("'Alpha'") && !openedA.contains("'Beta'"));
        QVERIFY(openedB.contains("'Beta'") && !openedB.contains("'Alpha'"));
        // Each go-to-scene link was bound among the scenes of its own card.
        QCOMPARE(GotoAction(a)->FScene, a.SceneAt(1));
        QCOMPARE(GotoAction(b)->FScene, b.SceneAt(1));
        // Each item lies on the stage of its own card.
        for (TCard *card : {&a, &b}) {
            const TItemBase &item = *card->SceneAt(0)->ItemAt(0);
            QCOMPARE(item.Card(), card);
            QCOMPARE(StageInnerRect(item).Right, card->CardWidth - card->SceneAt(0)->Stage->BorderWidth);
        }

        // The first loses its selected item; the second gets a third scene.
        first.Editing().SelectItem(a.SceneAt(0)->ItemAt(0));
        first.Editing().FHitKind = hkItem; // as a click on the item leaves it
        QVERIFY(a.SelectedItem);
        first.Editing().RemoveSelectedItem();
        QVERIFY(!a.SelectedItem);
        QVERIFY(a.Selection.IsEmpty());
        AddSceneCommand(second);
        QCOMPARE(a.SceneCount(), 2);
        QCOMPARE(a.SceneAt(0)->Items.Count(), 0);
        QCOMPARE(b.SceneCount(), 3);
        QCOMPARE(b.SceneAt(0)->Items.Count(), 1);
        QCOMPARE(first.History().UndoList.Count(), 1);
        QCOMPARE(second.History().UndoList.Count(), 1);

        QVERIFY(first.Save());
        QVERIFY(second.Save());
        const QStringList editedA = first.CardSnapshot();
        const QStringList editedB = second.CardSnapshot();
        QVERIFY(editedA != openedA);
        QVERIFY(editedB != openedB);
        QCOMPARE(CardInFile(pathA), editedA);
        QCOMPARE(CardInFile(pathB), editedB);

        // Undo in the first takes back only its own step.
        QVERIFY(first.History().Undo());
        QCOMPARE(first.CardSnapshot(), openedA);
        QCOMPARE(second.CardSnapshot(), editedB);
        QVERIFY(second.History().CanUndo());
        QVERIFY(first.Save());
        QCOMPARE(CardInFile(pathA), openedA);
        QCOMPARE(CardInFile(pathB), editedB);

        QCOMPARE(GotoAction(a)->FScene, a.SceneAt(1));

        QVERIFY(second.History().Undo());
        QCOMPARE(second.CardSnapshot(), openedB);
        QVERIFY(second.Save());
        QCOMPARE(CardInFile(pathA), openedA);
        QCOMPARE(CardInFile(pathB), openedB);
    }
};

QTEST_MAIN(TestTwoDocuments)
#include "test_twodocuments.moc"
