// The item property commands and the stage panel on the open card: what each
// menu entry and panel control does, the clamping of typed values, the undo
// codes they record, and what the panels and the "&Item" menu show.
#include <QtTest>

#include "media/imageimport.h"
#include "media/magazine.h"
#include "motion/pathcommands.h"
#include "base/datafiles.h"
#include "commands/propertycommands.h"
#include "commands/propertylists.h"
#include "commands/propertypanels.h"
#include "commands/scenecommands.h"
#include "commands/stageproperties.h"
#include "support/documentfixture.h"

#include <QSignalSpy>

namespace {

enum TItemKind { kImage, kAnimation, kText, kStage };

// The open card with an image (with a path), an animation and a text item,
// and the commands on it.
struct TPropsFixture
{
    TDocumentFixture F;
    TPropertyCommands &Props = F.Doc->Properties();
    TStageProperties &Stage = F.Doc->StageProperties();
    TItemBase *Image = nullptr;
    TItemBase *Anim = nullptr;
    TItemBase *Text = nullptr;

    TPropsFixture()
    {
        WriteKeyedPicture(QStringLiteral("Block"), 20, 20, QRect(0, 0, 20, 20));
        WritePicture(AnimationFolder(), QStringLiteral("Strip"), 40, 20);
        Image = F.AddImage(QStringLiteral("Block"), 60, 60);
        SetPath(Image, {{60, 60}, {160, 20}, {260, 60}});
        Anim = AddAnimItem(F.Scene(), QStringLiteral("Strip"), 2, 200, 60);
        Text = AddTextItem(F.Scene(), {QStringLiteral("Hello")}, 300, 60);
        F.Seek();
    }
    void Select(TItemKind kind)
    {
        F.Select(kind == kImage ? Image : kind == kAnimation ? Anim : kind == kText ? Text : nullptr);
    }
    TItemAnim *AnimGfx() const { return static_cast<TItemAnim *>(Anim->FGfx); }
    TItemText *TextGfx() const { return static_cast<TItemText *>(Text->FGfx); }
    TStage *StageObject() { return F.Card().CurrentStage(); }
};

// The menu entries and panel controls, for the undo table.
enum TCommand {
    cMenuSpeed, cSpeedBox, cPathType, cReverse, cMenuLoop, cLoopButton, cMenuTempo, cAnimTempoBox, cFont, cMenuSize,
    cSizeBox, cMenuSpacing, cSpacingBox, cBold, cItalic, cStyleButtons, cMenuAlign, cAlignButton, cTextColor,
    cMenuEffect, cEffectTempoBox, cBorderWidthBox, cBorderColor, cStageColor, cTileButton, cMenuTile, cWidth, cHeight,
    cStageSizeBox
};

bool Run(TPropsFixture &t, TCommand command)
{
    TPropertyCommands &p = t.Props;
    TStageProperties &s = t.Stage;
    switch (command) {
    case cMenuSpeed: return p.MenuSpeed(40);
    case cSpeedBox: p.EnterSpeedText(QStringLiteral("17")); return true;
    case cPathType: return p.SetPathTypeButton(ptBackAndForth);
    case cReverse: return p.ReversePathButton();
    case cMenuLoop: return p.MenuLoop();
    case cLoopButton: return p.SetLoopButton(false);
    case cMenuTempo: return p.MenuTempo(15);
    case cAnimTempoBox: p.EnterAnimTempoText(QStringLiteral("12")); return true;
    case cFont: return p.SetFontName(QStringLiteral("Arial"));
    case cMenuSize: return p.SetFontSize(36);
    case cSizeBox: p.EnterFontSizeText(QStringLiteral("40")); return true;
    case cMenuSpacing: return p.SetSpacing(10);
    case cSpacingBox: p.EnterSpacingText(QStringLiteral("4")); return true;
    case cBold: return p.ToggleBold();
    case cItalic: return p.ToggleItalic();
    case cStyleButtons: return p.SetStyleButtons(true, true);
    case cMenuAlign: return p.MenuAlignment(2);
    case cAlignButton: return p.AdvanceAlignment();
    case cTextColor: return p.MenuTextColor(0x00123456);
    case cMenuEffect: return p.ToggleEffect(4);
    case cEffectTempoBox: p.EnterEffectTempoText(QStringLiteral("7")); return true;
    case cBorderWidthBox: s.EnterBorderWidthText(QStringLiteral("12")); return true;
    case cBorderColor: return s.ChangeBorderColor(0x00445566);
    case cStageColor: return s.ChangeBackgroundColor(0x00778899);
    case cTileButton: return s.SetTileButton(false);
    case cMenuTile: return s.MenuTile();
    case cWidth: s.EnterStageWidth(QStringLiteral("300")); return true;
    case cHeight: s.EnterStageHeight(QStringLiteral("200")); return true;
    case cStageSizeBox: s.ChooseStageSize(StageSizeNames().indexOf(QStringLiteral("Square"))); return true;
    }
    return false;
}

// The entries shown after the "&Order" separator, in menu order, with "-"
// after an entry that is shown but not enabled.
QString ShownEntries(const TItemMenuState &m)
{
    const std::pair<const char *, const TMenuEntryState *> entries[] = {
        {"Color", &m.Color}, {"Tile", &m.Tile}, {"Center", &m.Center}, {"Speed", &m.Speed}, {"Flip", &m.Flip},
        {"Loop", &m.Loop}, {"Tempo", &m.Tempo}, {"Font", &m.Font}, {"Size", &m.Size}, {"Style", &m.Style},
        {"Alignment", &m.Alignment}, {"Spacing", &m.Spacing}, {"Effect", &m.Effect}};
    QStringList shown;
    for (const auto &[name, entry] : entries)
        if (entry->Visible)
            shown.append(QLatin1String(name) + (entry->Enabled ? "" : "-"));
    return shown.join(u' ');
}

} // namespace

class TestPropertyCommands : public QObject
{
    Q_OBJECT

private slots:
    void undoCodes_data();
    void undoCodes();
    void wrongKindDoesNothing_data();
    void wrongKindDoesNothing();
    void typedValues_data();
    void typedValues();
    void unchangedBoxValueRecordsNothing_data();
    void unchangedBoxValueRecordsNothing();
    void speedRescalesEvents();
    void pathTypeAndReverse();
    void loopEntryTogglesRunningOnce();
    void tempoStandsForDelay();
    void textLookBecomesTheDefaults();
    void alignmentButtonCycles();
    void styleBits();
    void effectsFromTheMenu();
    void effectsFromThePanel();
    void colorEntryColoursTheTextOrTheStage_data();
    void colorEntryColoursTheTextOrTheStage();
    void stageSize_data();
    void stageSize();
    void stageSizeBoxTakesTheEntry();
    void borderAndTile();
    void flipTakesTheMirroredTwin();
    void panels();
    void stagePanel();
    void newCardShowsTheStagePanel_data();
    void newCardShowsTheStagePanel();
    void pathPanelPlace_data();
    void pathPanelPlace();
    void itemMenu_data();
    void itemMenu();
    void itemMenuChecks();
    void valueLists();
};

void TestPropertyCommands::undoCodes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::newRow("speed entry") << int(cMenuSpeed) << int(kImage) << 20 << "&Undo change speed";
    QTest::newRow("speed box") << int(cSpeedBox) << int(kImage) << 20 << "&Undo change speed";
    QTest::newRow("path type") << int(cPathType) << int(kImage) << 46 << "&Undo Edit path";
    QTest::newRow("reverse") << int(cReverse) << int(kImage) << 35 << "&Undo reverse direction";
    QTest::newRow("loop entry") << int(cMenuLoop) << int(kAnimation) << 29 << "&Undo change animation loop";
    QTest::newRow("loop button") << int(cLoopButton) << int(kAnimation) << 29 << "&Undo change animation loop";
    QTest::newRow("tempo entry, animation") << int(cMenuTempo) << int(kAnimation) << 30 << "&Undo change tempo";
    QTest::newRow("tempo box") << int(cAnimTempoBox) << int(kAnimation) << 30 << "&Undo change tempo";
    QTest::newRow("tempo entry, text") << int(cMenuTempo) << int(kText) << 31 << "&Undo change effect tempo";
    QTest::newRow("effect tempo box") << int(cEffectTempoBox) << int(kText) << 31 << "&Undo change effect tempo";
    QTest::newRow("font") << int(cFont) << int(kText) << 21 << "&Undo change font";
    QTest::newRow("size entry") << int(cMenuSize) << int(kText) << 22 << "&Undo change size";
    QTest::newRow("size box") << int(cSizeBox) << int(kText) << 22 << "&Undo change size";
    QTest::newRow("bold") << int(cBold) << int(kText) << 23 << "&Undo change style";
    QTest::newRow("italic") << int(cItalic) << int(kText) << 23 << "&Undo change style";
    QTest::newRow("style buttons") << int(cStyleButtons) << int(kText) << 23 << "&Undo change style";
    QTest::newRow("alignment entry") << int(cMenuAlign) << int(kText) << 24 << "&Undo change alignment";
    QTest::newRow("alignment button") << int(cAlignButton) << int(kText) << 24 << "&Undo change alignment";
    QTest::newRow("spacing entry") << int(cMenuSpacing) << int(kText) << 25 << "&Undo change spacing";
    QTest::newRow("spacing box") << int(cSpacingBox) << int(kText) << 25 << "&Undo change spacing";
    QTest::newRow("effect entry") << int(cMenuEffect) << int(kText) << 26 << "&Undo change effect";
    QTest::newRow("text colour") << int(cTextColor) << int(kText) << 27 << "&Undo change color";
    QTest::newRow("stage colour") << int(cStageColor) << int(kStage) << 27 << "&Undo change color";
    QTest::newRow("border width") << int(cBorderWidthBox) << int(kStage) << 15 << "&Undo change border (color/width)";
    QTest::newRow("border colour") << int(cBorderColor) << int(kStage) << 15 << "&Undo change border (color/width)";
    QTest::newRow("tile button") << int(cTileButton) << int(kStage) << 28 << "&Undo change background tile";
    QTest::newRow("tile entry") << int(cMenuTile) << int(kStage) << 28 << "&Undo change background tile";
    QTest::newRow("width") << int(cWidth) << int(kStage) << 1 << "&Undo change card size";
    QTest::newRow("height") << int(cHeight) << int(kStage) << 1 << "&Undo change card size";
    QTest::newRow("stage size box") << int(cStageSizeBox) << int(kStage) << 1 << "&Undo change card size";
}

// Each command records one step with its code, changes the card, and Undo
// gives the card back exactly.
void TestPropertyCommands::undoCodes()
{
    QFETCH(int, command);
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, caption);
    TPropsFixture t;
    t.Select(static_cast<TItemKind>(kind));
    const QStringList before = t.F.Doc->CardSnapshot();
    QVERIFY(Run(t, static_cast<TCommand>(command)));
    QCOMPARE(t.F.History().UndoList.Count(), 1);
    QCOMPARE(t.F.LastUndoCode(), code);
    QCOMPARE(t.F.History().UndoCaption(), caption);
    QVERIFY(t.F.Doc->CardSnapshot() != before);
    QVERIFY(t.F.History().Undo());
    QCOMPARE(t.F.Doc->CardSnapshot(), before);
}

void TestPropertyCommands::wrongKindDoesNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");
    QTest::newRow("font on an image") << int(cFont) << int(kImage);
    QTest::newRow("size on an animation") << int(cMenuSize) << int(kAnimation);
    QTest::newRow("loop on a text") << int(cMenuLoop) << int(kText);
    QTest::newRow("tempo on an image") << int(cMenuTempo) << int(kImage);
    QTest::newRow("effect on an image") << int(cMenuEffect) << int(kImage);
    QTest::newRow("speed without item") << int(cMenuSpeed) << int(kStage);
    QTest::newRow("tile with an item") << int(cTileButton) << int(kImage);
    QTest::newRow("reverse without a path") << int(cReverse) << int(kAnimation);
}

void TestPropertyCommands::wrongKindDoesNothing()
{
    QFETCH(int, command);
    QFETCH(int, kind);
    TPropsFixture t;
    t.Select(static_cast<TItemKind>(kind));
    const QStringList before = t.F.Doc->CardSnapshot();
    QVERIFY(!Run(t, static_cast<TCommand>(command)));
    QVERIFY(t.F.History().UndoList.IsEmpty());
    QCOMPARE(t.F.Doc->CardSnapshot(), before);
}

void TestPropertyCommands::typedValues_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");
    QTest::newRow("speed 0") << "speed" << "0" << 1;
    QTest::newRow("speed abc") << "speed" << "abc" << 5;
    QTest::newRow("speed 150") << "speed" << "150" << 99;
    QTest::newRow("speed blanks") << "speed" << " 42 " << 42;
    QTest::newRow("speed 4.5") << "speed" << "4.5" << 5;
    QTest::newRow("tempo 20") << "tempo" << "20" << 20;
    QTest::newRow("tempo 0") << "tempo" << "0" << 1;
    QTest::newRow("tempo abc") << "tempo" << "abc" << 5;
    QTest::newRow("tempo 21") << "tempo" << "21" << 20;
    QTest::newRow("size 300") << "size" << "300" << 200;
    QTest::newRow("size abc") << "size" << "abc" << 18;
    QTest::newRow("size 0") << "size" << "0" << 1;
    QTest::newRow("spacing 31") << "spacing" << "31" << 30;
    QTest::newRow("spacing -4") << "spacing" << "-4" << 0;
    QTest::newRow("spacing empty") << "spacing" << "" << 0;
    QTest::newRow("effect tempo 25") << "effect tempo" << "25" << 20;
    QTest::newRow("effect tempo abc") << "effect tempo" << "abc" << 5;
    QTest::newRow("border abc") << "border" << "abc" << 1;
    QTest::newRow("border 150") << "border" << "150" << 99;
    QTest::newRow("border 0") << "border" << "0" << 1;
}

// Typed values are never rejected: the box shows the value taken, and the
// model holds it (tempo boxes as the delay 21 - v).
void TestPropertyCommands::typedValues()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, shown);
    TPropsFixture t;
    if (box == "speed") {
        t.Select(kImage);
        QCOMPARE(t.Props.EnterSpeedText(text), shown);
        QCOMPARE(t.Image->FPathSpeed, shown);
        QCOMPARE(t.Image->FStep, shown * 256);
    } else if (box == "tempo") {
        t.Select(kAnimation);
        QCOMPARE(t.Props.EnterAnimTempoText(text), shown);
        QCOMPARE(t.AnimGfx()->Tempo, 21 - shown);
        QCOMPARE(Settings().AnimTempo, 21 - shown);
    } else if (box == "size") {
        t.Select(kText);
        QCOMPARE(t.Props.EnterFontSizeText(text), shown);
        QCOMPARE(t.TextGfx()->Font.Size, shown);
    } else if (box == "spacing") {
        t.Select(kText);
        t.TextGfx()->Spacing = 7;
        QCOMPARE(t.Props.EnterSpacingText(text), shown);
        QCOMPARE(t.TextGfx()->Spacing, shown);
    } else if (box == "effect tempo") {
        t.Select(kText);
        QCOMPARE(t.Props.EnterEffectTempoText(text), shown);
        QCOMPARE(t.TextGfx()->EffectDelay, 21 - shown);
    } else if (box == "border") {
        t.Select(kStage);
        QCOMPARE(t.Stage.EnterBorderWidthText(text), shown);
        QCOMPARE(t.StageObject()->BorderWidth, shown);
        QCOMPARE(Settings().BorderWidth, shown);
    }
}

void TestPropertyCommands::unchangedBoxValueRecordsNothing_data()
{
    QTest::addColumn<QString>("box");
    for (const char *box : {"speed", "speed entry", "path type", "tempo", "tempo entry", "loop button", "effect tempo",
                            "size", "size entry", "spacing", "font", "style", "alignment", "text colour", "border",
                            "border colour", "stage colour", "tile"})
        QTest::newRow(box) << box;
}

// A box or button given the value the item (or stage) has already changes
// nothing and records no step.
void TestPropertyCommands::unchangedBoxValueRecordsNothing()
{
    QFETCH(QString, box);
    TPropsFixture t;
    TItemText *text = t.TextGfx();
    TStage *stage = t.StageObject();
    stage->SetBackgroundPicture(QStringLiteral("Block"));
    t.Select(box == "speed" || box == "speed entry" || box == "path type" ? kImage
             : box == "tempo" || box == "tempo entry" || box == "loop button" ? kAnimation
             : box.startsWith("border") || box == "stage colour" || box == "tile" ? kStage
                                                                                  : kText);
    const QStringList before = t.F.Doc->CardSnapshot();
    if (box == "speed")
        t.Props.EnterSpeedText(QString::number(t.Image->FPathSpeed));
    else if (box == "speed entry")
        QVERIFY(!t.Props.MenuSpeed(t.Image->FPathSpeed));
    else if (box == "path type")
        QVERIFY(!t.Props.SetPathTypeButton(PathTypeOf(*t.Image)));
    else if (box == "tempo")
        t.Props.EnterAnimTempoText(QString::number(21 - t.AnimGfx()->Tempo));
    else if (box == "tempo entry")
        QVERIFY(!t.Props.MenuTempo(21 - t.AnimGfx()->Tempo));
    else if (box == "loop button")
        QVERIFY(!t.Props.SetLoopButton(t.AnimGfx()->AnimTempoLoop == 0));
    else if (box == "effect tempo")
        t.Props.EnterEffectTempoText(QString::number(21 - text->EffectDelay));
    else if (box == "size")
        QCOMPARE(t.Props.EnterFontSizeText(QString::number(text->Font.Size)), text->Font.Size);
    else if (box == "size entry")
        QVERIFY(!t.Props.SetFontSize(text->Font.Size));
    else if (box == "spacing")
        QCOMPARE(t.Props.EnterSpacingText(QString::number(text->Spacing)), text->Spacing);
    else if (box == "font")
        QVERIFY(!t.Props.SetFontName(text->Font.Name));
    else if (box == "style")
        QVERIFY(!t.Props.SetStyleButtons(text->TextStyle & 1, text->TextStyle & 2));
    else if (box == "alignment")
        QVERIFY(!t.Props.MenuAlignment(text->TextAlign));
    else if (box == "text colour")
        QVERIFY(!t.Props.ChangeTextColor(text->Font.Color));
    else if (box == "border")
        t.Stage.EnterBorderWidthText(QString::number(stage->BorderWidth));
    else if (box == "border colour")
        QVERIFY(!t.Stage.ChangeBorderColor(stage->BorderColor));
    else if (box == "stage colour")
        QVERIFY(!t.Stage.ChangeBackgroundColor(stage->Color));
    else if (box == "tile")
        QVERIFY(!t.Stage.SetTileButton(stage->TileStyle == tsTile));
    QVERIFY(t.F.History().UndoList.IsEmpty());
    QCOMPARE(t.F.Doc->CardSnapshot(), before);
}

void TestPropertyCommands::speedRescalesEvents()
{
    TPropsFixture t;
    t.Select(kImage);
    t.Props.MenuSpeed(10);
    AddTimedEvent(t.Image, 7);
    QVERIFY(t.Props.MenuSpeed(20));
    QCOMPARE(t.Image->FTimedEvents.At<TTimeActions>(0)->FTime, 7 * 65536 / 2);
    QCOMPARE(Settings().PathSpeed, 20);
    QVERIFY(!t.Props.MenuSpeed(21)); // not an entry of the submenu
}

void TestPropertyCommands::pathTypeAndReverse()
{
    TPropsFixture t;
    t.Select(kImage);
    const QList<qint32> points = t.Image->FPathPoints;
    QVERIFY(t.Props.SetPathTypeButton(ptStopAtEnd));
    QCOMPARE(PathTypeOf(*t.Image), int(ptStopAtEnd));
    QCOMPARE(Settings().PathLoop, 0);
    QVERIFY(!t.Props.SetPathTypeButton(4));
    QVERIFY(t.Props.ReversePathButton());
    QCOMPARE(t.Image->FPathPoints.first(), points.last());
    QCOMPARE(t.Image->FPathPoints.last(), points.first());
}

void TestPropertyCommands::loopEntryTogglesRunningOnce()
{
    TPropsFixture t;
    t.Select(kAnimation);
    t.AnimGfx()->AnimTempoLoop = 0;
    QVERIFY(t.Props.MenuLoop());
    QCOMPARE(t.AnimGfx()->AnimTempoLoop, 1); // runs once, stops on its last frame
    QCOMPARE(Settings().AnimLoop, 1);
    QVERIFY(t.Props.MenuLoop());
    QCOMPARE(t.AnimGfx()->AnimTempoLoop, 0);
    QCOMPARE(Settings().AnimLoop, 0);
    QVERIFY(t.Props.SetLoopButton(false));
    QCOMPARE(t.AnimGfx()->AnimTempoLoop, 1);
    // The entry works only on the item's body.
    t.F.Editing().FHitKind = hkHandle;
    QVERIFY(!t.Props.MenuLoop());
}

void TestPropertyCommands::tempoStandsForDelay()
{
    TPropsFixture t;
    t.Select(kAnimation);
    QVERIFY(t.Props.MenuTempo(20));
    QCOMPARE(t.AnimGfx()->Tempo, 1); // one animation frame per tick
    QVERIFY(t.Props.MenuTempo(1));
    QCOMPARE(t.AnimGfx()->Tempo, 20);
    QVERIFY(!t.Props.MenuTempo(0));
    t.Select(kText);
    QVERIFY(t.Props.MenuTempo(16));
    QCOMPARE(t.TextGfx()->EffectDelay, 5);
}

void TestPropertyCommands::textLookBecomesTheDefaults()
{
    TPropsFixture t;
    t.Select(kText);
    QVERIFY(t.Props.SetFontName(QStringLiteral("Arial")));
    QVERIFY(t.Props.SetFontSize(36));
    QVERIFY(t.Props.SetSpacing(10));
    QVERIFY(t.Props.ChangeTextColor(0x00123456));
    QCOMPARE(t.TextGfx()->Font.Name, QStringLiteral("Arial"));
    QCOMPARE(Settings().FontName, QStringLiteral("Arial"));
    QCOMPARE(Settings().FontSize, 36);
    QCOMPARE(Settings().FontSpacing, 10);
    QCOMPARE(Settings().FontColor, TColor(0x00123456));
    QCOMPARE(TextDefaults().FontSize, 36);
    // The alignment entry leaves the defaults alone.
    QVERIFY(t.Props.MenuAlignment(2));
    QCOMPARE(t.TextGfx()->TextAlign, quint8(2));
    QCOMPARE(Settings().FontAlign, 0);
    QVERIFY(!t.Props.MenuAlignment(3));
    QVERIFY(!t.Props.SetFontName(QStringLiteral("  ")));
}

void TestPropertyCommands::alignmentButtonCycles()
{
    TPropsFixture t;
    t.Select(kText);
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(t.Props.AdvanceAlignment());
        seen.append(t.TextGfx()->TextAlign);
        QCOMPARE(Settings().FontAlign, seen.last());
    }
    QCOMPARE(seen, (QList<int>{1, 2, 0, 1})); // left, right, centre, left, right
}

void TestPropertyCommands::styleBits()
{
    TPropsFixture t;
    t.Select(kText);
    QVERIFY(t.Props.ToggleItalic());
    QCOMPARE(t.TextGfx()->TextStyle, 2);
    QVERIFY(t.Props.ToggleBold());
    QCOMPARE(t.TextGfx()->TextStyle, 3);
    QVERIFY(t.Props.ToggleItalic());
    QCOMPARE(t.TextGfx()->TextStyle, 1);
    QVERIFY(t.Props.SetStyleButtons(false, true));
    QCOMPARE(t.TextGfx()->TextStyle, 2);
    QCOMPARE(Settings().FontStyle, 2);
}

void TestPropertyCommands::effectsFromTheMenu()
{
    TPropsFixture t;
    t.Select(kText);
    TItemText *text = t.TextGfx();
    QVERIFY(t.Props.ToggleEffect(2)); // "2. Wave"
    QVERIFY(text->HasEffect(TeTolaat));
    QVERIFY(text->EffectsEnabled);
    QVERIFY(t.Props.ToggleEffect(5)); // "5. Zoom"
    QVERIFY(t.Props.ToggleEffect(2));
    QVERIFY(!text->HasEffect(TeTolaat));
    QVERIFY(text->EffectsEnabled); // Zoom is still on
    QVERIFY(t.Props.ToggleEffect(5));
    QVERIFY(!text->EffectsEnabled);
    QCOMPARE(text->Effects, quint8(0));
    QVERIFY(!t.Props.ToggleEffect(6));
}

void TestPropertyCommands::effectsFromThePanel()
{
    TPropsFixture t;
    t.Select(kText);
    TItemText *text = t.TextGfx();
    QVERIFY(!t.Props.ClickEffectLabel(3)); // greyed while the effects are off
    QVERIFY(t.Props.SetEffectsEnabled(true));
    QVERIFY(t.Props.ClickEffectLabel(3));
    QVERIFY(text->HasEffect(teElastic));
    QVERIFY(t.Props.SetEffect(1, true));
    QVERIFY(text->HasEffect(teBlink));
    QVERIFY(t.Props.ClickEffectLabel(3));
    QVERIFY(!text->HasEffect(teElastic));
    QVERIFY(t.Props.SetEffectsEnabled(false));
    QVERIFY(text->HasEffect(teBlink)); // the boxes keep their state
    // None of the panel's effect controls records a step.
    QVERIFY(t.F.History().UndoList.IsEmpty());
}

void TestPropertyCommands::colorEntryColoursTheTextOrTheStage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hitKind");
    QTest::addColumn<QString>("coloured");
    QTest::newRow("text body") << int(kText) << int(hkItem) << "text";
    QTest::newRow("text, on a handle") << int(kText) << int(hkHandle) << "";
    QTest::newRow("image") << int(kImage) << int(hkItem) << "";
    QTest::newRow("stage selected") << int(kStage) << int(hkStage) << "stage";
    QTest::newRow("nothing selected") << int(kStage) << int(hkCurve) << "";
}

// "&Color..." colours the text clicked on its body, or the selected stage,
// and is not offered (the dialog does not open) for anything else.
void TestPropertyCommands::colorEntryColoursTheTextOrTheStage()
{
    QFETCH(int, kind);
    QFETCH(int, hitKind);
    QFETCH(QString, coloured);
    TPropsFixture t;
    t.Select(static_cast<TItemKind>(kind));
    t.F.Editing().FHitKind = hitKind;
    const TColor textBefore = t.TextGfx()->Font.Color, stageBefore = t.StageObject()->Color;
    QCOMPARE(t.Props.CanMenuColor(), !coloured.isEmpty());
    QCOMPARE(t.Props.MenuColor(0x00204060), !coloured.isEmpty());
    QCOMPARE(t.TextGfx()->Font.Color, coloured == "text" ? TColor(0x00204060) : textBefore);
    QCOMPARE(t.StageObject()->Color, coloured == "stage" ? TColor(0x00204060) : stageBefore);
    QCOMPARE(t.F.History().UndoList.Count(), coloured.isEmpty() ? 0 : 1);
    if (!coloured.isEmpty())
        QCOMPARE(t.F.LastUndoCode(), 27);
}

void TestPropertyCommands::stageSize_data()
{
    QTest::addColumn<bool>("proportions");
    QTest::addColumn<bool>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<QString>("sizeName");
    QTest::newRow("half width, proportions") << true << true << "234" << 234 << 60 << "Half Banner";
    QTest::newRow("half width") << false << true << "234" << 234 << 120 << "Custom Banner";
    QTest::newRow("narrow") << false << true << "5" << 10 << 120 << "Custom Banner";
    QTest::newRow("unreadable") << false << true << "abc" << 10 << 120 << "Custom Banner";
    QTest::newRow("blanks") << false << true << " 728 " << 728 << 120 << "Custom Banner";
    QTest::newRow("wide") << false << true << "900" << 800 << 120 << "Custom Banner";
    QTest::newRow("tall") << false << false << "700" << 468 << 600 << "Custom Banner";
    QTest::newRow("tall, proportions") << true << false << "600" << 800 << 600 << "Custom Banner";
    QTest::newRow("half height, proportions") << true << false << "60" << 234 << 60 << "Half Banner";
    QTest::newRow("flat, proportions") << true << true << "20" << 20 << 10 << "Custom Banner";
}

void TestPropertyCommands::stageSize()
{
    QFETCH(bool, proportions);
    QFETCH(bool, width);
    QFETCH(QString, text);
    QFETCH(int, newWidth);
    QFETCH(int, newHeight);
    QFETCH(QString, sizeName);
    TPropsFixture t;
    t.Select(kStage);
    QCOMPARE(QSize(t.F.Card().CardWidth, t.F.Card().CardHeight), QSize(468, 120));
    t.Stage.SetProportions(proportions);
    QCOMPARE(Settings().StageProportions, proportions);
    QSignalSpy resized(&t.Stage, &TStageProperties::stageResized);
    const TStageSizeFields fields = width ? t.Stage.EnterStageWidth(text) : t.Stage.EnterStageHeight(text);
    QCOMPARE(QSize(fields.Width, fields.Height), QSize(newWidth, newHeight));
    QCOMPARE(QSize(t.F.Card().CardWidth, t.F.Card().CardHeight), QSize(newWidth, newHeight));
    QCOMPARE(QSize(Settings().StageWidth, Settings().StageHeight), QSize(newWidth, newHeight));
    QCOMPARE(StageSizeNames().value(fields.SizeIndex), sizeName);
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.first(), (QList<QVariant>{newWidth, newHeight}));
    QCOMPARE(t.F.LastUndoCode(), 1);

    // The same size again only seeks.
    t.Stage.EnterStageWidth(QString::number(newWidth));
    QCOMPARE(t.F.History().UndoList.Count(), 1);
    QCOMPARE(resized.count(), 1);
}

void TestPropertyCommands::stageSizeBoxTakesTheEntry()
{
    TPropsFixture t;
    t.Select(kStage);
    t.Stage.SetProportions(true);
    const QStringList names = StageSizeNames();
    // "Square Button" comes first in the list and contains the name "Square".
    QVERIFY(names.indexOf(QStringLiteral("Square Button")) < names.indexOf(QStringLiteral("Square")));
    TStageSizeFields fields = t.Stage.ChooseStageSize(names.indexOf(QStringLiteral("Square")));
    QCOMPARE(QSize(fields.Width, fields.Height), QSize(250, 250));
    QCOMPARE(names.value(fields.SizeIndex), QStringLiteral("Square"));
    QVERIFY(Settings().StageProportions); // only switched off for that change
    // "Custom Banner" has no size of its own.
    fields = t.Stage.ChooseStageSize(names.indexOf(QStringLiteral("Custom Banner")));
    QCOMPARE(QSize(fields.Width, fields.Height), QSize(250, 250));
    QCOMPARE(t.F.History().UndoList.Count(), 1);
    fields = t.Stage.ChooseStageSize(names.size());
    QCOMPARE(QSize(fields.Width, fields.Height), QSize(250, 250));
}

void TestPropertyCommands::borderAndTile()
{
    TPropsFixture t;
    t.Select(kStage);
    TStage *stage = t.StageObject();
    QVERIFY(t.Stage.SetBorderVisible(true));
    QVERIFY(stage->BorderVisible);
    QVERIFY(Settings().BorderVisible);
    QVERIFY(t.F.History().UndoList.IsEmpty());
    QVERIFY(t.Stage.ChangeBorderColor(0x00010203));
    QCOMPARE(stage->BorderColor, TColor(0x00010203));
    QCOMPARE(Settings().BorderColor, TColor(0x00010203));
    QVERIFY(t.Stage.ChangeBackgroundColor(0x00040506));
    QCOMPARE(stage->Color, TColor(0x00040506));
    QCOMPARE(stage->ShownColor, TColor(0x00040506));
    QCOMPARE(Settings().StageColor, TColor(0x00040506));

    stage->SetBackgroundPicture(QStringLiteral("Block"));
    QVERIFY(t.Stage.SetTileButton(false));
    QCOMPARE(stage->TileStyle, qint32(tsBackground));
    QVERIFY(t.Stage.MenuTile());
    QCOMPARE(stage->TileStyle, qint32(tsTile));
    QCOMPARE(Settings().TileStyle, int(tsTile));
    QVERIFY(t.Stage.MenuTile());
    QCOMPARE(stage->TileStyle, qint32(tsBackground));
}

void TestPropertyCommands::flipTakesTheMirroredTwin()
{
    TPropsFixture t;
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 8; ++y)
        picture.setPixel(0, y, qRgb(255, 0, 0));
    const QString source = t.F.Env.Root() + QStringLiteral("Arrow.png");
    QVERIFY(picture.save(source));
    TAcceptAllQuestions questions;
    QVERIFY(ImportImageFile(source, questions) >= 0);
    TItemBase *arrow = t.F.AddImage(QStringLiteral("Arrow"), 100, 100);
    t.F.Select(arrow);
    QVERIFY(t.Props.FlipSelectedItem(questions));
    auto *image = static_cast<TItemImage *>(arrow->FGfx);
    QCOMPARE(image->FMediaName, QStringLiteral("Arrow_flip"));
    QCOMPARE(t.F.LastUndoCode(), 32);
    QVERIFY(QFileInfo::exists(ImageFolder() + QStringLiteral("Arrow_flip.bmp")));
    QCOMPARE(QImage(ImageFolder() + QStringLiteral("Arrow_flip.bmp")).pixel(15, 3), qRgb(255, 0, 0));
    QCOMPARE(arrow->FInstance, 1);

    // A picture the magazine does not know has no twin: nothing happens.
    t.Select(kImage);
    QVERIFY(!t.Props.FlipSelectedItem(questions));
    QCOMPARE(t.F.History().UndoList.Count(), 1);
    t.Select(kText);
    QVERIFY(!t.Props.FlipSelectedItem(questions));
}

void TestPropertyCommands::panels()
{
    TPropsFixture t;
    t.Select(kAnimation);
    t.AnimGfx()->Tempo = 1;
    t.AnimGfx()->AnimTempoLoop = 0;
    TPanelState state = UpdatePanels(*t.F.Doc);
    QCOMPARE(state.Mode, quint8(pmAnimation));
    QCOMPARE(t.F.Editing().PanelMode, quint8(pmAnimation));
    QVERIFY(state.Anim.Visible && !state.ImageVisible && !state.Text.Visible && !state.Stage.Visible);
    QVERIFY(state.Anim.LoopPressed);
    QCOMPARE(state.Anim.Tempo, 20);
    QVERIFY(!state.Path.Visible); // no path

    t.Select(kImage);
    t.Props.SetPathTypeButton(ptBackAndForth);
    t.Props.MenuSpeed(30);
    state = UpdatePanels(*t.F.Doc);
    QCOMPARE(state.Mode, quint8(pmImage));
    QVERIFY(state.ImageVisible && !state.Anim.Visible);
    QVERIFY(state.Path.Visible);
    QCOMPARE(state.Path.PathType, int(ptBackAndForth));
    QCOMPARE(state.Path.Speed, 30);

    t.Select(kText);
    TItemText *text = t.TextGfx();
    text->TextStyle = 2;
    text->SetEffect(TeTolaat, true);
    text->EffectDelay = 4;
    state = UpdatePanels(*t.F.Doc);
    QCOMPARE(state.Mode, quint8(pmText));
    QVERIFY(state.Text.Visible);
    QVERIFY(!state.Text.Bold && state.Text.Italic);
    QCOMPARE(state.Text.Size, text->Font.Size);
    QCOMPARE(state.Text.FontName, text->Font.Name);
    QVERIFY(!state.Text.EffectsPressed && !state.Text.EffectControlsEnabled);
    QCOMPARE(state.Text.EffectLabelColor, TColor(0xCDCDCD));
    QVERIFY(state.Text.Effects[1]); // Wave, the second in the user's order
    QVERIFY(!state.Text.Effects[0]);
    QCOMPARE(state.Text.EffectTempo, 17);
    t.Props.SetEffectsEnabled(true);
    state = UpdatePanels(*t.F.Doc);
    QVERIFY(state.Text.EffectsPressed && state.Text.EffectControlsEnabled);
    QCOMPARE(state.Text.EffectLabelColor, TColor(0xC70703));

    // Nothing selected and not the stage: no panel at all.
    t.F.Select(nullptr);
    t.F.Editing().FHitKind = hkItem;
    state = UpdatePanels(*t.F.Doc);
    QCOMPARE(state.Mode, quint8(pmNone));
    QVERIFY(!state.Stage.Visible && !state.Text.Visible && !state.Path.Visible);
}

void TestPropertyCommands::stagePanel()
{
    TPropsFixture t;
    t.Select(kStage);
    TStage *stage = t.StageObject();
    stage->BorderVisible = false;
    stage->BorderWidth = 7;
    Settings().StageProportions = true;
    TPanelState state = UpdatePanels(*t.F.Doc);
    QCOMPARE(state.Mode, quint8(pmBackground));
    QCOMPARE(t.F.Editing().PanelMode, quint8(pmBackground));
    QVERIFY(state.Stage.Visible);
    QVERIFY(!state.Stage.BorderVisiblePressed && !state.Stage.BorderWidthEnabled);
    QVERIFY(state.Stage.TileDimmed && !state.Stage.TilePressed);
    QCOMPARE(state.Stage.BorderWidth, 7);
    QCOMPARE(QSize(state.Stage.Width, state.Stage.Height), QSize(468, 120));
    QCOMPARE(StageSizeNames().value(state.Stage.SizeIndex), QStringLiteral("Sitelarks Card"));
    QVERIFY(state.Stage.Proportions);

    stage->BorderVisible = true;
    stage->SetBackgroundPicture(QStringLiteral("Block"));
    stage->TileStyle = tsTile;
    state = UpdatePanels(*t.F.Doc);
    QVERIFY(state.Stage.BorderVisiblePressed && state.Stage.BorderWidthEnabled);
    QVERIFY(!state.Stage.TileDimmed && state.Stage.TilePressed);
    QCOMPARE(ColorDialogStart(*t.F.Doc), stage->Color);
    t.Select(kText);
    QCOMPARE(ColorDialogStart(*t.F.Doc), t.TextGfx()->Font.Color);
}

// Every way to a new card leaves the stage selected with its panel shown,
// whatever was selected before.
enum TNewCardWay { nwNewProject, nwLastSceneDeleted, nwProjectOpened };

void TestPropertyCommands::newCardShowsTheStagePanel_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("new empty project") << int(nwNewProject);
    QTest::newRow("last scene deleted") << int(nwLastSceneDeleted);
    QTest::newRow("project opened") << int(nwProjectOpened);
}

void TestPropertyCommands::newCardShowsTheStagePanel()
{
    QFETCH(int, way);
    TPropsFixture t;
    const QString project = t.F.Env.Root() + QStringLiteral("Panels.orv");
    if (way == nwProjectOpened)
        QVERIFY(t.F.Doc->SaveAs(project));
    t.Select(kText);
    QCOMPARE(UpdatePanels(*t.F.Doc).Mode, quint8(pmText));

    switch (way) {
    case nwNewProject: t.F.Doc->NewEmptyProject(); break;
    case nwLastSceneDeleted: DeleteSceneCommand(*t.F.Doc); break;
    case nwProjectOpened: QVERIFY(t.F.Doc->OpenProject(project)); break;
    }
    QCOMPARE(t.F.Editing().PanelMode, quint8(pmBackground));
    QVERIFY(t.F.Editing().StageSelected());
    const TPanelState state = UpdatePanels(*t.F.Doc);
    QCOMPARE(state.Mode, quint8(pmBackground));
    QVERIFY(state.Stage.Visible && !state.Text.Visible);
    QCOMPARE(t.F.Editing().PanelMode, quint8(pmBackground));
}

void TestPropertyCommands::pathPanelPlace_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("path");
    QTest::addColumn<bool>("text");
    QTest::addColumn<int>("left");
    QTest::newRow("wide window") << 900 << 200 << true << 697;
    QTest::newRow("narrow window, text") << 500 << 200 << true << 410;
    QTest::newRow("narrow window, no text") << 500 << 200 << false << 297;
}

void TestPropertyCommands::pathPanelPlace()
{
    QFETCH(int, lower);
    QFETCH(int, path);
    QFETCH(bool, text);
    QFETCH(int, left);
    QCOMPARE(PathPanelLeft(lower, path, text), left);
}

void TestPropertyCommands::itemMenu_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("enabled"); // Delete Replace Deselect Order Duplicate
    QTest::newRow("image with a path") << int(kImage) << true << false << "Center Speed Flip" << "11111";
    QTest::newRow("image without a path") << int(kImage) << false << false << "Center Speed- Flip" << "11111";
    QTest::newRow("animation") << int(kAnimation) << false << false << "Center Speed- Flip Loop Tempo" << "11111";
    QTest::newRow("text") << int(kText) << false << false
                          << "Color Center Speed- Tempo- Font Size Style Alignment Spacing Effect" << "11111";
    QTest::newRow("stage with a picture") << int(kStage) << false << true << "Color Tile" << "11100";
    QTest::newRow("stage without a picture") << int(kStage) << false << false << "Color" << "01100";
    QTest::newRow("nothing") << -1 << false << false << "" << "00000";
}

void TestPropertyCommands::itemMenu()
{
    QFETCH(int, kind);
    QFETCH(bool, withPath);
    QFETCH(bool, picture);
    QFETCH(QString, shown);
    QFETCH(QString, enabled);
    TPropsFixture t;
    if (!withPath)
        SetPath(t.Image, {{60, 60}});
    if (picture)
        t.StageObject()->SetBackgroundPicture(QStringLiteral("Block"));
    t.Select(kind < 0 ? kStage : static_cast<TItemKind>(kind));
    if (kind < 0)
        t.F.Editing().FHitKind = hkItem;
    const TItemMenuState menu = ItemMenuState(*t.F.Doc);
    QCOMPARE(ShownEntries(menu), shown);
    QString flags;
    for (const TMenuEntryState *entry : {&menu.Delete, &menu.Replace, &menu.Deselect, &menu.Order, &menu.Duplicate}) {
        QVERIFY(entry->Visible);
        flags += entry->Enabled ? u'1' : u'0';
    }
    QCOMPARE(flags, enabled);
}

void TestPropertyCommands::itemMenuChecks()
{
    TPropsFixture t;
    t.Select(kText);
    TItemText *text = t.TextGfx();
    text->EffectsEnabled = true;
    text->SetEffect(teShrink, true);
    text->EffectDelay = 6;
    text->TextAlign = 1;
    text->TextStyle = 1;
    TItemMenuState menu = ItemMenuState(*t.F.Doc);
    QVERIFY(menu.Tempo.Enabled);
    QCOMPARE(menu.TempoChecked, 15);
    QVERIFY(menu.EffectChecked[4] && !menu.EffectChecked[0]);
    QCOMPARE(menu.AlignChecked, 1);
    QVERIFY(menu.BoldChecked && !menu.ItalicChecked);
    QCOMPARE(menu.SizeChecked, text->Font.Size);
    QCOMPARE(menu.FontChecked, text->Font.Name);

    t.Select(kAnimation);
    t.AnimGfx()->Tempo = 3;
    t.AnimGfx()->AnimTempoLoop = 2;
    menu = ItemMenuState(*t.F.Doc);
    QCOMPARE(menu.TempoChecked, 18);
    QVERIFY(!menu.Loop.Checked);
    QCOMPARE(menu.SpeedChecked, t.Anim->FPathSpeed);

    // An image without a path checks nothing.
    SetPath(t.Image, {{60, 60}});
    t.Select(kImage);
    QCOMPARE(ItemMenuState(*t.F.Doc).SpeedChecked, 0);
}

void TestPropertyCommands::valueLists()
{
    TDocumentFixture f;
    QCOMPARE(PathSpeedValues(), (QList<qint32>{1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99}));
    QCOMPARE(TempoValues().size(), 20);
    QCOMPARE(FontSizeValues().first(), 8);
    QCOMPARE(FontSizeValues().last(), 192);
    QCOMPARE(SpacingValues(), (QList<qint32>{0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30}));
    QCOMPARE(BorderWidthValues(), (QList<qint32>{1, 2, 3, 4, 5, 10, 15, 20, 25}));
    QCOMPARE(StageSizeNames().first(), QStringLiteral("Sitelarks Card"));
    QCOMPARE(StepFieldText(QStringLiteral("468"), 1), QStringLiteral("469"));
    QCOMPARE(StepFieldText(QStringLiteral("x"), -1), QStringLiteral("-1"));
}

QTEST_GUILESS_MAIN(TestPropertyCommands)
#include "test_propertycommands.moc"
