// Scene commands of the card, removing items with the actions that name them,
// tidying timed events, and the uses that items and actions count in the
// magazines and the sound list.
#include "document/removeitem.h"
#include "document/usedsounds.h"
#include "media/magazine.h"
#include "support/cardbuilder.h"

#include <QtTest>

namespace {

template <class A> A *ActionAt(const TBaseObjectCont &list, qsizetype i)
{
    return dynamic_cast<A *>(list[i]);
}

QStringList SceneNames(const TCard &card)
{
    QStringList names;
    for (qsizetype i = 0; i < card.SceneCount(); ++i)
        names.append(card.SceneAt(i)->Name());
    return names;
}

// A record in a magazine, so that its use count can be watched.
void AddMagazineRecord(TMagazine &magazine, const QString &name)
{
    auto record = magazine.NewRecord();
    record->FName = name;
    record->FFileName = name;
    magazine.AddItemSorted(std::move(record));
}

int TimesUsed(TMagazine &magazine, const QString &name)
{
    TBaseMediaDB *record = magazine.FindRecord(name);
    return record ? record->FTimesUsed : -1;
}

void DropMagazineRecord(TMagazine &magazine, const QString &name)
{
    const int index = magazine.FindItem(name);
    if (index >= 0)
        magazine.DeleteRecord(index);
}

} // namespace

class TestScenes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;

private slots:
    void initTestCase() { FEnv = std::make_unique<TCardTestEnv>(); }
    void cleanupTestCase() { FEnv.reset(); }

    void newCardHasOneScene()
    {
        Settings().StageWidth = 300;
        Settings().StageHeight = 50;
        Settings().FontName = QStringLiteral("Arial");
        TCard card;
        QList<TCardChange> changes;
        card.OnChange = [&](TCardChange change) { changes.append(change); };
        card.AddScene();
        card.NewCard();
        QCOMPARE(SceneNames(card), QStringList{"Scene 1"});
        QCOMPARE(card.CurrentScene, card.SceneAt(0));
        QCOMPARE(card.CurrentSceneIndex, 0);
        QCOMPARE(card.CurrentStage(), card.SceneAt(0)->Stage);
        QCOMPARE(card.CardWidth, 300);
        QCOMPARE(card.CardHeight, 50);
        QCOMPARE(TextDefaults().FontName, QStringLiteral("Arial"));
        QVERIFY(changes.contains(TCardChange::NewCard));
        Settings().StageWidth = 468;
        Settings().StageHeight = 120;
        Settings().FontName = QStringLiteral("Times New Roman");
    }

    void addAndStepScenes()
    {
        TCard card;
        card.AddScene();
        card.AddScene();
        QCOMPARE(SceneNames(card), (QStringList{"Scene 1", "Scene 2", "Scene 3"}));
        QCOMPARE(card.CurrentSceneIndex, 2);
        card.StepScene(+1); // Page Down on the last scene
        QCOMPARE(card.CurrentSceneIndex, 2);
        card.StepScene(-1);
        card.StepScene(-1);
        card.StepScene(-1); // Page Up on the first scene
        QCOMPARE(card.CurrentSceneIndex, 0);
    }

    void switchingSceneClearsSelectionAndFrame()
    {
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"A"}, 1, 1);
        card.SelectedItem = item;
        card.Selection.AddEntry(item, 0);
        card.SetCurTimeLine(12);
        item->FFrameState = 1;
        card.SetCurTimeLine(13);
        QCOMPARE(item->FFrameState, quint8(0));
        TScene *two = card.AddScene();
        QCOMPARE(card.CurrentScene, two);
        QCOMPARE(card.CurrentFrame, 0);
        QVERIFY(!card.SelectedItem);
        QVERIFY(card.Selection.IsEmpty());
    }

    void selectionEntryOrder()
    {
        TCard card;
        TItemBase *a = AddTextItem(card.SceneAt(0), {"A"}, 1, 1);
        TItemBase *b = AddTextItem(card.SceneAt(0), {"B"}, 1, 1);
        card.Selection.AddEntry(a, 1);
        card.Selection.AddEntry(b, 5);
        card.Selection.AddEntry(a, 4); // before a's entry with the smaller code
        QCOMPARE(card.Selection.FindEntry(a, 4), 0);
        QCOMPARE(card.Selection.FindEntry(a, 1), 1);
        QCOMPARE(card.Selection.FindEntry(b, 5), 2);
        QCOMPARE(card.Selection.FindEntry(b, 1), -1);
        RemoveItem(a, true); // an item that goes leaves the selection
        QCOMPARE(card.Selection.Count(), 1);
    }

    // Deleting the second of three scenes renames the third and its go-to
    // actions; actions aiming at the deleted scene go with it.
    void deleteMiddleScene()
    {
        TCard card;
        TScene *one = card.SceneAt(0);
        TScene *two = card.AddScene();
        TScene *three = card.AddScene();
        TItemBase *item = AddTextItem(one, {"A"}, 1, 1);
        TTimeActions *toTwo = AddTimedEvent(item, 1);
        AddAction<TActionGotoScene>(item, toTwo->FActions, false)->SetScene(two);
        TTimeActions *toThree = AddTimedEvent(item, 2);
        auto *third = AddAction<TActionGotoScene>(item, toThree->FActions, false);
        third->SetScene(three);
        AddAction<TActionGotoScene>(item, UserEvents(item), true)->SetScene(two);
        TItemBase *inTwo = AddTextItem(two, {"B"}, 1, 1);
        AddAction<TActionGotoScene>(inTwo, UserEvents(inTwo), true)->SetScene(three);

        card.SetScene(two);
        QVERIFY(!card.DeleteScene());
        QCOMPARE(SceneNames(card), (QStringList{"Scene 1", "Scene 2"}));
        QCOMPARE(card.SceneAt(1), three);
        QCOMPARE(card.CurrentScene, one);
        QCOMPARE(third->FSceneName, QStringLiteral("Scene 2"));
        QCOMPARE(third->UserDesc(), QStringLiteral("Goto: Scene 2"));
        QCOMPARE(three->TargetingActions.List, QList<TBaseObject *>{third});
        // The event whose only action went is tidied away; the user event is gone.
        QCOMPARE(item->FTimedEvents.List, QList<TBaseObject *>{toThree});
        QVERIFY(UserEvents(item).IsEmpty());

        TTextStrMem stream;
        card.WriteCardBody(stream);
        QVERIFY(stream.FLines.contains(QStringLiteral("TActionGotoScene")));
        QCOMPARE(stream.FLines[stream.FLines.indexOf("TActionGotoScene") + 2], QStringLiteral("Scene 2"));
    }

    void deleteOnlyScene()
    {
        TCard card;
        AddTextItem(card.SceneAt(0), {"A"}, 1, 1);
        bool reset = false;
        card.OnChange = [&](TCardChange change) { reset = reset || change == TCardChange::NewCard; };
        QVERIFY(card.DeleteScene());
        QVERIFY(reset);
        QCOMPARE(SceneNames(card), QStringList{"Scene 1"});
        QVERIFY(card.SceneAt(0)->Items.IsEmpty());
    }

    void duplicateScene()
    {
        WritePicture(ImageFolder(), QStringLiteral("Logo"), 40, 20);
        TCard card;
        TScene *one = card.SceneAt(0);
        card.AddScene();
        card.SetScene(one);
        TItemBase *logo = AddImageItem(one, QStringLiteral("Logo"), 5, 5);
        TItemBase *text = AddTextItem(one, {"T"}, 9, 9);
        TTimeActions *event = AddTimedEvent(logo, 3);
        AddAction<TActionHideItem>(logo, event->FActions, false)->SetItem(text);
        AddAction<TActionGotoScene>(logo, event->FActions, false)->SetScene(card.SceneAt(1));
        auto *add = AddAction<TActionAddItem>(text, UserEvents(text), true);
        add->SetItem(AddImageItem(one, QStringLiteral("Logo"), 0, 0));

        TScene *copy = card.DuplicateScene();
        QCOMPARE(card.SceneCount(), 3);
        QCOMPARE(copy, card.SceneAt(2));
        QCOMPARE(copy->Name(), QStringLiteral("Scene 3"));
        QCOMPARE(card.CurrentScene, copy);
        QCOMPARE(one->Name(), QStringLiteral("Scene 1"));
        TTextStrMem original, copied;
        one->Save(original, QString());
        copy->Save(copied, QString());
        QCOMPARE(copied.FLines.mid(2), original.FLines.mid(2));

        TItemBase *copyLogo = copy->ItemAt(0);
        TItemBase *copyText = copy->ItemAt(1);
        QVERIFY(copyLogo != logo);
        auto *hide = ActionAt<TActionHideItem>(copyLogo->FTimedEvents.At<TTimeActions>(0)->FActions, 0);
        QCOMPARE(hide->FItem, copyText);
        QCOMPARE(copy->ItemAt(2)->FAddedBy, UserEvents(copyText)[0]);
        QCOMPARE(card.SceneAt(1)->TargetingActions.Count(), 2);
        QCOMPARE(static_cast<TItemImage *>(copyLogo->FGfx)->FPicture, static_cast<TItemImage *>(logo->FGfx)->FPicture);
    }

    // RemoveItem takes every action that names the item out of every event.
    void removeItemRemovesItsActions()
    {
        TCard card;
        TScene *scene = card.SceneAt(0);
        TItemBase *owner = AddTextItem(scene, {"Owner"}, 1, 1);
        TItemBase *target = AddAnimItem(scene, QStringLiteral("Walk"), 2, 1, 1);
        TItemBase *other = AddTextItem(scene, {"Other"}, 1, 1);
        TTimeActions *onlyTarget = AddTimedEvent(owner, 1);
        AddAction<TActionShowItem>(owner, onlyTarget->FActions, false)->SetItem(target);
        AddAction<TActionStopAnim>(owner, onlyTarget->FActions, false)->SetItem(target);
        TTimeActions *mixed = AddTimedEvent(owner, 2);
        AddAction<TActionHideItem>(owner, mixed->FActions, false)->SetItem(target);
        auto *keep = AddAction<TActionHideItem>(owner, mixed->FActions, false);
        keep->SetItem(other);
        AddAction<TActionContAnim>(other, UserEvents(other), true)->SetItem(target);
        auto *add = AddAction<TActionAddItem>(other, UserEvents(other), true);
        TItemBase *added = AddTextItem(scene, {"Added"}, 1, 1);
        add->SetItem(added);
        AddAction<TActionShowItem>(owner, mixed->FActions, false)->SetItem(added);

        RemoveItem(target, true);
        QCOMPARE(scene->Items.Count(), 3);
        QCOMPARE(owner->FTimedEvents.List, QList<TBaseObject *>{mixed});
        QCOMPARE(mixed->FActions.Count(), 2);
        QCOMPARE(mixed->FActions[0], keep);
        QCOMPARE(UserEvents(other).List, QList<TBaseObject *>{add});

        // An item of an add action goes with its action, and the action's
        // other references with it.
        RemoveItem(added, true);
        QVERIFY(UserEvents(other).IsEmpty());
        QCOMPARE(mixed->FActions.List, QList<TBaseObject *>{keep});
        QCOMPARE(scene->Items.List, (QList<TBaseObject *>{owner, other}));
    }

    void tidyMergesEvents()
    {
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"A"}, 1, 1);
        TTimeActions *empty = AddTimedEvent(item, 1);
        TTimeActions *c = AddTimedEvent(item, 3);
        AddAction<TActionChangeColor>(item, c->FActions, false);
        TTimeActions *a = AddTimedEvent(item, 5);
        auto *first = AddAction<TActionChangeColor>(item, a->FActions, false);
        TTimeActions *b = AddTimedEvent(item, 5);
        auto *second = AddAction<TActionChangeColor>(item, b->FActions, false);
        auto *third = AddAction<TActionChangeColor>(item, b->FActions, false);
        TTimeActions *currentEmpty = AddTimedEvent(item, 9);

        QVERIFY(HasSameTime(item, a));
        QVERIFY(!HasSameTime(item, c));
        TTimeActions *current = currentEmpty;
        QVERIFY(TidyTimedEvents(item, current));
        QCOMPARE(item->FTimedEvents.List, (QList<TBaseObject *>{c, a, currentEmpty}));
        QCOMPARE(a->FActions.List, (QList<TBaseObject *>{first, second, third}));
        QCOMPARE(second->FActionList, &a->FActions);
        QCOMPARE(current, currentEmpty);
        Q_UNUSED(empty);

        // A current event merged into an earlier one is pointed at that one.
        TTimeActions *d = AddTimedEvent(item, 3);
        AddAction<TActionChangeColor>(item, d->FActions, false);
        current = d;
        currentEmpty->FTime = 20 * 65536;
        AddAction<TActionChangeColor>(item, currentEmpty->FActions, false);
        QVERIFY(TidyTimedEvents(item, current));
        QCOMPARE(current, c);
        QCOMPARE(c->FActions.Count(), 2);
        QVERIFY(!TidyTimedEvents(item, current));
    }

    void destroyingSceneDestroysActionsAimingAtIt()
    {
        TCard card;
        TScene *one = card.SceneAt(0);
        TScene *two = card.AddScene();
        TItemBase *item = AddTextItem(one, {"A"}, 1, 1);
        TTimeActions *event = AddTimedEvent(item, 1);
        AddAction<TActionGotoScene>(item, event->FActions, false)->SetScene(two);
        auto *keep = AddAction<TActionGotoScene>(item, event->FActions, false);
        keep->SetScene(one);
        card.Scenes.Remove(two);
        delete two;
        QCOMPARE(event->FActions.List, QList<TBaseObject *>{keep});
        QCOMPARE(card.CurrentScene, nullptr); // the deleted scene was current
        card.SetScene(one);
    }

    // A play-sound action names the sound's file; the use counts on the medium.
    void playSoundCountsOnTheMediumOfItsFile()
    {
        AddMagazineRecord(SoundMagazine(), QStringLiteral("Ding"));
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"A"}, 1, 1);
        auto *play = AddAction<TActionPlaySound>(item, UserEvents(item), true);
        play->SetSound(QStringLiteral("Ding.wav"), false);
        QCOMPARE(TimesUsed(SoundMagazine(), "Ding"), 1);
        delete UserEvents(item).List.takeLast();
        QCOMPARE(TimesUsed(SoundMagazine(), "Ding"), 0);
    }

    // Sound names that differ only in their letter case: every removal takes
    // away the first name that is exactly the one asked for, as a search of
    // the whole list from its front would, and leaves the others in order.
    void usedSoundsRemoveTheFirstExactName()
    {
        QVERIFY(UsedSounds().isEmpty());
        const QStringList added{"bark", "Alarm", "BARK", "bark", "Bark", "cat", "alarm", "bark"};
        for (const QString &name : added)
            AddUsedSound(name);
        QCOMPARE(UsedSounds(), (QStringList{"Alarm", "alarm", "bark", "BARK", "bark", "Bark", "bark", "cat"}));

        QStringList expected = UsedSounds();
        const QStringList removed{"bark", "Dog", "BARK", "bark", "alarm", "cat", "Bark", "bark", "Alarm"};
        for (const QString &name : removed) {
            expected.removeOne(name);
            RemoveUsedSound(name);
            QCOMPARE(UsedSounds(), expected);
        }
        QVERIFY(UsedSounds().isEmpty());
    }

    // Items, backgrounds and play-sound actions count their uses of media.
    void mediaUsesFollowTheCard()
    {
        AddMagazineRecord(ImageMagazine(), QStringLiteral("Logo"));
        AddMagazineRecord(AnimMagazine(), QStringLiteral("Walk"));
        AddMagazineRecord(SoundMagazine(), QStringLiteral("bark"));
        {
            TCard card;
            TScene *scene = card.SceneAt(0);
            scene->Stage->SetBackgroundPicture(QStringLiteral("Logo"));
            TItemBase *image = AddImageItem(scene, QStringLiteral("Logo"), 1, 1);
            AddAnimItem(scene, QStringLiteral("Walk"), 3, 1, 1);
            TTimeActions *event = AddTimedEvent(image, 1);
            AddAction<TActionPlaySound>(image, event->FActions, false)->SetSound(QStringLiteral("bark"), false);
            AddAction<TActionPlaySound>(image, UserEvents(image), true)->SetSound(QStringLiteral("Alarm"), true);
            AddAction<TActionPlaySound>(image, UserEvents(image), true)->SetSound(QStringLiteral("bark"), true);
            QCOMPARE(TimesUsed(ImageMagazine(), "Logo"), 2);
            QCOMPARE(TimesUsed(AnimMagazine(), "Walk"), 1);
            QCOMPARE(TimesUsed(SoundMagazine(), "bark"), 2);
            QCOMPARE(UsedSounds(), (QStringList{"Alarm", "bark", "bark"}));

            // Undo reloads the whole card: the counts stay the same.
            TTextStrMem stream;
            card.WriteCardBody(stream);
            stream.Reset();
            card.ReadCardBody(stream);
            QCOMPARE(TimesUsed(ImageMagazine(), "Logo"), 2);
            QCOMPARE(TimesUsed(AnimMagazine(), "Walk"), 1);
            QCOMPARE(TimesUsed(SoundMagazine(), "bark"), 2);
            QCOMPARE(UsedSounds(), (QStringList{"Alarm", "bark", "bark"}));

            delete card.SceneAt(0)->ItemAt(0)->FGfx->FUserEvents.List.takeLast();
            QCOMPARE(UsedSounds(), (QStringList{"Alarm", "bark"}));
            QCOMPARE(TimesUsed(SoundMagazine(), "bark"), 1);
        }
        QCOMPARE(TimesUsed(ImageMagazine(), "Logo"), 0);
        QCOMPARE(TimesUsed(AnimMagazine(), "Walk"), 0);
        QCOMPARE(TimesUsed(SoundMagazine(), "bark"), 0);
        QVERIFY(UsedSounds().isEmpty());
        DropMagazineRecord(ImageMagazine(), QStringLiteral("Logo"));
        DropMagazineRecord(AnimMagazine(), QStringLiteral("Walk"));
        DropMagazineRecord(SoundMagazine(), QStringLiteral("bark"));
    }
};

QTEST_MAIN(TestScenes)
#include "test_scenes.moc"
