// Reading and writing whole cards: round trips through card files and memory,
// the state of a loaded card (painting order, instance numbers, bound links),
// the old layout, and damaged card data.
#include "base/error.h"
#include "base/messages.h"
#include "document/usedsounds.h"
#include "support/cardbuilder.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every item kind, every action kind in timed and in user events, add and
// replace actions whose items have events of their own, text that needs its
// quotes, and go-to-scene actions aiming at later scenes.
void BuildRichCard(TCard &card)
{
    WritePicture(ImageFolder(), QStringLiteral("Logo"), 40, 20);
    WritePicture(ImageFolder(), QStringLiteral("Tile"), 16, 16);
    WritePicture(AnimationFolder(), QStringLiteral("Walk"), 90, 30);
    card.CardWidth = 400;
    card.CardHeight = 90;
    TScene *one = card.SceneAt(0);
    TScene *two = card.AddScene();
    TScene *three = card.AddScene();
    three->Stage->SetBackgroundPicture(QStringLiteral("Tile"));
    three->Stage->BorderVisible = true;

    TItemBase *logo = AddImageItem(one, QStringLiteral("Logo"), 20, 30);
    logo->FPathPoints += {PackPoint(100, 10), PackPoint(-50, 80)};
    logo->RebuildCurve();
    TItemBase *walk = AddAnimItem(one, QStringLiteral("Walk"), 3, 200, 45);
    TItemBase *text = AddTextItem(one, {"  two blanks", "'quoted'", QStringLiteral("Grüße – ünïcödé €"), "", "x'"}, 60, 60);
    auto *gfx = static_cast<TItemText *>(text->FGfx);
    gfx->SetEffect(TeTolaat, true);
    gfx->SetEffect(teTypeWriter, true);
    gfx->EffectsEnabled = true;
    AddImageItem(one, QStringLiteral("Logo"), 300, 30);

    TTimeActions *start = AddTimedEvent(logo, 0);
    AddAction<TActionShowItem>(logo, start->FActions, false)->SetItem(walk);
    AddAction<TActionHideItem>(logo, start->FActions, false);
    AddAction<TActionGotoScene>(logo, start->FActions, false)->SetScene(three);
    AddAction<TActionPlaySound>(logo, start->FActions, false)->SetSound(QStringLiteral("bark"), true);
    TTimeActions *later = AddTimedEvent(logo, 10);
    AddAction<TActionStopAnim>(logo, later->FActions, false)->SetItem(walk);
    AddAction<TActionChangeColor>(logo, later->FActions, false)->FColor = 0x000080FF;

    auto *url = AddAction<TActionGotoURL>(logo, UserEvents(logo), true);
    url->FURL = QStringLiteral("http://example.com/?q=ä");
    url->FFrame = QStringLiteral("_top");
    url->FRelative = true;
    auto *add = AddAction<TActionAddItem>(logo, UserEvents(logo), true);
    TItemBase *added = AddTextItem(one, {"Added"}, 5, 5);
    add->SetItem(added);
    add->Bind(add->FActionList, true);
    TTimeActions *addedEvent = AddTimedEvent(added, 2);
    AddAction<TActionContAnim>(added, addedEvent->FActions, false)->SetItem(walk);
    auto *stop = AddAction<TActionStopSound>(added, addedEvent->FActions, false);
    stop->FSoundFile = stop->FSoundName = QStringLiteral("bark");
    AddAction<TActionGotoScene>(logo, UserEvents(logo), true)->SetScene(two);

    TTimeActions *walkEvent = AddTimedEvent(walk, 7);
    auto *replace = AddAction<TActionReplaceItem>(walk, walkEvent->FActions, false);
    TItemBase *replacement = AddImageItem(one, QStringLiteral("Logo"), 0, 0);
    replace->SetItem(replacement);
    AddAction<TActionShowItem>(replacement, UserEvents(replacement), true)->SetItem(logo);

    TItemBase *twoText = AddTextItem(two, {"Two"}, 10, 10);
    TTimeActions *twoEvent = AddTimedEvent(twoText, 1);
    AddAction<TActionGotoScene>(twoText, twoEvent->FActions, false)->SetScene(three);
    AddAction<TActionGotoScene>(twoText, twoEvent->FActions, false)->SetScene(one);

    TItemBase *threeImage = AddImageItem(three, QStringLiteral("Logo"), 50, 50);
    AddAction<TActionGotoScene>(threeImage, UserEvents(threeImage), true)->SetScene(one);
    card.SetScene(one);
}

QStringList DisplayNames(const TScene *scene)
{
    QStringList names;
    for (TBaseObject *object : scene->Items.List) {
        auto *item = static_cast<TItemBase *>(object);
        names.append(item->ClassDesc() + QLatin1Char(':') + item->DisplayName());
    }
    return names;
}

TTimeActions *EventAt(const TItemBase *item, qsizetype i)
{
    return item->FTimedEvents.At<TTimeActions>(i);
}

template <class A> A *ActionAt(const TBaseObjectCont &list, qsizetype i)
{
    return dynamic_cast<A *>(list[i]);
}

} // namespace

class TestCardModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;
    QTemporaryDir FDir;

    QString Path(const char *name) const { return FDir.filePath(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        FEnv = std::make_unique<TCardTestEnv>();
        QVERIFY(FDir.isValid());
    }
    void cleanupTestCase() { FEnv.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("card file") << true;
        QTest::newRow("memory") << false;
    }

    void roundTrip()
    {
        QFETCH(bool, file);
        TCard card;
        BuildRichCard(card);
        const QStringList before = DisplayNames(card.SceneAt(0));

        TCard loaded;
        if (file) {
            const QByteArray first = WriteCardFile(card, Path("first.dat"));
            ReadCardFile(loaded, Path("first.dat"));
            QCOMPARE(WriteCardFile(loaded, Path("second.dat")), first);
        } else {
            TTextStrMem stream;
            card.WriteCardBody(stream);
            stream.Reset();
            loaded.ReadCardBody(stream);
            QCOMPARE(CardLines(loaded), stream.FLines);
        }
        QCOMPARE(loaded.CardWidth, 400);
        QCOMPARE(loaded.CardHeight, 90);
        QCOMPARE(loaded.SceneCount(), 3);
        QCOMPARE(loaded.CurrentScene, loaded.SceneAt(0));

        // Painting order comes back, the items of actions in their places.
        TScene *one = loaded.SceneAt(0);
        QCOMPARE(DisplayNames(one), before);
        QCOMPARE(DisplayNames(one),
                 (QStringList{"Image:Logo", "Animation:Walk", "Text:two blanks", "Image:2 - Logo", "Text:Added",
                              "Image:3 - Logo"}));
        TItemBase *logo = one->ItemAt(0), *walk = one->ItemAt(1), *text = one->ItemAt(2);
        TItemBase *added = one->ItemAt(4), *replacement = one->ItemAt(5);
        QCOMPARE(static_cast<TItemText *>(text->FGfx)->FLines,
                 (QStringList{"  two blanks", "'quoted'", QStringLiteral("Grüße – ünïcödé €"), "", "x'"}));
        QCOMPARE(logo->FCurve.size(), 13);
        QCOMPARE(logo->FGfx->GetWidth(), 40);
        QCOMPARE(walk->FGfx->GetWidth(), 30);

        // Links are bound to the objects of the loaded card.
        TTimeActions *start = EventAt(logo, 0);
        QCOMPARE(start->FActions.Count(), 4);
        QCOMPARE(ActionAt<TActionShowItem>(start->FActions, 0)->FItem, walk);
        QVERIFY(walk->FReferringActions.List.contains(start->FActions[0]));
        QVERIFY(!ActionAt<TActionHideItem>(start->FActions, 1)->FItem);
        auto *toThree = ActionAt<TActionGotoScene>(start->FActions, 2);
        QCOMPARE(toThree->FScene, loaded.SceneAt(2));
        QVERIFY(loaded.SceneAt(2)->TargetingActions.List.contains(toThree));
        QCOMPARE(toThree->Owner, logo);
        QCOMPARE(toThree->FActionList, &start->FActions);
        QVERIFY(ActionAt<TActionPlaySound>(start->FActions, 3)->FLoop);
        QCOMPARE(ActionAt<TActionStopAnim>(EventAt(logo, 1)->FActions, 0)->FItem, walk);

        TBaseObjectCont &user = UserEvents(logo);
        QCOMPARE(user.Count(), 3);
        QVERIFY(ActionAt<TActionGotoURL>(user, 0)->FRelative);
        QCOMPARE(ActionAt<TActionGotoURL>(user, 0)->FURL, QStringLiteral("http://example.com/?q=ä"));
        auto *add = ActionAt<TActionAddItem>(user, 1);
        QCOMPARE(add->FItem, added);
        QCOMPARE(added->FAddedBy, add);
        QVERIFY(added->FAddedByUserEvent);
        QVERIFY(add->FUserFlag);
        QCOMPARE(ActionAt<TActionContAnim>(EventAt(added, 0)->FActions, 0)->FItem, walk);
        QCOMPARE(ActionAt<TActionGotoScene>(user, 2)->FScene, loaded.SceneAt(1));

        auto *replace = ActionAt<TActionReplaceItem>(EventAt(walk, 0)->FActions, 0);
        QCOMPARE(replace->FItem, replacement);
        QCOMPARE(replacement->FAddedBy, replace);
        QVERIFY(!replacement->FAddedByUserEvent);
        QCOMPARE(ActionAt<TActionShowItem>(UserEvents(replacement), 0)->FItem, logo);

        TItemBase *twoText = loaded.SceneAt(1)->ItemAt(0);
        QCOMPARE(ActionAt<TActionGotoScene>(EventAt(twoText, 0)->FActions, 0)->FScene, loaded.SceneAt(2));
        QCOMPARE(ActionAt<TActionGotoScene>(EventAt(twoText, 0)->FActions, 1)->FScene, one);
        QCOMPARE(loaded.SceneAt(2)->Stage->TileName, QStringLiteral("Tile"));
        QCOMPARE(loaded.SceneAt(0)->TargetingActions.Count(), 2);

        // Both cards share their pictures through the pool.
        QCOMPARE(static_cast<TItemImage *>(logo->FGfx)->FPicture,
                 static_cast<TItemImage *>(card.SceneAt(0)->ItemAt(0)->FGfx)->FPicture);
    }

    void oldLayout()
    {
        Settings().TransparentColor = 0x0000FF00;
        const QByteArray old = CrLfText({
            "Ver970518", "300", "100", "1", "TScene", "  Scene 1", "  TStage",
            "    255", "    ", "    0", "    8388608", "    3", "    1",
            "  2",
            "  TItemBase", "    0", "    1", "    5", "    6",
            "    1", "    TTimeActions", "      0", "      1",
            "      TActionGotoURL", "        0", "        http://old.example/", "        1",
            "    -1", "    0", "    5", "    0",
            "    1", "    TItemText", "    0", "      deflib/cursors/07",
            "      1", "      'Old text'", "      255", "      Arial", "      12", "      1", "      0", "      2",
            "      TStage", "        0", "        ", "        0", "        0", "        1", "        0",
            "  TItemBase", "    1", "    1", "    7", "    8", "    0", "    0", "    0", "    4", "    0",
            "    1", "    TItemImage", "    0", "      deflib/cursors/00", "      Logo"});
        const QByteArray expected = CrLfText({
            "Ver970609", "300", "100", "1", "TScene", "  Scene 1", "  TStage",
            "    65280", "    255", "    ", "    0", "    8388608", "    3", "    1",
            "  2",
            "  TItemBase", "    0", "    1", "    5", "    6",
            "    1", "    TTimeActions", "      0", "      1",
            "      TActionGotoURL", "        0", "        http://old.example/", "        _self", "        1",
            "    -1", "    0", "    5", "    0",
            "    1", "    TItemText", "    0", "      deflib/cursors/00",
            "      1", "      'Old text'", "      255", "      Arial", "      12", "      1", "      0", "      2",
            "      0", "      0", "      0", "      0", "      0", "      0", "      1",
            "  TItemBase", "    1", "    1", "    7", "    8", "    0", "    0", "    0", "    4", "    0",
            "    1", "    TItemImage", "    0", "      deflib/cursors/00", "      Logo"});
        WriteFileBytes(Path("old.dat"), old);
        TCard card;
        ReadCardFile(card, Path("old.dat"), true);
        QCOMPARE(card.CardWidth, 300);
        auto *text = static_cast<TItemText *>(card.SceneAt(0)->ItemAt(0)->FGfx);
        QCOMPARE(text->Font.Name, QStringLiteral("Arial"));
        QCOMPARE(text->Spacing, 2);
        QVERIFY(!text->EffectsEnabled);
        QCOMPARE(WriteCardFile(card, Path("new.dat")), expected);
    }

    void loadedCardDetails()
    {
        // Timed events saved as 300, 100, 200; two images of one picture;
        // a text whose first line is two blanks and thirty letters.
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCD");
        TCard card;
        TScene *scene = card.SceneAt(0);
        TItemBase *first = AddImageItem(scene, QStringLiteral("Logo"), 1, 1);
        TItemBase *second = AddImageItem(scene, QStringLiteral("Logo"), 2, 2);
        TItemBase *text = AddTextItem(scene, {"  " + letters}, 3, 3);
        for (int frame : {300, 100, 200})
            AddAction<TActionChangeColor>(first, AddTimedEvent(first, frame)->FActions, false)->FColor = frame;
        QCOMPARE(second->DisplayName(), QStringLiteral("2 - Logo"));
        QCOMPARE(text->FName, letters.left(10));
        QCOMPARE(text->MediaName(), letters.left(25));

        TTextStrMem stream;
        card.WriteCardBody(stream);
        QVERIFY(stream.FLines.indexOf("19660800") < stream.FLines.indexOf("6553600"));
        stream.Reset();
        TCard loaded;
        loaded.ReadCardBody(stream);
        TScene *s = loaded.SceneAt(0);
        QList<qint32> times;
        for (TBaseObject *event : s->ItemAt(0)->FTimedEvents.List)
            times.append(static_cast<TTimeActions *>(event)->FTime / 65536);
        QCOMPARE(times, (QList<qint32>{100, 200, 300}));
        QCOMPARE(s->ItemAt(0)->FInstance, 1);
        QCOMPARE(s->ItemAt(1)->FInstance, 2);
        QCOMPARE(s->ItemAt(1)->DisplayName(), QStringLiteral("2 - Logo"));
        QCOMPARE(s->ItemAt(2)->FName, letters.left(10));
        QCOMPARE(s->ItemAt(2)->DisplayName(), letters.left(10));
    }

    // A large card: after loading, every item's instance number is one more
    // than the number of items before it with its kind and media, counted one
    // by one; the saved order comes back.
    void largeCardInstanceNumbers()
    {
        TCard card;
        TScene *scene = card.SceneAt(0);
        constexpr int count = 2000;
        for (int i = 0; i < count; ++i) {
            TItemBase *item = nullptr;
            const int x = i % 400, y = i % 90;
            if (i % 3 == 0)
                NewGraphicItem<TItemImage>(scene, x, y, &item)->SetImageMedia(ImageFolder(), QStringLiteral("Pic%1").arg(i % 7));
            else if (i % 3 == 1)
                NewGraphicItem<TItemAnim>(scene, x, y, &item)->SetAnimMedia(AnimationFolder(), QStringLiteral("Strip%1").arg(i % 5), 3);
            else
                NewGraphicItem<TItemText>(scene, x, y, &item)->SetLines({QStringLiteral("Line %1").arg(i % 11)});
            scene->Items.Add(item);
        }
        QStringList written;
        for (TBaseObject *object : scene->Items.List) {
            const auto *item = static_cast<const TItemBase *>(object);
            written.append(item->ClassDesc() + QLatin1Char('|') + item->MediaName());
        }

        TTextStrMem stream;
        card.WriteCardBody(stream);
        stream.Reset();
        TCard loaded;
        loaded.ReadCardBody(stream);
        const TScene *s = loaded.SceneAt(0);
        QCOMPARE(s->Items.Count(), qsizetype(count));
        for (int i = 0; i < count; ++i) {
            const TItemBase *item = s->ItemAt(i);
            QCOMPARE(item->ClassDesc() + QLatin1Char('|') + item->MediaName(), written[i]);
            QCOMPARE(item->FSavedIndex, i);
            qint32 before = 0;
            for (int j = 0; j < i; ++j)
                before += written[j] == written[i] ? 1 : 0;
            QCOMPARE(item->FInstance, before + 1);
        }
    }

    // Numbering a whole scene at once gives what numbering its items one by
    // one in order gives, also when they already hold numbers (repeated,
    // missing, out of range).
    void sceneInstancesMatchOneByOne()
    {
        TCard card;
        TScene *one = card.SceneAt(0);
        TScene *all = card.AddScene();
        for (TScene *scene : {one, all}) {
            for (int i = 0; i < 300; ++i) {
                TItemBase *item = nullptr;
                NewGraphicItem<TItemImage>(scene, i, i % 90, &item)->SetImageMedia(ImageFolder(), QStringLiteral("Pic%1").arg(i % 4));
                scene->Items.Add(item);
                item->FInstance = (i * 37) % 11 - 2 + (i % 50 == 0 ? 100000 : 0);
            }
        }
        for (TBaseObject *object : one->Items.List)
            static_cast<TItemBase *>(object)->AssignInstance();
        AssignSceneInstances(all);
        for (int i = 0; i < 300; ++i)
            QCOMPARE(all->ItemAt(i)->FInstance, one->ItemAt(i)->FInstance);
    }

    void lastTransparentColourWins()
    {
        TCard card;
        card.AddScene();
        TTextStrMem stream;
        card.WriteCardBody(stream);
        // The two stages' transparent-colour lines.
        const qsizetype firstStage = stream.FLines.indexOf("TStage");
        const qsizetype secondStage = stream.FLines.indexOf("TStage", firstStage + 1);
        stream.FLines[firstStage + 1] = QString::number(0x000000FF);
        stream.FLines[secondStage + 1] = QString::number(0x00FF00FF);
        stream.Reset();
        card.ReadCardBody(stream);
        QCOMPARE(Settings().TransparentColor, TColor(0x00FF00FF));
        Settings().TransparentColor = 0x0000FF00;
    }

    // A show action whose item index is not in its scene is dropped with a warning.
    void unknownItemIndexIsDropped()
    {
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"A"}, 1, 1);
        TTimeActions *event = AddTimedEvent(item, 5);
        AddAction<TActionShowItem>(item, event->FActions, false)->SetItem(item);
        AddAction<TActionChangeColor>(item, AddTimedEvent(item, 6)->FActions, false);
        TTextStrMem stream;
        card.WriteCardBody(stream);
        const qsizetype show = stream.FLines.indexOf("TActionShowItem");
        QCOMPARE(stream.FLines[show + 2], QStringLiteral("0"));
        stream.FLines[show + 2] = QStringLiteral("3");

        QStringList messages;
        const TMessageHandler old = SetMessageHandler([&](const QString &title, const QString &text) {
            messages.append(title + QStringLiteral(": ") + text);
        });
        stream.Reset();
        TCard loaded;
        loaded.ReadCardBody(stream);
        SetMessageHandler(old);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith(QStringLiteral("Warning: ")));
        QVERIFY(messages[0].contains(QStringLiteral("item 3")));
        // The event left empty is tidied away; the other one stays.
        TItemBase *copy = loaded.SceneAt(0)->ItemAt(0);
        QCOMPARE(copy->FTimedEvents.Count(), 1);
        QCOMPARE(EventAt(copy, 0)->FTime, 6 * 65536);
        QVERIFY(copy->FReferringActions.IsEmpty());
    }

    void damagedCardLeavesPreviousCard_data()
    {
        // The line found, moved by offset, is replaced; or the text is cut.
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("cutAt"); // keep only that many lines; -1 keeps all
        QTest::newRow("unknown graphic class") << "    TItemAnim" << 0 << "    TItemBogus" << -1;
        QTest::newRow("unknown action class") << "          TActionStopSound" << 0 << "          TActionFly" << -1;
        QTest::newRow("bad number") << "  TItemBase" << 3 << "    x20" << -1;
        QTest::newRow("bad colour string") << "      'x''" << 1 << "      black" << -1;
        QTest::newRow("misplaced class") << "  TItemBase" << 0 << "  TStage" << -1;
        QTest::newRow("negative count") << "  TItemBase" << 2 << "    -3" << -1;
        QTest::newRow("graphic missing") << "    TItemImage" << -1 << "    0" << -1;
        QTest::newRow("truncated early") << "" << 0 << "" << 40;
        QTest::newRow("truncated late") << "" << 0 << "" << 200;
        QTest::newRow("no scenes") << "Ver970609" << 3 << "0" << 4;
    }

    void damagedCardLeavesPreviousCard()
    {
        QFETCH(QString, find);
        QFETCH(int, offset);
        QFETCH(QString, replace);
        QFETCH(int, cutAt);
        TCard source;
        BuildRichCard(source);
        QStringList lines = QString::fromUtf8(WriteCardFile(source, Path("source.dat"))).split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last line end
        // A different transparent colour in the damaged text must not stick.
        lines[lines.indexOf("  TStage") + 1] = QStringLiteral("    255");
        if (!find.isEmpty()) {
            const qsizetype at = lines.indexOf(find);
            QVERIFY2(at >= 0, qPrintable(find));
            lines[at + offset] = replace;
        }
        if (cutAt >= 0)
            lines = lines.mid(0, cutAt);
        WriteFileBytes(Path("damaged.dat"), CrLfText(lines));

        TCard card;
        BuildRichCard(card);
        const QStringList before = CardLines(card);
        TScene *currentBefore = card.CurrentScene;
        const qint64 live = TDebugObject::LiveObjectCount();
        const QStringList sounds = UsedSounds();
        const TColor transparent = Settings().TransparentColor;
        QVERIFY_THROWS_EXCEPTION(SitelarksError, ReadCardFile(card, Path("damaged.dat")));
        QCOMPARE(TDebugObject::LiveObjectCount(), live);
        QCOMPARE(UsedSounds(), sounds);
        QCOMPARE(Settings().TransparentColor, transparent);
        QCOMPARE(card.CurrentScene, currentBefore);
        QCOMPARE(CardLines(card), before);
    }
};

QTEST_MAIN(TestCardModel)
#include "test_cardmodel.moc"
