// The core functions behind the event dialogs: each kind of action made on
// an event's list with its links, the event editor's Edit, Delete and order,
// and the nearest event the editor opens on.
#include "commands/newactions.h"
#include "base/datafiles.h"
#include "document/gfxitem.h"
#include "document/itemtext.h"
#include "document/maskedbitmap.h"
#include "document/actionadd.h"
#include "document/actiongoto.h"
#include "document/actionshowhide.h"
#include "document/actionsound.h"
#include "document/removeitem.h"
#include "document/usedsounds.h"
#include "media/magazine.h"
#include "support/cardbuilder.h"
#include "support/documentfixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

struct TActionsFixture
{
    TDocumentFixture F;
    TItemBase *Item = nullptr;
    TItemBase *Other = nullptr;
    TActionsFixture()
    {
        WriteKeyedPicture(QStringLiteral("Block"), 20, 20, QRect(0, 0, 20, 20));
        WriteKeyedPicture(QStringLiteral("Star"), 10, 10, QRect(0, 0, 10, 10));
        Item = F.AddImage(QStringLiteral("Block"), 100, 50);
        Other = F.AddImage(QStringLiteral("Block"), 200, 80);
        F.Select(Item);
        F.Seek();
    }
};

QStringList Descriptions(const TBaseObjectCont &actions)
{
    QStringList lines;
    for (TBaseObject *action : actions.List)
        lines << static_cast<TActionBase *>(action)->UserDesc();
    return lines;
}

} // namespace

class TestNewActions : public QObject
{
    Q_OBJECT
private slots:
    void addActionBringsInAHiddenItem();
    void replaceStartsWhereTheOwnerStands();
    void addTextActionBringsInAHiddenText();
    void itemCursorsComeFromTheCursorArchive();
    void previewsShowWhatTheActionsName();
    void deletingAnAddActionTakesWhatNamesItsItem();
    void nearestEventPrefersTheLaterOne();
    void editingActions();
    void moveStaysInTheList();
};

void TestNewActions::addActionBringsInAHiddenItem()
{
    TActionsFixture t;
    TBaseObjectCont &actions = AddTimedEvent(t.Item, 3)->FActions;
    QCOMPARE(AddItemAction(*t.Item, actions, false, akImage, QString()), 0);
    QCOMPARE(AddItemAction(*t.Item, actions, false, akImage, QStringLiteral("Star")), 1);
    auto *add = static_cast<TActionAddItem *>(actions.List.last());
    QVERIFY(add->FItem);
    QCOMPARE(add->FItem->FAddedBy, add);
    QVERIFY(!add->FItem->FAddedByUserEvent);
    QVERIFY(add->FItem->FReferringActions.List.contains(add));
    QCOMPARE(t.F.Scene()->Items.List.last(), add->FItem);
    QCOMPARE(add->UserDesc(), QStringLiteral("Add: Image : Star"));
    // The item comes on the stage when its event fires.
    t.F.Doc->Playback().SeekTo(2);
    QVERIFY(!add->FItem->FShown);
    t.F.Doc->Playback().SeekTo(3);
    QVERIFY(add->FItem->FShown);

    QCOMPARE(AddItemAction(*t.Item, UserEvents(t.Item), true, akAnimation, QStringLiteral("Star"), 2), 1);
    auto *anim = UserEvents(t.Item).At<TActionAddItem>(0);
    QVERIFY(anim->FItem->FAddedByUserEvent);
    QCOMPARE(anim->UserDesc(), QStringLiteral("Add: Animation : Star"));
}

void TestNewActions::replaceStartsWhereTheOwnerStands()
{
    TActionsFixture t;
    TBaseObjectCont &actions = AddTimedEvent(t.Item, 3)->FActions;
    QCOMPARE(AddReplaceAction(*t.Item, actions, false, QStringLiteral("Star")), 1);
    auto *replace = static_cast<TActionReplaceItem *>(actions.List.last());
    QCOMPARE(replace->FItem->FPathPoints.first(), PackPoint(100, 50));
    QCOMPARE(replace->FItem->FGfx->ClassName(), QStringLiteral("TItemImage"));
    QVERIFY(!replace->FItem->FAddedByUserEvent);

    // A text item is replaced by text only, a picture by a picture only.
    TItemBase *text = AddTextItem(t.F.Scene(), {QStringLiteral("Hi")}, 50, 60);
    t.F.Seek();
    TAddedKind kind = akImage;
    QVERIFY(!ReplaceKindOf(*text, kind));
    QCOMPARE(AddReplaceAction(*text, UserEvents(text), true, QStringLiteral("Star")), 0);
    TTextChoice choice = NewTextChoice();
    QCOMPARE(AddReplaceTextAction(*text, UserEvents(text), true, choice), 0); // no lines
    choice.Lines = QStringList{QStringLiteral("Bye")};
    QCOMPARE(AddReplaceTextAction(*t.Item, actions, false, choice), 0);
    QCOMPARE(AddReplaceTextAction(*text, UserEvents(text), true, choice), 1);
    auto *byText = UserEvents(text).At<TActionReplaceItem>(0);
    QCOMPARE(byText->FItem->FPathPoints.first(), PackPoint(50, 60));
    QCOMPARE(static_cast<TItemText *>(byText->FItem->FGfx)->FLines, QStringList{QStringLiteral("Bye")});
    QVERIFY(byText->FItem->FAddedByUserEvent);
    QCOMPARE(byText->UserDesc(), QStringLiteral("Replace with: Bye"));
}

void TestNewActions::addTextActionBringsInAHiddenText()
{
    TActionsFixture t;
    TBaseObjectCont &actions = AddTimedEvent(t.Item, 3)->FActions;
    TTextChoice choice = NewTextChoice();
    QCOMPARE(AddTextAction(*t.Item, actions, false, choice), 0);
    QCOMPARE(t.F.Scene()->Items.Count(), 2);
    choice.Lines = QStringList{QStringLiteral("Hello"), QStringLiteral("world")};
    choice.Bold = true;
    QCOMPARE(AddTextAction(*t.Item, actions, false, choice), 1);
    auto *add = actions.At<TActionAddItem>(0);
    auto *text = dynamic_cast<TItemText *>(add->FItem->FGfx);
    QVERIFY(text);
    QVERIFY(TextShowsChoice(*text, choice));
    QCOMPARE(add->FItem->FAddedBy, add);
    QCOMPARE(t.F.Scene()->Items.List.last(), add->FItem);
    QCOMPARE(add->UserDesc(), QStringLiteral("Add: Text : Hello"));
    t.F.Doc->Playback().SeekTo(2);
    QVERIFY(!add->FItem->FShown);
    t.F.Doc->Playback().SeekTo(3);
    QVERIFY(add->FItem->FShown);

    // The event editor's Edit: the text window's new choice, only for text.
    QVERIFY(!SetAddedItemText(*add, choice));
    TTextChoice other = choice;
    other.Lines = QStringList{QStringLiteral("Bye")};
    QVERIFY(SetAddedItemText(*add, other));
    QCOMPARE(text->FLines, QStringList{QStringLiteral("Bye")});
    QVERIFY(!SetAddedItemText(*add, NewTextChoice()));
    AddItemAction(*t.Item, actions, false, akImage, QStringLiteral("Star"));
    QVERIFY(!SetAddedItemText(*actions.At<TActionAddItem>(1), other));
}

void TestNewActions::itemCursorsComeFromTheCursorArchive()
{
    // The installation's cursors: the archive's bitmaps the cursor list
    // numbers, sorted; an item takes only one of them.
    TActionsFixture t;
    const QStringList cursors = ItemCursors();
    QCOMPARE(cursors.size(), DataLists().Cursors.size());
    QCOMPARE(cursors.first(), DefaultCursorName);
    QVERIFY(std::is_sorted(cursors.begin(), cursors.end()));
    const QString last = cursors.last();
    TGfxItemBase *gfx = t.Item->FGfx;
    QVERIFY(!SetItemCursor(*t.Item, DefaultCursorName));
    QVERIFY(!SetItemCursor(*t.Item, QStringLiteral("deflib/cursors/nosuch")));
    QVERIFY(!SetItemCursor(*t.Item, QStringLiteral("C:/Windows/win.ini")));
    QCOMPARE(gfx->FCursorName, DefaultCursorName);
    QVERIFY(SetItemCursor(*t.Item, last.toUpper()));
    QCOMPARE(gfx->FCursorIndex, CursorNumber(last));
    QVERIFY(gfx->FCursorPicture && gfx->FCursorPicture->FrameCount() > 0);

    // The chosen cursor comes back with the card; a name the list does not
    // have (or a file path) gives the default one.
    QCOMPARE(gfx->FCursorName, last);
    QTemporaryDir dir;
    const QByteArray saved = WriteCardFile(t.F.Card(), dir.filePath(QStringLiteral("Card.Dat")));
    QVERIFY(saved.contains(last.toUtf8()));
    TCard card;
    ReadCardFile(card, dir.filePath(QStringLiteral("Card.Dat")));
    QCOMPARE(card.SceneAt(0)->ItemAt(0)->FGfx->FCursorName, last);
    QCOMPARE(card.SceneAt(0)->ItemAt(0)->FGfx->FCursorIndex, CursorNumber(last));
    for (const char *name : {"deflib/cursors/nosuch", "C:/Windows/win"}) {
        QByteArray stranger = saved;
        WriteFileBytes(dir.filePath(QStringLiteral("Strange.Dat")), stranger.replace(last.toUtf8(), name));
        TCard strange;
        ReadCardFile(strange, dir.filePath(QStringLiteral("Strange.Dat")));
        QCOMPARE(strange.SceneAt(0)->ItemAt(0)->FGfx->FCursorName, DefaultCursorName);
        QCOMPARE(strange.SceneAt(0)->ItemAt(0)->FGfx->FCursorIndex, 0);
    }
}

void TestNewActions::previewsShowWhatTheActionsName()
{
    // The event editor's previews: a named item's picture in the middle of
    // the box (a larger one scaled down), a text's first letters at their
    // own size however long the text, "W.W.W." on silver for an address.
    TActionsFixture t;
    WriteKeyedPicture(QStringLiteral("Wide"), 200, 50, QRect(0, 0, 200, 50));
    TItemBase *wide = t.F.AddImage(QStringLiteral("Wide"), 300, 60);
    TItemBase *text = AddTextItem(t.F.Scene(), {QStringLiteral("Stars, hearts and spinners from the library")}, 50, 60);
    t.F.Seek();
    TBaseObjectCont &actions = UserEvents(t.Item);
    AddShowHideActions(*t.Item, actions, true, true, {t.Other, wide, text});
    AddGotoUrlAction(*t.Item, actions, true, QStringLiteral("http://a"), QString(), false);
    const auto preview = [&](int i) {
        QImage box(68, 68, QImage::Format_RGB32);
        box.fill(Qt::white);
        actions.At<TActionBase>(i)->DrawPreview(box);
        return box;
    };
    // The ink of a preview: the rectangle of what is not white.
    const auto ink = [](const QImage &box) {
        QRect drawn;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                if (box.pixel(x, y) != qRgb(255, 255, 255))
                    drawn |= QRect(x, y, 1, 1);
        return drawn;
    };
    QCOMPARE(ink(preview(0)), QRect(24, 24, 20, 20));
    QCOMPARE(preview(0).pixel(34, 34), qRgb(255, 0, 0));
    QCOMPARE(ink(preview(1)), QRect(0, 25, 68, 17)); // 200 x 50 scaled to 68 x 17
    const QRect letters = ink(preview(2));
    const QRect bounds = text->FGfx->GetBounds();
    QVERIFY2(bounds.width() < text->FGfx->GetWidth() / 2, "the preview box holds the first letters only");
    QVERIFY2(letters.height() > bounds.height() / 2, qPrintable(QStringLiteral("ink %1 px high of %2").arg(letters.height()).arg(bounds.height())));
    QVERIFY(letters.width() <= bounds.width());
    const QImage url = preview(3);
    QCOMPARE(url.pixel(0, 0), qRgb(0xC0, 0xC0, 0xC0));
    int dark = 0;
    for (int y = 0; y < url.height(); ++y)
        for (int x = 0; x < url.width(); ++x)
            dark += qGray(url.pixel(x, y)) < 64;
    QVERIFY(dark > 20);
}

void TestNewActions::deletingAnAddActionTakesWhatNamesItsItem()
{
    // The add action, and the hide action of another item's event naming
    // the added item, deleted together: the hide action went with the
    // item, its emptied event with it, and nothing is destroyed twice.
    TActionsFixture t;
    AddItemAction(*t.Item, AddTimedEvent(t.Item, 2)->FActions, false, akImage, QStringLiteral("Star"));
    auto *add = t.Item->FTimedEvents.At<TTimeActions>(0)->FActions.At<TActionAddItem>(0);
    TBaseObjectCont &otherActions = AddTimedEvent(t.Other, 5)->FActions;
    AddShowHideActions(*t.Other, otherActions, false, false, {add->FItem});
    TBaseObject *hide = otherActions.List.last();
    QCOMPARE(ActionListOf(*t.F.Scene(), hide), &otherActions);
    QVERIFY(DeleteActions(*t.F.Scene(), {add, hide}));
    QCOMPARE(t.F.Scene()->Items.Count(), 2);
    QVERIFY(t.Item->FTimedEvents.IsEmpty());
    QVERIFY(t.Other->FTimedEvents.IsEmpty());
    QVERIFY(!DeleteActions(*t.F.Scene(), {}));
}

void TestNewActions::nearestEventPrefersTheLaterOne()
{
    TActionsFixture t;
    QCOMPARE(NearestTimedEvent(*t.Item, 5), qsizetype(-1));
    for (int frame : {2, 6, 20})
        AddChangeColorAction(*t.Item, AddTimedEvent(t.Item, frame)->FActions, false, 1);
    t.Item->FStartFrame = 10;
    QCOMPARE(NearestTimedEvent(*t.Item, 0), qsizetype(0));
    QCOMPARE(NearestTimedEvent(*t.Item, 14), qsizetype(1)); // 12 and 16 are as near
    QCOMPARE(NearestTimedEvent(*t.Item, 25), qsizetype(2));
    QCOMPARE(NearestTimedEvent(*t.Item, 1000), qsizetype(2));
}

void TestNewActions::editingActions()
{
    TActionsFixture t;
    TBaseObjectCont &actions = UserEvents(t.Item);
    AddGotoUrlAction(*t.Item, actions, true, QStringLiteral("http://a"), QStringLiteral("   "), false);
    auto *url = actions.At<TActionGotoURL>(0);
    QCOMPARE(url->FFrame, QStringLiteral("_self"));
    QVERIFY(!SetGotoUrl(*url, QStringLiteral("http://a"), QString(), false));
    QVERIFY(SetGotoUrl(*url, QStringLiteral(" b "), QStringLiteral("top"), true));
    QCOMPARE(url->FURL, QStringLiteral(" b "));

    // A sound by its magazine name plays its file; another one takes the
    // use of the first back.
    for (const char *name : {"boing", "bell"}) {
        auto record = SoundMagazine().NewRecord();
        record->FName = QString::fromLatin1(name);
        record->FFileName = QString::fromLatin1(name) + QStringLiteral(".wav");
        SoundMagazine().AddItemSorted(std::move(record));
    }
    QCOMPARE(AddPlaySoundAction(*t.Item, actions, true, QStringLiteral("boing"), false), 1);
    auto *sound = actions.At<TActionPlaySound>(1);
    QCOMPARE(sound->FSoundFile, QStringLiteral("boing.wav"));
    QCOMPARE(SoundMagazine().FindRecord(QStringLiteral("boing"))->FTimesUsed, 1);
    QVERIFY(SetPlaySound(*sound, QStringLiteral("bell"), true));
    QCOMPARE(sound->FSoundFile, QStringLiteral("bell.wav"));
    QVERIFY(sound->FLoop);
    QCOMPARE(SoundMagazine().FindRecord(QStringLiteral("boing"))->FTimesUsed, 0);
    QCOMPARE(SoundMagazine().FindRecord(QStringLiteral("bell"))->FTimesUsed, 1);
    QCOMPARE(UsedSounds(), QStringList{QStringLiteral("bell.wav")});
    QVERIFY(SetPlaySoundLoop(*sound, false));
    QVERIFY(!SetPlaySoundLoop(*sound, false));

    // The picture of an added item.
    AddItemAction(*t.Item, actions, true, akImage, QStringLiteral("Star"));
    auto *add = actions.At<TActionAddItem>(2);
    QVERIFY(!SetAddedItemMedia(*add, QStringLiteral("star")));
    QVERIFY(SetAddedItemMedia(*add, QStringLiteral("Block")));
    QCOMPARE(add->FItem->FGfx->MediaName(), QStringLiteral("Block"));
}

void TestNewActions::moveStaysInTheList()
{
    TActionsFixture t;
    TBaseObjectCont &actions = UserEvents(t.Item);
    for (TColor color : {1, 2, 3})
        AddChangeColorAction(*t.Item, actions, true, color);
    const QList<TBaseObject *> before = actions.List;
    QVERIFY(!MoveAction(actions, 0, -1));
    QVERIFY(!MoveAction(actions, 2, +1));
    QVERIFY(!MoveAction(actions, 5, -1));
    QCOMPARE(actions.List, before);
    QVERIFY(MoveAction(actions, 0, +2));
    QCOMPARE(actions.List, (QList<TBaseObject *>{before[1], before[2], before[0]}));
}

QTEST_MAIN(TestNewActions)
#include "test_newactions.moc"
