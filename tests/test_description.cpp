// The card description of a published card, value by value: the card and
// scene records with the closing item, item records with their paths and
// events, the graphic records, every action record, and the joining of the
// values into the ".dsc" string.
#include "support/cardbuilder.h"
#include "support/samplecard.h"

#include "base/error.h"

#include "publish/baselines.h"
#include "publish/description.h"
#include "publish/exportlists.h"
#include "base/datafiles.h"

#include <QFontMetrics>
#include <QtTest>

namespace {

// Reads the values of a description one after another.
class TValues
{
public:
    explicit TValues(QStringList lines) : FLines(std::move(lines)) {}

    QString Next()
    {
        if (FPos >= FLines.size())
            return QStringLiteral("<end>");
        return FLines[FPos++];
    }
    QStringList Next(int count)
    {
        QStringList values;
        for (int i = 0; i < count; ++i)
            values.append(Next());
        return values;
    }
    bool AtEnd() const { return FPos >= FLines.size(); }
    qsizetype Pos() const { return FPos; }
    void Skip(int count) { FPos += count; }

private:
    QStringList FLines;
    qsizetype FPos = 0;
};

QStringList Ints(std::initializer_list<int> values)
{
    QStringList list;
    for (int v : values)
        list.append(QString::number(v));
    return list;
}

// The placeholder picture's size, as the closing item shows it.
QSize PlaceholderSize()
{
    TItemBase item;
    auto *image = new TItemImage(&item);
    item.SetGfx(image);
    return QSize(image->GetWidth(), image->GetHeight());
}

// The closing item's record for a card of the given size (default path settings).
QStringList ClosingItem(int position, int cardWidth, int cardHeight)
{
    const QSize size = PlaceholderSize();
    return QStringList{"G", "Dummy", QString::number(position), "5", "0"}
           + Ints({cardWidth / 2 - size.width() / 2, cardHeight / 2 - size.height() / 2, 0, 1, 0})
           + QStringList{"Dummy.gif", "0", "0"} + Ints({size.width(), size.height(), 1});
}

QStringList ItemLines(const TCard &card, const TItemBase *item, TExportLists *lists = nullptr)
{
    TExportLists local;
    TTextStrMem stream;
    TDescriptionWriter writer(card, stream, lists ? *lists : local);
    writer.WriteItem(item, qint32(item->Scene()->Items.IndexOf(item)));
    return stream.FLines;
}

QStringList ActionLines(const TCard &card, const TActionBase *action, TExportLists *lists = nullptr)
{
    TExportLists local;
    TTextStrMem stream;
    TDescriptionWriter writer(card, stream, lists ? *lists : local);
    writer.WriteAction(action);
    return stream.FLines;
}

// The width the text layout gives a single line.
int LineWidth(const TItemText &model, const QString &line)
{
    TItemBase item;
    auto *text = new TItemText(&item);
    item.SetGfx(text);
    text->Font = model.Font;
    text->TextStyle = model.TextStyle;
    text->Spacing = model.Spacing;
    text->SetLines({line});
    return text->FTextWidth;
}

int HalfEven(int twice)
{
    // twice / 2 rounded, an exact half going to the even neighbour
    const int whole = twice / 2;
    return twice % 2 && whole % 2 ? whole + 1 : whole;
}

} // namespace

class TestDescription : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;

private slots:
    void initTestCase()
    {
        FEnv = std::make_unique<TCardTestEnv>();
        WritePicture(ImageFolder(), QStringLiteral("Logo"), 40, 20);
        WritePicture(ImageFolder(), QStringLiteral("Sky"), 16, 16);
        WritePicture(AnimationFolder(), QStringLiteral("Runner"), 64, 16);
    }
    void cleanupTestCase() { FEnv.reset(); }
    void init() { ResetLookSettings(); }

    // ------------------------------------------------------------ strings

    void descriptionString_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("values joined") << QStringList{"a", "1", "-2"} << "a;1;-2";
        QTest::newRow("empty line is 0") << QStringList{"x", "", "y"} << "x;0;y";
        QTest::newRow("quoted line loses its quotes") << QStringList{"'Hello world'"} << "Hello world";
        QTest::newRow("inner quotes stay") << QStringList{"'it's'"} << "it's";
        QTest::newRow("lone quote") << QStringList{"'"} << "";
        QTest::newRow("double quote and semicolon") << QStringList{"say \"hi\"; go"} << "say /qhi/q/c go";
        QTest::newRow("inside single quotes too") << QStringList{"'a;\"b'", "c"} << "a/c/qb;c";
        QTest::newRow("blank stays blank") << QStringList{" ", "z"} << " ;z";
        QTest::newRow("no lines") << QStringList{} << "";
    }
    void descriptionString()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QCOMPARE(DescriptionString(lines), expected);
    }

    void javaColor_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("expected");
        QTest::newRow("red") << 0x000000FFu << 0xFF0000;
        QTest::newRow("green") << 0x0000FF00u << 0x00FF00;
        QTest::newRow("blue") << 0x00FF0000u << 0x0000FF;
        QTest::newRow("mixed") << 0x00563412u << 0x123456;
        QTest::newRow("palette flag ignored") << 0x02563412u << 0x123456;
    }
    void javaColor()
    {
        QFETCH(uint, color);
        QFETCH(int, expected);
        QCOMPARE(JavaColor(color), expected);
    }

    void javaFontName_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Courier New") << "Courier New" << "Courier";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Dialog";
        QTest::newRow("Arial") << "Arial" << "Helvetica";
        QTest::newRow("Times New Roman") << "Times New Roman" << "TimesRoman";
        QTest::newRow("listed font stays") << "Liberation Sans" << "Liberation Sans";
        QTest::newRow("unlisted font") << "Comic Relief" << "TimesRoman";
    }
    void javaFontName()
    {
        QFETCH(QString, font);
        QFETCH(QString, expected);
        QVERIFY(DataLists().FontNames.contains(QStringLiteral("Liberation Sans")));
        QCOMPARE(JavaFontName(font), expected);
    }

    // ------------------------------------------------------------ baselines

    void baselineRows_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QList<int>>("row"); // TimesRoman Helvetica Courier | TNR Arial Courier New
        QTest::newRow("1") << 1 << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("8") << 8 << QList<int>{10, 10, 8, 8, 8, 6};
        QTest::newRow("12") << 12 << QList<int>{16, 15, 15, 12, 12, 12};
        QTest::newRow("16") << 16 << QList<int>{20, 19, 18, 15, 15, 14};
        QTest::newRow("24") << 24 << QList<int>{28, 28, 27, 21, 21, 20};
        QTest::newRow("32") << 32 << QList<int>{37, 37, 36, 28, 29, 27};
        QTest::newRow("48") << 48 << QList<int>{57, 57, 50, 43, 45, 37};
        QTest::newRow("100") << 100 << QList<int>{118, 115, 107, 90, 90, 80};
        QTest::newRow("270") << 270 << QList<int>{310, 310, 306, 241, 244, 225};
    }
    void baselineRows()
    {
        QFETCH(int, k);
        QFETCH(QList<int>, row);
        QCOMPARE(JavaFontBaseline("TimesRoman", k), row[0]);
        QCOMPARE(JavaFontBaseline("Helvetica", k), row[1]);
        QCOMPARE(JavaFontBaseline("Courier", k), row[2]);
        QCOMPARE(WindowsFontBaseline("Times New Roman", k), row[3]);
        QCOMPARE(WindowsFontBaseline("Arial", k), row[4]);
        QCOMPARE(WindowsFontBaseline("Courier New", k), row[5]);
    }

    void baselinesGrowWithTheSize()
    {
        for (const char *font : {"TimesRoman", "Helvetica", "Courier"})
            for (int k = 2; k <= BaselineMaxPixels; ++k) {
                QVERIFY2(JavaFontBaseline(font, k) >= JavaFontBaseline(font, k - 1), font);
                QVERIFY2(JavaFontBaseline(font, k) <= JavaFontBaseline(font, k - 1) + 2, font);
            }
        for (const char *font : {"Times New Roman", "Arial", "Courier New"})
            for (int k = 2; k <= BaselineMaxPixels; ++k) {
                QVERIFY2(WindowsFontBaseline(font, k) >= WindowsFontBaseline(font, k - 1), font);
                QVERIFY2(WindowsFontBaseline(font, k) <= WindowsFontBaseline(font, k - 1) + 2, font);
            }
        // between rows 16 (20) and 24 (28) TimesRoman grows one pixel per size
        QCOMPARE(JavaFontBaseline("TimesRoman", 20), 24);
    }

    void baselineOutsideTheTables()
    {
        QCOMPARE(JavaFontBaseline("TimesRoman", 0), 0);
        QCOMPARE(JavaFontBaseline("TimesRoman", 271), 0);
        QCOMPARE(WindowsFontBaseline("Arial", -5), 0);
        QCOMPARE(WindowsFontBaseline("Liberation Sans", 16), 0);
        QCOMPARE(JavaFontBaseline("Dialog", 16), 0);
    }

    // ------------------------------------------------------------ card and scenes

    void sceneWithoutItems()
    {
        TCard card;
        TExportLists lists;
        lists.AddSound("left over"); // emptied by the build
        TValues v(DescriptionLines(card, "shop", lists));
        QCOMPARE(v.Next(), QString("shop/ver970815"));
        QCOMPARE(v.Next(), QString("1"));
        QCOMPARE(v.Next(9), (QStringList{"S", "Scene 1", "16777215", "0", "1", "128", "0", "1", "1"}));
        QCOMPARE(v.Next(16), ClosingItem(0, 468, 120));
        QVERIFY(v.AtEnd());
        QCOMPARE(lists.ExportImageList, QStringList{"Image\\Dummy"});
        QVERIFY(lists.ExportSoundList.isEmpty());
    }

    void stageValues()
    {
        TCard card;
        TStage *stage = card.SceneAt(0)->Stage;
        stage->SetColor(0x00112233);
        stage->SetBackgroundPicture("my sky (2)");
        stage->TileStyle = tsBackground;
        stage->BorderColor = 0x000000FF;
        stage->BorderWidth = 4;
        stage->BorderVisible = true;
        card.SceneAt(0)->SetName("Intro");
        TExportLists lists;
        TValues v(DescriptionLines(card, "b", lists));
        v.Skip(2);
        QCOMPARE(v.Next(9), (QStringList{"S", "Intro", QString::number(0x332211), "my_sky__2_.gif", "0",
                                         QString::number(0xFF0000), "4", "1", "1"}));
        QCOMPARE(lists.ExportImageList, (QStringList{"Image\\Dummy", "Image\\my sky (2)"}));
        stage->RemoveBackgroundPicture();
    }

    void itemsAddedByActionsAreCountedButNotListed()
    {
        TCard card;
        card.CardWidth = 400;
        card.CardHeight = 100;
        TScene *scene = card.SceneAt(0);
        TItemBase *logo = AddImageItem(scene, "Logo", 50, 50);
        TItemBase *added = AddImageItem(scene, "Sky", 10, 10);
        TItemBase *text = AddTextItem(scene, {"Hello"}, 200, 50);
        auto *add = AddAction<TActionAddItem>(logo, AddTimedEvent(logo, 3)->FActions, false);
        add->SetItem(added);

        TExportLists lists;
        TValues v(DescriptionLines(card, "b", lists));
        v.Skip(2 + 7);
        QCOMPARE(v.Next(2), (QStringList{"4", "3"}));
        // the logo's record, holding the added item's record in its action
        QCOMPARE(v.Next(3), (QStringList{"G", "Logo", "0"}));
        const QStringList logoRest = ItemLines(card, logo).mid(3);
        QCOMPARE(v.Next(int(logoRest.size())), logoRest);
        QVERIFY(logoRest.join(u'|').contains("A|2|0|0|0|G|Sky|1|"));
        QCOMPARE(v.Next(3), (QStringList{"T", "'Hello'", "2"}));
        v.Skip(int(ItemLines(card, text).size()) - 3);
        QCOMPARE(v.Next(16), ClosingItem(3, 400, 100));
        QVERIFY(v.AtEnd());
        QCOMPARE(lists.ExportImageList, (QStringList{"Image\\Dummy", "Image\\Logo", "Image\\Sky"}));
        // nothing of the closing item stays behind
        QCOMPARE(scene->Items.Count(), 3);
    }

    void cardIsNotChanged()
    {
        TCard card;
        BuildSampleCard(card);
        const QStringList before = CardLines(card);
        QList<qsizetype> counts;
        for (qsizetype i = 0; i < card.SceneCount(); ++i)
            counts.append(card.SceneAt(i)->Items.Count());
        TExportLists lists;
        const QString description = BuildDescription(card, "sample", lists);
        QVERIFY(description.startsWith("sample/ver970815;2;S;Scene 1;"));
        QCOMPARE(CardLines(card), before);
        for (qsizetype i = 0; i < card.SceneCount(); ++i)
            QCOMPARE(card.SceneAt(i)->Items.Count(), counts[i]);
        QCOMPARE(lists.ExportImageList,
                 (QStringList{"Animation\\Runner", "Image\\Dummy", "Image\\Logo", "Image\\Sky"}));
        QCOMPARE(lists.ExportSoundList, QStringList{"Ding.wav"});
        QCOMPARE(BuildDescription(card, "sample", lists), description);
    }

    // ------------------------------------------------------------ item records

    void imageItemRecord()
    {
        TCard card;
        TScene *scene = card.SceneAt(0);
        AddImageItem(scene, "Sky", 5, 5);
        TItemBase *item = AddImageItem(scene, "Logo", 0, 0);
        item->FPathPoints = {PackPoint(30, 40), PackPoint(61, 11), PackPoint(100, -5), PackPoint(150, 60),
                             PackPoint(200, 80)};
        item->FPathSpeed = 7;
        item->FPathLoop = 0;
        item->FPathDirType = 0; // stop at end
        TExportLists lists;
        TValues v(ItemLines(card, item, &lists));
        QCOMPARE(v.Next(5), (QStringList{"G", "Logo", "1", "7", "2"}));
        // every point, moved by half the picture (40 x 20)
        QCOMPARE(v.Next(10), Ints({10, 30, 41, 1, 80, -15, 130, 50, 180, 70}));
        QCOMPARE(v.Next(3), (QStringList{"-1", "1", "0"}));
        QCOMPARE(v.Next(6), (QStringList{"Logo.gif", "0", "0", "40", "20", "1"}));
        QVERIFY(v.AtEnd());
        QCOMPARE(lists.ExportImageList, QStringList{"Image\\Logo"});
    }

    void itemNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("instance");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << "Logo" << 1 << "Logo";
        QTest::newRow("second instance") << "Logo" << 2 << "2 - Logo";
        QTest::newRow("blank name") << "   " << 3 << "NoName";
        QTest::newRow("empty name") << "" << 1 << "NoName";
        QTest::newRow("leading quote kept") << "'Logo" << 1 << "'Logo";
    }
    void itemNames()
    {
        QFETCH(QString, name);
        QFETCH(int, instance);
        QFETCH(QString, expected);
        TCard card;
        TItemBase *item = AddImageItem(card.SceneAt(0), "Logo", 0, 0);
        item->FName = name;
        item->FInstance = instance;
        QCOMPARE(DescriptionString(ItemLines(card, item)).section(u';', 1, 1), expected);
    }

    void loopCodes_data()
    {
        QTest::addColumn<int>("dirType");
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("code");
        QTest::newRow("repeat from beginning") << 0 << -1 << 0;
        QTest::newRow("stop at end") << 0 << 0 << -1;
        QTest::newRow("closed loop") << 1 << -1 << 0;
        QTest::newRow("back and forth") << 2 << -1 << 1;
    }
    void loopCodes()
    {
        QFETCH(int, dirType);
        QFETCH(int, loop);
        QFETCH(int, code);
        TCard card;
        TItemBase *item = AddImageItem(card.SceneAt(0), "Logo", 100, 50);
        item->FPathDirType = quint8(dirType);
        item->FPathLoop = loop;
        TValues v(ItemLines(card, item));
        v.Skip(5 + 2);
        QCOMPARE(v.Next(), QString::number(code));
    }

    void timedAndUserEvents()
    {
        TCard card;
        TScene *scene = card.SceneAt(0);
        TItemBase *item = AddImageItem(scene, "Logo", 100, 50);
        TItemBase *other = AddImageItem(scene, "Sky", 10, 10);
        AddAction<TActionHideItem>(item, AddTimedEvent(item, 4)->FActions, false)->SetItem(other);
        TTimeActions *late = AddTimedEvent(item, 12);
        late->FTime += 0x8000; // half a frame later: the whole frame is written
        AddAction<TActionShowItem>(item, late->FActions, false)->SetItem(other);
        AddAction<TActionChangeColor>(item, late->FActions, false)->FColor = 0x00FF0000;
        AddAction<TActionGotoURL>(item, UserEvents(item), true)->FURL = "http://a.example/";
        AddAction<TActionStopAnim>(item, UserEvents(item), true);

        TValues v(ItemLines(card, item));
        v.Skip(5 + 2 + 2);
        QCOMPARE(v.Next(), QString("3")); // two timed events and the user-event group
        QCOMPARE(v.Next(2), (QStringList{"4", "1"}));
        QCOMPARE(v.Next(5), (QStringList{"A", "3", "0", "1", "0"}));
        QCOMPARE(v.Next(2), (QStringList{"12", "2"}));
        QCOMPARE(v.Next(5), (QStringList{"A", "3", "1", "1", "0"}));
        QCOMPARE(v.Next(5), (QStringList{"A", "5", "0", "255", "0"}));
        QCOMPARE(v.Next(2), (QStringList{"-1", "2"}));
        QCOMPARE(v.Next(5), (QStringList{"A", "8", "0", "17", "http://a.example/_self"}));
        QCOMPARE(v.Next(5), (QStringList{"A", "4", "0", "-1", "0"}));
        QCOMPARE(v.Next(), QString("Logo.gif"));
    }

    void noUserEventGroupWithoutUserEvents()
    {
        TCard card;
        TItemBase *item = AddImageItem(card.SceneAt(0), "Logo", 100, 50);
        AddAction<TActionChangeColor>(item, AddTimedEvent(item, 0)->FActions, false);
        TValues v(ItemLines(card, item));
        v.Skip(5 + 2 + 2);
        QCOMPARE(v.Next(3), (QStringList{"1", "0", "1"}));
        v.Skip(5);
        QCOMPARE(v.Next(), QString("Logo.gif"));
    }

    void animationRecord_data()
    {
        QTest::addColumn<int>("tempoLoop");
        QTest::addColumn<QString>("frames");
        QTest::newRow("endless") << 0 << "4";
        QTest::newRow("once") << 1 << "4.1";
        QTest::newRow("other loop value") << 3 << "4";
    }
    void animationRecord()
    {
        QFETCH(int, tempoLoop);
        QFETCH(QString, frames);
        TCard card;
        TItemBase *item = AddAnimItem(card.SceneAt(0), "Runner", 4, 100, 50);
        auto *anim = static_cast<TItemAnim *>(item->FGfx);
        anim->Tempo = 2;
        anim->AnimTempoLoop = tempoLoop;
        TExportLists lists;
        TValues v(ItemLines(card, item, &lists));
        QCOMPARE(v.Next(5), (QStringList{"G", "Runner", "0", "5", "0"}));
        QCOMPARE(v.Next(2), Ints({100 - 8, 50 - 8}));
        QCOMPARE(v.Next(3), (QStringList{"0", "2", "0"})); // loop code, tempo, no events
        QCOMPARE(v.Next(6), (QStringList{"Runner.gif", "0", "0", "16", "16", frames}));
        QVERIFY(v.AtEnd());
        QCOMPARE(lists.ExportImageList, QStringList{"Animation\\Runner"});
        // the floating value joins the string as it is
        QVERIFY(DescriptionString(ItemLines(card, item)).endsWith(";16;16;" + frames));
    }

    // ------------------------------------------------------------ text records

    void textRecord()
    {
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"Say \"hi\"; now", "", "'quoted'"}, 200, 60);
        auto *text = static_cast<TItemText *>(item->FGfx);
        text->Font.Name = "Times New Roman";
        text->Font.Size = 12; // 16 pixels
        text->Font.Color = 0x00804020;
        text->TextStyle = 3;
        text->Spacing = 2;
        text->EffectDelay = 6;
        text->MeasureText();
        const int w = text->GetWidth(), h = text->GetHeight();

        TValues v(ItemLines(card, item));
        // the name: the first line's first ten characters
        QCOMPARE(v.Next(5), (QStringList{"T", "'Say \"hi\"; '", "0", "5", "0"}));
        // the point moved down by the editor font's baseline (15 at 16 pixels)
        QCOMPARE(v.Next(2), Ints({200 - w / 2, 60 + 15 - h / 2}));
        QCOMPARE(v.Next(3), (QStringList{"0", "6", "0"}));
        QCOMPARE(v.Next(7), (QStringList{"3", "'Say \"hi\"; now'", "0", " ", "0", "''quoted''", "0"}));
        QCOMPARE(v.Next(5), (QStringList{QString::number(0x204080), "TimesRoman", "16", "3", "2"}));
        QCOMPARE(v.Next(5), Ints({0, 0, 0, 0, 0}));
        QCOMPARE(v.Next(), QString("19")); // TimesRoman at 16 pixels: 20 - 1
        QVERIFY(v.AtEnd());

        const QString joined = DescriptionString(ItemLines(card, item));
        QVERIFY(joined.startsWith("T;Say /qhi/q/c ;0;5;0;"));
        QVERIFY(joined.contains(";3;Say /qhi/q/c now;0; ;0;'quoted';0;" + QString::number(0x204080) + ";TimesRoman;"));
    }

    void textEffectsAndFonts_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("tail"); // Java font, k, style, spacing, 5 flags, baseline - 1
        QTest::newRow("Arial, effects on") << "Arial" << 18 << true
                                           << QStringList{"Helvetica", "24", "0", "0", "1", "1", "0", "1", "0", "27"};
        QTest::newRow("effects off") << "Arial" << 18 << false
                                     << QStringList{"Helvetica", "24", "0", "0", "0", "0", "0", "0", "0", "27"};
        QTest::newRow("Courier New") << "Courier New" << 36 << true
                                     << QStringList{"Courier", "48", "0", "0", "1", "1", "0", "1", "0", "49"};
        QTest::newRow("listed font") << "Liberation Sans" << 9 << true
                                     << QStringList{"Liberation Sans", "12", "0", "0", "1", "1", "0", "1", "0", "-1"};
        QTest::newRow("beyond the tables") << "Times New Roman" << 210 << false
                                           << QStringList{"TimesRoman", "280", "0", "0", "0", "0", "0", "0", "0", "-1"};
    }
    void textEffectsAndFonts()
    {
        QFETCH(QString, font);
        QFETCH(int, size);
        QFETCH(bool, enabled);
        QFETCH(QStringList, tail);
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"Go"}, 100, 50);
        auto *text = static_cast<TItemText *>(item->FGfx);
        text->Font.Name = font;
        text->Font.Size = size;
        text->SetEffect(teBlink, true);
        text->SetEffect(TeTolaat, true);
        text->SetEffect(teTypeWriter, true);
        text->EffectsEnabled = enabled;
        text->MeasureText();
        const QStringList lines = ItemLines(card, item);
        QCOMPARE(lines.mid(lines.size() - 10), tail);
    }

    void lineOffsets_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("effects");
        for (int spacing : {0, 1})
            for (int align : {0, 1, 2}) {
                const char *names[] = {"left", "right", "centre"};
                QTest::addRow("%s, spacing %d", names[align], spacing) << align << spacing << false;
                QTest::addRow("%s, spacing %d, effects", names[align], spacing) << align << spacing << true;
            }
    }
    void lineOffsets()
    {
        QFETCH(int, align);
        QFETCH(int, spacing);
        QFETCH(bool, effects);
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"mmm", "mmmmmmmm", "", "mm"}, 100, 50);
        auto *text = static_cast<TItemText *>(item->FGfx);
        text->Font.Name = "Courier New";
        text->Font.Size = 10;
        text->Spacing = spacing;
        text->TextAlign = quint8(align);
        text->EffectsEnabled = effects;
        text->SetEffect(teShrink, effects);
        const QStringList lines = text->FLines;
        text->SetLines(lines);

        const int widest = LineWidth(*text, "mmmmmmmm");
        QCOMPARE(text->FTextWidth, widest);
        QList<int> expected;
        for (const QString &line : text->FLines) {
            const int room = widest - LineWidth(*text, line);
            if (align == 0 || effects)
                expected.append(0);
            else
                expected.append(align == 1 ? room : HalfEven(room));
        }
        QCOMPARE(TextLineOffsets(*text), expected);
        TValues v(ItemLines(card, item));
        v.Skip(5 + 2 + 3 + 1);
        for (int i = 0; i < 4; ++i) {
            v.Next();
            QCOMPARE(v.Next(), QString::number(expected[i]));
        }
        if (align == 2 && !effects)
            QVERIFY(expected[0] > 0 && expected[1] == 0 && expected[2] > expected[0]);
    }

    void centreHalvesGoToTheEvenNeighbour()
    {
        // A room of an odd number of pixels is split with the half going to
        // the even neighbour: 2.5 -> 2, 3.5 -> 4.
        TCard card;
        TItemBase *item = AddTextItem(card.SceneAt(0), {"x", "x"}, 100, 50);
        auto *text = static_cast<TItemText *>(item->FGfx);
        text->TextAlign = 2;
        text->FLines = {"x", "xxx"};
        text->MeasureText();
        for (int room : {5, 7, 6, 0}) {
            text->FTextWidth = LineWidth(*text, "xxx") + room;
            const QList<int> offsets = TextLineOffsets(*text);
            const int roomShort = text->FTextWidth - LineWidth(*text, "x");
            QCOMPARE(offsets[1], HalfEven(room));
            QCOMPARE(offsets[0], HalfEven(roomShort));
        }
        text->FTextWidth = LineWidth(*text, "xxx") + 5;
        QCOMPARE(TextLineOffsets(*text)[1], 2);
        text->FTextWidth = LineWidth(*text, "xxx") + 7;
        QCOMPARE(TextLineOffsets(*text)[1], 4);
    }

    // ------------------------------------------------------------ action records

    void actionRecords_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected"); // after "A"
        QTest::newRow("show") << "show" << QStringList{"3", "1", "1", "0"};
        QTest::newRow("hide") << "hide" << QStringList{"3", "0", "1", "0"};
        QTest::newRow("show background") << "show none" << QStringList{"3", "1", "-1", "0"};
        QTest::newRow("hide background") << "hide none" << QStringList{"3", "0", "-1", "0"};
        QTest::newRow("resume") << "resume" << QStringList{"4", "1", "1", "0"};
        QTest::newRow("freeze") << "freeze" << QStringList{"4", "0", "1", "0"};
        QTest::newRow("colour") << "colour" << QStringList{"5", "0", QString::number(0x102030), "0"};
        QTest::newRow("play once") << "play" << QStringList{"6", "1", "0", "Ding.wav.au"};
        QTest::newRow("play looped") << "loop" << QStringList{"6", "1", "1", "my_sound__1_.wav.au"};
        QTest::newRow("stop sound") << "stop" << QStringList{"6", "0", "0", "my_sound__1_.wav.au"};
        QTest::newRow("scene") << "scene" << QStringList{"7", "0", "1", "0"};
        QTest::newRow("renamed scene") << "renamed scene" << QStringList{"7", "0", "1", "0"};
        QTest::newRow("url") << "url" << QStringList{"8", "0", "24", "http://www.example.com/a_blank"};
        QTest::newRow("relative url") << "relative url" << QStringList{"8", "1", "7", "b/c.htm_self"};
    }
    void actionRecords()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        TCard card;
        TScene *scene = card.SceneAt(0);
        TScene *second = card.AddScene();
        card.LogicalSetScene(scene);
        TItemBase *owner = AddImageItem(scene, "Logo", 10, 10);
        TItemBase *target = AddAnimItem(scene, "Runner", 4, 50, 50);
        TBaseObjectCont &list = AddTimedEvent(owner, 1)->FActions;
        if (kind.startsWith("show")) {
            AddAction<TActionShowItem>(owner, list, false)->SetItem(kind.endsWith("none") ? nullptr : target);
        } else if (kind.startsWith("hide")) {
            AddAction<TActionHideItem>(owner, list, false)->SetItem(kind.endsWith("none") ? nullptr : target);
        } else if (kind == "resume") {
            AddAction<TActionContAnim>(owner, list, false)->SetItem(target);
        } else if (kind == "freeze") {
            AddAction<TActionStopAnim>(owner, list, false)->SetItem(target);
        } else if (kind == "colour") {
            AddAction<TActionChangeColor>(owner, list, false)->FColor = 0x00302010;
        } else if (kind == "play") {
            AddAction<TActionPlaySound>(owner, list, false)->SetSound("Ding.wav", false);
        } else if (kind == "loop") {
            AddAction<TActionPlaySound>(owner, list, false)->SetSound("my sound (1).wav", true);
        } else if (kind == "stop") {
            auto *a = AddAction<TActionStopSound>(owner, list, false);
            a->FSoundFile = a->FSoundName = "my sound (1).wav";
        } else if (kind.endsWith("scene")) {
            AddAction<TActionGotoScene>(owner, list, false)->SetScene(second);
            if (kind == "renamed scene")
                second->SetName("Finale");
        } else if (kind.endsWith("url")) {
            auto *a = AddAction<TActionGotoURL>(owner, list, false);
            if (kind == "url") {
                a->FURL = "http://www.example.com/a";
                a->FFrame = "_blank";
            } else {
                a->FURL = "b/c.htm";
                a->FRelative = true;
            }
        }
        const auto *action = static_cast<TActionBase *>(list.List.last());
        TExportLists lists;
        QCOMPARE(ActionLines(card, action, &lists), QStringList{"A"} + expected);
        QCOMPARE(lists.ExportSoundList, kind == "play"   ? QStringList{"Ding.wav"}
                                        : kind == "loop" ? QStringList{"my sound (1).wav"}
                                                         : QStringList{});
    }

    void addAndReplaceRecords()
    {
        TCard card;
        TScene *scene = card.SceneAt(0);
        TItemBase *owner = AddImageItem(scene, "Logo", 10, 10);
        TItemBase *added = AddImageItem(scene, "Sky", 30, 30);
        TItemBase *replacement = AddTextItem(scene, {"Bye"}, 60, 60);
        TBaseObjectCont &list = AddTimedEvent(owner, 2)->FActions;
        AddAction<TActionAddItem>(owner, list, false)->SetItem(added);
        AddAction<TActionReplaceItem>(owner, list, false)->SetItem(replacement);

        TExportLists lists;
        const QStringList add = ActionLines(card, static_cast<TActionBase *>(list[0]), &lists);
        QCOMPARE(add.mid(0, 5), (QStringList{"A", "2", "0", "0", "0"}));
        QCOMPARE(add.mid(5), ItemLines(card, added));
        QCOMPARE(add.mid(5, 3), (QStringList{"G", "Sky", "1"}));
        const QStringList replace = ActionLines(card, static_cast<TActionBase *>(list[1]), &lists);
        QCOMPARE(replace.mid(0, 5), (QStringList{"A", "1", "0", "0", "0"}));
        QCOMPARE(replace.mid(5, 3), (QStringList{"T", "'Bye'", "2"}));
        QCOMPARE(replace.mid(5), ItemLines(card, replacement));
        QCOMPARE(lists.ExportImageList, QStringList{"Image\\Sky"});
    }

    void twoScenesInOrder()
    {
        TCard card;
        TScene *second = card.AddScene();
        card.LogicalSetScene(second);
        AddImageItem(second, "Logo", 10, 10);
        TExportLists lists;
        const QString description = BuildDescription(card, "two", lists);
        const QString closing = ClosingItem(0, 468, 120).join(u';');
        QVERIFY(description.startsWith("two/ver970815;2;S;Scene 1;16777215;0;1;128;0;1;1;" + closing
                                       + ";S;Scene 2;16777215;0;1;128;0;2;2;G;Logo;0;5;0;-10;0;0;1;0;Logo.gif;0;0;40;20;1;"));
        QVERIFY(description.endsWith(ClosingItem(1, 468, 120).join(u';')));
    }

    void addActionWithoutItemIsAnError()
    {
        TCard card;
        TItemBase *owner = AddImageItem(card.SceneAt(0), "Logo", 10, 10);
        auto *add = AddAction<TActionAddItem>(owner, AddTimedEvent(owner, 2)->FActions, false);
        QVERIFY_THROWS_EXCEPTION(SitelarksError, ActionLines(card, add));
    }
};

QTEST_MAIN(TestDescription)
#include "test_description.moc"
