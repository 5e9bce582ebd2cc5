// The item clipboard: Copy, Cut with the actions naming the item, Paste of
// copies without events, and Paste disabled by a new card.
#include "document/removeitem.h"
#include "support/documentfixture.h"

#include <QSignalSpy>
#include <QtTest>

class TestClipboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDocumentFixture> F;

    TItemClipboard &Clipboard() { return F->Doc->Clipboard(); }

    // An image on a three-point path with path settings, a timed event and a
    // user event.
    TItemBase *RichItem()
    {
        WritePicture(ImageFolder(), "Logo", 20, 10);
        TItemBase *item = F->AddImage("Logo", 60, 40);
        SetPath(item, {{60, 40}, {120, 10}, {200, 70}});
        item->FPathSpeed = 7;
        item->FPathLoop = 2;
        item->FPathDirType = 3;
        item->FLapPause = 4;
        item->FOpenEndX = 33;
        item->FOpenEndY = -12;
        item->FPathClosed = true;
        AddAction<TActionChangeColor>(item, AddTimedEvent(item, 8)->FActions, false);
        AddAction<TActionGotoURL>(item, UserEvents(item), true)->FURL = "http://example.com/";
        return item;
    }

private slots:
    void init() { F = std::make_unique<TDocumentFixture>(); }
    void cleanup() { F.reset(); }

    void pastedCopiesKeepThePathAndLoseTheEvents()
    {
        TItemBase *original = RichItem();
        F->Select(original);
        QVERIFY(Clipboard().CanCopy());
        QVERIFY(!Clipboard().CanPaste());
        Clipboard().Copy();
        QVERIFY(Clipboard().CanPaste());
        QVERIFY(!F->History().CanUndo()); // copying changes nothing

        for (int n = 2; n <= 3; ++n) {
            TItemBase *copy = Clipboard().Paste();
            QVERIFY(copy);
            QVERIFY(copy != original);
            QCOMPARE(F->Scene()->Items.List.last(), copy); // on top
            QCOMPARE(F->Card().SelectedItem, copy);
            QCOMPARE(F->Card().Selection.Count(), 1);
            QCOMPARE(F->Card().Selection.FindEntry(copy, 0), 0);
            QCOMPARE(copy->FInstance, n);
            QCOMPARE(copy->FPathPoints, original->FPathPoints);
            QCOMPARE(copy->FCurve, original->FCurve);
            QCOMPARE(copy->FPathSpeed, 7);
            QCOMPARE(copy->FPathLoop, 2);
            QCOMPARE(int(copy->FPathDirType), 3);
            QCOMPARE(copy->FLapPause, 4);
            QCOMPARE(copy->FOpenEndX, 33);
            QCOMPARE(copy->FOpenEndY, -12);
            QVERIFY(copy->FPathClosed);
            QCOMPARE(copy->MediaName(), QString("Logo"));
            QCOMPARE(copy->FTimedEvents.Count(), 0);
            QCOMPARE(UserEvents(copy).Count(), 0);
            QCOMPARE(copy->FAddedBy, nullptr);
            QCOMPARE(F->History().UndoCaption(), QString("&Undo paste item"));
            QVERIFY(Clipboard().CanPaste()); // the clipboard keeps its item
        }
        QCOMPARE(F->Scene()->Items.Count(), 3);
        QCOMPARE(original->FTimedEvents.Count(), 1);
        QVERIFY(F->History().Undo());
        QCOMPARE(F->Scene()->Items.Count(), 2);
    }

    void cutTakesTheActionsNamingTheItem()
    {
        WritePicture(ImageFolder(), "Logo", 20, 10);
        TItemBase *owner = F->AddImage("Logo", 40, 40);
        TItemBase *watcher = F->AddImage("Logo", 120, 40);
        // owner brings the cut item in at frame 6; watcher hides it on a click
        TItemBase *added = nullptr;
        NewGraphicItem<TItemImage>(F->Scene(), 200, 60, &added)->SetImageMedia(ImageFolder(), "Logo");
        F->Scene()->Items.Add(added);
        AddAction<TActionAddItem>(owner, AddTimedEvent(owner, 6)->FActions, false)->SetItem(added);
        AddAction<TActionHideItem>(watcher, UserEvents(watcher), true)->SetItem(added);
        const QStringList before = CardLines(F->Card());

        F->Select(added);
        QSignalSpy cast(F->Doc.get(), &TCardDocument::castListChanged);
        Clipboard().Cut();
        QCOMPARE(F->LastUndoCode(), int(ucCutItem));
        QCOMPARE(F->Scene()->Items.Count(), 2);
        QCOMPARE(owner->FTimedEvents.Count(), 0); // its only action went: the event too
        QCOMPARE(UserEvents(watcher).Count(), 0);
        QCOMPARE(F->Card().SelectedItem, nullptr);
        QCOMPARE(F->Card().Selection.Count(), 0);
        QVERIFY(cast.count() >= 1);

        TItemBase *pasted = Clipboard().Paste();
        QVERIFY(pasted);
        QCOMPARE(pasted->FAddedBy, nullptr);
        QCOMPARE(pasted->FPathPoints, PathOf({{200, 60}}));

        QVERIFY(F->History().Undo()); // the paste
        QVERIFY(F->History().Undo()); // the cut
        QCOMPARE(CardLines(F->Card()), before);
    }

    void pasteAfterNewIsDisabled()
    {
        WritePicture(ImageFolder(), "Logo", 20, 10);
        F->Select(F->AddImage("Logo", 40, 40));
        Clipboard().Copy();
        QVERIFY(Clipboard().CanPaste());
        F->Doc->NewEmptyProject();
        QVERIFY(!Clipboard().CanPaste());
        QCOMPARE(Clipboard().ClipboardStream.Mode, smProject);
        QCOMPARE(Clipboard().Paste(), nullptr);
        QCOMPARE(F->Scene()->Items.Count(), 0);
        QVERIFY(!F->History().CanUndo());
    }

    void copyWithoutSelectionKeepsTheClipboard()
    {
        TItemBase *item = RichItem();
        F->Select(item);
        Clipboard().Copy();
        const QStringList held = Clipboard().ClipboardStream.FLines;
        F->Select(nullptr);
        QVERIFY(!Clipboard().CanCopy());
        Clipboard().Copy();
        Clipboard().Cut();
        QCOMPARE(Clipboard().ClipboardStream.FLines, held);
        QVERIFY(!F->History().CanUndo());
        // The record ends with the open end and the closed flag.
        QCOMPARE(held.mid(held.size() - 3), (QStringList{"33", "-12", "1"}));
    }
};

QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
