// The exact project records of the card's classes, in card files and in
// memory, and the clipboard form of an item.
#include "support/cardbuilder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

const QString Cursor = QStringLiteral("deflib/cursors/00");

QStringList Indented(const QString &blanks, const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result.append(blanks + line);
    return result;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;
    QTemporaryDir FDir;

    QString FilePath() const { return FDir.filePath(QStringLiteral("Card.Dat")); }

    // The text a record writes into a card file.
    QByteArray SavedText(TBaseObject &object, const QString &label, TStreamMode mode = smProject)
    {
        TTextStrFile stream(FilePath());
        stream.Mode = mode;
        stream.Rewrite();
        object.Save(stream, label);
        stream.Close();
        return FileBytes(FilePath());
    }

private slots:
    void initTestCase()
    {
        FEnv = std::make_unique<TCardTestEnv>();
        QVERIFY(FDir.isValid());
    }
    void cleanupTestCase() { FEnv.reset(); }
    void init() { ResetLookSettings(); }

    void registryHoldsTheEighteenClassesInOrder()
    {
        const QStringList names = {
            "TItemBase", "TItemImage", "TItemAnim", "TItemText", "TTimeActions",
            "TActionAddItem", "TActionReplaceItem", "TActionGotoURL", "TActionShowItem", "TActionHideItem",
            "TActionPlaySound", "TActionGotoScene", "TActionStopAnim", "TActionContAnim", "TActionChangeColor",
            "TActionStopSound", "TStage", "TScene"};
        QCOMPARE(ClassRegistry().Names(), names);
        RegisterDocumentClasses(); // a second call adds nothing
        QCOMPARE(ClassRegistry().Names(), names);
        // Every registered class writes its own name as the first line of its record.
        for (const QString &name : names) {
            std::unique_ptr<TBaseObject> object(ClassRegistry().FindClass(name)->Create(nullptr));
            QCOMPARE(object->ClassName(), name);
        }
    }

    void logoCardFile()
    {
        TCard card;
        WritePicture(ImageFolder(), QStringLiteral("Logo"), 40, 20);
        AddImageItem(card.SceneAt(0), QStringLiteral("Logo"), 234, 60);
        const QByteArray expected = CrLfText({
            "Ver970609", "468", "120", "1", "TScene", "  Scene 1", "  TStage",
            "    65280", "    16777215", "    ", "    0", "    8388608", "    3", "    0",
            "  1", "  TItemBase", "    0", "    1", "    234", "    60", "    0", "    -1", "    0",
            "    5", "    0", "    1", "    TItemImage", "    0", "      deflib/cursors/00", "      Logo"});
        QCOMPARE(WriteCardFile(card, FilePath()), expected);
    }

    void actionRecords_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("fields"); // after the class line, relative to the action
        QTest::addColumn<QString>("desc");

        const QStringList addedText = {
            "  TItemBase", "    2", "    1", "    10", "    -20", "    0", "    -1", "    0", "    5", "    0",
            "    1", "    TItemText", "    0", "      " + Cursor, "      1", "      'Hi'", "      0",
            "      Times New Roman", "      18", "      0", "      0", "      0",
            "      0", "      0", "      0", "      0", "      0", "      0", "      1"};
        const QStringList addedImage = {
            "  TItemBase", "    2", "    1", "    7", "    8", "    0", "    -1", "    0", "    5", "    0",
            "    1", "    TItemImage", "    0", "      " + Cursor, "      Logo"};

        QTest::newRow("show") << 0 << QStringList{"TActionShowItem", "  0", "  1"} << "Show: Walk";
        QTest::newRow("hide background") << 1 << QStringList{"TActionHideItem", "  0", "  -1"} << "Hide Background";
        QTest::newRow("freeze") << 2 << QStringList{"TActionStopAnim", "  0", "  1"} << "Freeze Animation: Walk";
        QTest::newRow("resume") << 3 << QStringList{"TActionContAnim", "  0", "  1"} << "Resume Animation: Walk";
        QTest::newRow("url") << 4
                             << QStringList{"TActionGotoURL", "  0", "  http://example.com/a b", "  _blank", "  1"}
                             << "Goto URL: http://example.com/a b";
        // An address or frame that begins with a blank or a quote is wrapped
        // in quotes, which reading takes off again.
        QTest::newRow("url kept as typed") << 11
                                           << QStringList{"TActionGotoURL", "  0", "  '  'a' '", "  ' top'", "  0"}
                                           << "Goto URL:   'a' ";
        QTest::newRow("scene") << 5 << QStringList{"TActionGotoScene", "  0", "  Scene 2"} << "Goto: Scene 2";
        QTest::newRow("colour") << 6 << QStringList{"TActionChangeColor", "  0", "  16711935"} << "Change bkd. Color to:";
        QTest::newRow("play") << 7 << QStringList{"TActionPlaySound", "  0", "  bark", "  1"} << "Play Sound: bark";
        QTest::newRow("stop") << 8 << QStringList{"TActionStopSound", "  0", "  bark"} << "Stop Sound: bark";
        QTest::newRow("add") << 9 << (QStringList{"TActionAddItem", "  0"} + addedText) << "Add: Text : Hi";
        QTest::newRow("replace") << 10 << (QStringList{"TActionReplaceItem", "  0"} + addedImage)
                                 << "Replace with: 2 - Logo";
    }

    void actionRecords()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, fields);
        QFETCH(QString, desc);

        TCard card;
        WritePicture(ImageFolder(), QStringLiteral("Logo"), 40, 20);
        WritePicture(AnimationFolder(), QStringLiteral("Walk"), 90, 30);
        TScene *scene = card.SceneAt(0);
        TItemBase *logo = AddImageItem(scene, QStringLiteral("Logo"), 100, 50);
        TItemBase *walk = AddAnimItem(scene, QStringLiteral("Walk"), 3, 200, 50);
        card.AddScene();
        TTimeActions *event = AddTimedEvent(logo, 4);
        TBaseObjectCont &list = event->FActions;

        TActionBase *action = nullptr;
        switch (kind) {
        case 0: { auto *a = AddAction<TActionShowItem>(logo, list, false); a->SetItem(walk); action = a; break; }
        case 1: action = AddAction<TActionHideItem>(logo, list, false); break;
        case 2: { auto *a = AddAction<TActionStopAnim>(logo, list, false); a->SetItem(walk); action = a; break; }
        case 3: { auto *a = AddAction<TActionContAnim>(logo, list, false); a->SetItem(walk); action = a; break; }
        case 4: {
            auto *a = AddAction<TActionGotoURL>(logo, list, false);
            a->FURL = QStringLiteral("http://example.com/a b");
            a->FFrame = QStringLiteral("_blank");
            a->FRelative = true;
            action = a;
            break;
        }
        case 11: {
            auto *a = AddAction<TActionGotoURL>(logo, list, false);
            a->FURL = QStringLiteral("  'a' ");
            a->FFrame = QStringLiteral(" top");
            action = a;
            break;
        }
        case 5: { auto *a = AddAction<TActionGotoScene>(logo, list, false); a->SetScene(card.SceneAt(1)); action = a; break; }
        case 6: { auto *a = AddAction<TActionChangeColor>(logo, list, false); a->FColor = 0x00FF00FF; action = a; break; }
        case 7: { auto *a = AddAction<TActionPlaySound>(logo, list, false); a->SetSound(QStringLiteral("bark"), true); action = a; break; }
        case 8: {
            auto *a = AddAction<TActionStopSound>(logo, list, false);
            a->FSoundFile = a->FSoundName = QStringLiteral("bark");
            action = a;
            break;
        }
        case 9:
        case 10: {
            TActionAddItem *a = kind == 9 ? AddAction<TActionAddItem>(logo, list, false)
                                          : AddAction<TActionReplaceItem>(logo, list, false);
            TItemBase *added = kind == 9 ? AddTextItem(scene, {"Hi"}, 10, -20)
                                         : AddImageItem(scene, QStringLiteral("Logo"), 7, 8);
            a->SetItem(added);
            action = a;
            break;
        }
        }
        QCOMPARE(action->UserDesc(), desc);
        QCOMPARE(SavedText(*action, QStringLiteral("    ")), CrLfText(Indented(QStringLiteral("    "), fields)));
    }

    void graphicRecords_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("lines");
        const QString c = "  " + Cursor;
        QTest::newRow("image") << 0 << QStringList{"TItemImage", "0", c, "  Logo"};
        QTest::newRow("animation") << 1 << QStringList{"TItemAnim", "0", c, "  2", "  4", "  3", "  Walk"};
        QTest::newRow("text") << 2
                              << QStringList{"TItemText", "0", c, "  3", "  '  two blanks'", "  ''x''", "  'Grüße €'",
                                             "  255", "  Arial", "  24", "  3", "  2", "  -1",
                                             "  1", "  0", "  1", "  0", "  1", "  1", "  7"};
    }

    void graphicRecords()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, lines);
        WritePicture(ImageFolder(), QStringLiteral("Logo"), 40, 20);
        WritePicture(AnimationFolder(), QStringLiteral("Walk"), 90, 30);
        TCard card;
        TScene *scene = card.SceneAt(0);
        TItemBase *item = nullptr;
        if (kind == 0) {
            item = AddImageItem(scene, QStringLiteral("Logo"), 1, 1);
        } else if (kind == 1) {
            item = AddAnimItem(scene, QStringLiteral("Walk"), 3, 1, 1);
            auto *anim = static_cast<TItemAnim *>(item->FGfx);
            anim->Tempo = 2;
            anim->AnimTempoLoop = 4;
            QCOMPARE(anim->GetWidth(), 30);
        } else {
            item = AddTextItem(scene, {"  two blanks", "'x'", QStringLiteral("Grüße €")}, 1, 1);
            auto *text = static_cast<TItemText *>(item->FGfx);
            text->Font.Color = 255;
            text->Font.Name = QStringLiteral("Arial");
            text->Font.Size = 24;
            text->TextStyle = 3;
            text->TextAlign = 2;
            text->Spacing = -1;
            text->SetEffect(teBlink, true);
            text->SetEffect(teElastic, true);
            text->SetEffect(teShrink, true);
            text->EffectsEnabled = true;
            text->EffectDelay = 7;
        }
        QCOMPARE(SavedText(*item->FGfx, QString()), CrLfText(lines));

        // Read back from the file, the graphic writes the same record again.
        TTextStrFile in(FilePath());
        in.Reset();
        auto *copy = new TItemBase(scene);
        copy->FGfxList.Add(TBaseObject::LoadClass(in, copy));
        copy->FGfx = copy->FGfxList.At<TGfxItemBase>(0);
        QCOMPARE(SavedText(*copy->FGfx, QString()), CrLfText(lines));
        delete copy;
    }

    void stageAndEventRecords()
    {
        WritePicture(ImageFolder(), QStringLiteral("Tile"), 8, 8);
        TCard card;
        TStage *stage = card.SceneAt(0)->Stage;
        stage->SetColor(0x00123456);
        stage->SetBackgroundPicture(QStringLiteral("Tile"));
        stage->TileStyle = tsBackground;
        stage->BorderVisible = true;
        stage->BorderWidth = 7;
        QVERIFY(stage->TilePicture);
        QCOMPARE(stage->TilePicture->FrameWidth(), 8);
        QCOMPARE(SavedText(*stage, QStringLiteral("  ")),
                 CrLfText({"  TStage", "    65280", "    1193046", "    Tile", "    1", "    8388608", "    7", "    1"}));

        TItemBase *item = AddTextItem(card.SceneAt(0), {"T"}, 0, 0);
        TTimeActions *event = AddTimedEvent(item, 3);
        event->FTime += 0x8000; // a half frame left by a speed change
        AddAction<TActionChangeColor>(item, event->FActions, false);
        QCOMPARE(SavedText(*event, QStringLiteral("    ")),
                 CrLfText({"    TTimeActions", "      229376", "      1", "      TActionChangeColor", "        0", "        0"}));
    }

    // The clipboard form leaves out timed events and user events and nothing else.
    void clipboardRecordHasNoEvents()
    {
        TCard card;
        TScene *scene = card.SceneAt(0);
        TItemBase *item = AddTextItem(scene, {"Hello"}, 30, 40);
        item->FPathPoints += {PackPoint(60, 40), PackPoint(90, 70)};
        item->FPathLoop = 0;
        item->FPathDirType = 2;
        item->FPathSpeed = 9;
        AddAction<TActionChangeColor>(item, AddTimedEvent(item, 2)->FActions, false);
        AddAction<TActionGotoURL>(item, UserEvents(item), true)->FURL = QStringLiteral("x");

        TTextStrMem project, clip;
        clip.Mode = smClipboard;
        item->Save(project, QString());
        item->Save(clip, QString());
        const QStringList pathAndEvents = {"TItemBase", "0", "3", "30", "40", "60", "40", "90", "70"};
        QCOMPARE(project.FLines.mid(0, 9), pathAndEvents);
        QCOMPARE(project.FLines.mid(9, 5), (QStringList{"1", "TTimeActions", "131072", "1", "TActionChangeColor"}));
        QCOMPARE(clip.FLines.mid(0, 9), pathAndEvents);
        QCOMPARE(clip.FLines.mid(9, 7), (QStringList{"0", "2", "9", "0", "1", "TItemText", Cursor}));
        QCOMPARE(project.FLines.mid(16, 10),
                 (QStringList{"0", "2", "9", "0", "1", "TItemText", "1", "TActionGotoURL", "0", "x"}));
        // Past the events both records are the same.
        QCOMPARE(project.FLines.mid(project.FLines.indexOf(Cursor)), clip.FLines.mid(15));
        clip.Reset();
        std::unique_ptr<TBaseObject> pasted(TBaseObject::LoadClass(clip, scene));
        auto *copy = dynamic_cast<TItemBase *>(pasted.get());
        QVERIFY(copy);
        QCOMPARE(copy->FPathPoints, item->FPathPoints);
        QCOMPARE(copy->FPathLoop, 0);
        QCOMPARE(int(copy->FPathDirType), 2);
        QCOMPARE(copy->FPathSpeed, 9);
        QVERIFY(copy->FTimedEvents.IsEmpty());
        QVERIFY(copy->FGfx->FUserEvents.IsEmpty());
        QCOMPARE(copy->FName, QStringLiteral("Hello"));
        QCOMPARE(copy->FCurve.size(), 13);
    }
};

QTEST_MAIN(TestRecords)
#include "test_records.moc"
