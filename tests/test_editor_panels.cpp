// The property panels of the main window's lower strip and the "&Item"
// menu's lists, driven with the mouse and the keys: each control changes its
// property of the card, typed values come back clamped, a control that
// changes nothing records no step, one Ctrl+Z puts a change back, the panels
// and the radio entries follow the selection, and "&Color..." asks the colour
// chooser.
#include "base/datafiles.h"
#include "base/questions.h"
#include "commands/carddocument.h"
#include "commands/propertylists.h"
#include "commands/propertypanels.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/scene.h"
#include "document/stage.h"
#include "editor/bmpbutton.h"
#include "editor/castlist.h"
#include "editor/colordialog.h"
#include "editor/propertystrip.h"
#include "editor/stageview.h"
#include "media/imageimport.h"
#include "motion/pathcommands.h"
#include "motion/playback.h"
#include "support/cardbuilder.h"
#include "support/documentfixture.h"
#include "support/clirun.h"
#include "support/editorfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace {

// Where each item is clicked: inside its body, away from its path handle.
constexpr QPoint ImageAt(60, 60), AnimAt(200, 95), TextAt(360, 40);
const QPoint BodyOffset(-6, 6);
const QPoint EmptyStage(430, 108);

// The colour chooser answers without a dialog: the colour it was started
// at is kept, the answer given is taken (none: cancelled).
struct TChooserScript
{
    TChooserScript() { ColorChooser() = [this](QWidget *, TColor start, TColor &chosen) { return Answer(start, chosen); }; }
    ~TChooserScript() { ColorChooser() = AskColorDialog; }
    bool Answer(TColor start, TColor &chosen)
    {
        Asked = true;
        Start = start;
        if (Cancel)
            return false;
        chosen = Give;
        return true;
    }
    TColor Give = 0;
    bool Cancel = false;
    bool Asked = false;
    TColor Start = 0;
};

// The editor with an image ("Arrow", imported so that it can be flipped)
// on a path, an animation and a text on the card.
struct TPanelsFixture
{
    TEditorFixture F;

    TPanelsFixture()
    {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < 20; ++y)
            picture.setPixel(0, y, qRgb(255, 0, 0));
        const QString source = F.Root() + QStringLiteral("Arrow.png");
        picture.save(source);
        TAcceptAllQuestions questions;
        ImportImageFile(source, questions);
        WritePicture(AnimationFolder(), QStringLiteral("Strip"), 80, 20);
        TCardDocument &doc = F.Doc();
        TScene *scene = doc.Card().CurrentScene;
        SetPath(AddImageItem(scene, QStringLiteral("Arrow"), ImageAt.x(), ImageAt.y()), {ImageAt, {160, 20}, {260, 60}});
        AddAnimItem(scene, QStringLiteral("Strip"), 2, AnimAt.x(), AnimAt.y());
        AddTextItem(scene, {QStringLiteral("Hello")}, TextAt.x(), TextAt.y());
        TextGfx()->EffectsEnabled = true;
        TextGfx()->SetEffect(teBlink, true);
        TStage *stage = doc.Card().CurrentStage();
        stage->BorderVisible = true;
        stage->SetBackgroundPicture(QStringLiteral("Arrow"));
        stage->SetTileStyle(tsTile);
        doc.Playback().Seek();
    }
    // The items by their place in the scene: an undo step brings new ones.
    TItemBase *Item(int index) { return Doc().Card().CurrentScene->ItemAt(index); }
    TItemBase *Image() { return Item(0); }
    TItemBase *Anim() { return Item(1); }
    TItemBase *Text() { return Item(2); }
    TMainForm &Main() { return F.Main(); }
    TCardDocument &Doc() { return F.Doc(); }
    TPropertyStrip &Strip() { return *F.Main().PropertyStrip(); }
    TItemAnim *AnimGfx() { return static_cast<TItemAnim *>(Anim()->FGfx); }
    TItemText *TextGfx() { return static_cast<TItemText *>(Text()->FGfx); }
    TStage &Stage() { return *Doc().Card().CurrentStage(); }

    // Selects by a click on the stage view: "image", "anim", "text", "stage".
    void Select(const QString &what)
    {
        const QPoint at = what == "image" ? ImageAt + BodyOffset
                          : what == "anim" ? AnimAt + BodyOffset
                          : what == "text" ? TextAt + BodyOffset
                                           : EmptyStage;
        QTest::mouseClick(Main().StageView(), Qt::LeftButton, Qt::NoModifier, at);
    }
    TItemBase *Selected() const { return const_cast<TPanelsFixture *>(this)->Doc().Card().SelectedItem; }

    // The property a table row names, as the card holds it.
    QString Property(const QString &name)
    {
        const TCard &card = Doc().Card();
        if (name == "speed")
            return QString::number(Image()->FPathSpeed);
        if (name == "path type")
            return QString::number(PathTypeOf(*Image()));
        if (name == "path start")
            return QStringLiteral("%1,%2").arg(PointX(Image()->FPathPoints.first())).arg(PointY(Image()->FPathPoints.first()));
        if (name == "media")
            return static_cast<TItemImage *>(Image()->FGfx)->FMediaName;
        if (name == "loop")
            return QString::number(AnimGfx()->AnimTempoLoop);
        if (name == "tempo")
            return QString::number(AnimGfx()->Tempo);
        if (name == "font")
            return TextGfx()->Font.Name;
        if (name == "size")
            return QString::number(TextGfx()->Font.Size);
        if (name == "spacing")
            return QString::number(TextGfx()->Spacing);
        if (name == "style")
            return QString::number(TextGfx()->TextStyle);
        if (name == "align")
            return QString::number(TextGfx()->TextAlign);
        if (name == "text colour")
            return QString::number(TextGfx()->Font.Color, 16);
        if (name == "effects on")
            return QString::number(TextGfx()->EffectsEnabled);
        if (name == "effects")
            return QString::number(TextGfx()->Effects, 16);
        if (name == "effect delay")
            return QString::number(TextGfx()->EffectDelay);
        if (name == "card size")
            return QStringLiteral("%1x%2").arg(card.CardWidth).arg(card.CardHeight);
        if (name == "border")
            return QString::number(Stage().BorderVisible);
        if (name == "border width")
            return QString::number(Stage().BorderWidth);
        if (name == "border colour")
            return QString::number(Stage().BorderColor, 16);
        if (name == "stage colour")
            return QString::number(Stage().Color, 16);
        if (name == "tile")
            return QString::number(Stage().TileStyle);
        return QStringLiteral("?") + name;
    }
};

QWidget *Control(TPropertyStrip &strip, const QString &name)
{
    QWidget *found = strip.findChild<QWidget *>(name);
    return found ? found : strip.PathPanel->findChild<QWidget *>(name);
}

// Types into a box or field as a person does: the old text selected with
// Ctrl+A, the new one typed, then the key that ends it.
void TypeInto(QWidget *control, const QString &text, Qt::Key end = Qt::Key_Return)
{
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
    QTest::keyClick(control, end);
}

QString ControlText(QWidget *control)
{
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    if (auto *field = qobject_cast<QLineEdit *>(control))
        return field->text();
    return QString();
}

// What a row does to its control: "type:<text>" (ended with Enter),
// "escape:<text>" (ended with Escape), "key:<name>", "click",
// "colour:<hex>" (the chooser answers), "down" (the next list entry).
void Act(QWidget *control, const QString &action)
{
    if (action.startsWith("type:")) {
        TypeInto(control, action.mid(5));
    } else if (action.startsWith("escape:")) {
        TypeInto(control, action.mid(7), Qt::Key_Escape);
    } else if (action == "key:plus") {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Plus);
        QTest::keyClick(control, Qt::Key_Return);
    } else if (action == "key:keypad plus") {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(control, Qt::Key_Return);
    } else if (action == "down") {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Down);
        QTest::keyClick(control, Qt::Key_Return);
    } else if (action.startsWith("colour:")) {
        TChooserScript chooser;
        chooser.Give = action.mid(7).toUInt(nullptr, 16);
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        QVERIFY(chooser.Asked);
    } else {
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    }
}

} // namespace

class TestEditorPanels : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetLookSettings(); }

    void eachControlChangesItsProperty_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("shown"); // the control's text afterwards (boxes and fields)
        QTest::addColumn<int>("code");      // the undo step recorded, -1 for none

        QTest::newRow("image flip") << "image" << "ImageFlip" << "click" << "media" << "Arrow_flip" << "" << 32;
        QTest::newRow("path speed") << "image" << "PathSpeedCmb" << "type:40" << "speed" << "40" << "40" << 20;
        QTest::newRow("path speed 0 gives 1") << "image" << "PathSpeedCmb" << "type:0" << "speed" << "1" << "1" << 20;
        QTest::newRow("path speed 150 gives 99") << "image" << "PathSpeedCmb" << "type:150" << "speed" << "99" << "99" << 20;
        QTest::newRow("path speed: letters are refused, nothing gives 5")
            << "image" << "PathSpeedCmb" << "type:abc" << "speed" << "5" << "5" << -1;
        QTest::newRow("path speed: the next entry") << "image" << "PathSpeedCmb" << "down" << "speed" << "10" << "10" << 20;
        QTest::newRow("path type back and forth") << "image" << "PathType_Return" << "click" << "path type" << "3" << "" << 46;
        QTest::newRow("path reverse") << "image" << "PathReverse" << "click" << "path start" << "260,60" << "" << 35;

        QTest::newRow("animation loop released: runs once") << "anim" << "BtnAnimLoops" << "click" << "loop" << "1" << "" << 29;
        QTest::newRow("animation tempo 20: a frame a tick") << "anim" << "AnimTempoCmb" << "type:20" << "tempo" << "1" << "20" << 30;
        QTest::newRow("animation tempo 25 gives 20") << "anim" << "AnimTempoCmb" << "type:25" << "tempo" << "1" << "20" << 30;
        QTest::newRow("animation tempo, keypad plus: the next entry")
            << "anim" << "AnimTempoCmb" << "key:keypad plus" << "tempo" << "2" << "19" << 30;

        QTest::newRow("font: the next entry") << "text" << "FontNameCmb" << "down" << "font" << "Arial" << "Arial" << 21;
        QTest::newRow("font, keypad plus: the next entry")
            << "text" << "FontNameCmb" << "key:keypad plus" << "font" << "Arial" << "Arial" << 21;
        QTest::newRow("size 36") << "text" << "FontSizeCmb" << "type:36" << "size" << "36" << "36" << 22;
        QTest::newRow("size 300 gives 200") << "text" << "FontSizeCmb" << "type:300" << "size" << "200" << "200" << 22;
        QTest::newRow("size left with Escape") << "text" << "FontSizeCmb" << "escape:24" << "size" << "24" << "24" << 22;
        QTest::newRow("size: the next entry") << "text" << "FontSizeCmb" << "down" << "size" << "20" << "20" << 22;
        QTest::newRow("spacing 31 gives 30") << "text" << "FontSpacingCmb" << "type:31" << "spacing" << "30" << "30" << 25;
        QTest::newRow("bold") << "text" << "FontBold" << "click" << "style" << "1" << "" << 23;
        QTest::newRow("italic") << "text" << "FontItalic" << "click" << "style" << "2" << "" << 23;
        QTest::newRow("alignment: left to right") << "text" << "FontAlign_Left" << "click" << "align" << "1" << "" << 24;
        QTest::newRow("text colour") << "text" << "FontColor" << "colour:123456" << "text colour" << "123456" << "" << 27;
        QTest::newRow("effects button off") << "text" << "FontEffect" << "click" << "effects on" << "0" << "" << -1;
        QTest::newRow("effect box wave") << "text" << "FontEffect_Effect2" << "click" << "effects" << "21" << "" << -1;
        QTest::newRow("effect label bungee") << "text" << "LabelEffect_Effect3" << "click" << "effects" << "5" << "" << -1;
        QTest::newRow("effect tempo 7") << "text" << "FontEffectTempoCmb" << "type:7" << "effect delay" << "14" << "7" << 31;

        QTest::newRow("stage width 300") << "stage" << "BannerWidth" << "type:300" << "card size" << "300x120" << "300" << 1;
        QTest::newRow("stage width 900 gives 800") << "stage" << "BannerWidth" << "type:900" << "card size" << "800x120" << "800" << 1;
        QTest::newRow("stage height 5 gives 10") << "stage" << "BannerHeight" << "type:5" << "card size" << "468x10" << "10" << 1;
        QTest::newRow("stage width plus one") << "stage" << "BannerWidth" << "key:plus" << "card size" << "469x120" << "469" << 1;
        QTest::newRow("stage size: the next preset") << "stage" << "StageSizeCmb" << "down" << "card size" << "468x60" << "Full Banner" << 1;
        QTest::newRow("stage colour") << "stage" << "BackgroundColor" << "colour:204060" << "stage colour" << "204060" << "" << 27;
        QTest::newRow("tile released") << "stage" << "StageTile" << "click" << "tile" << QString::number(tsBackground) << "" << 28;
        QTest::newRow("border hidden") << "stage" << "BorderVisible" << "click" << "border" << "0" << "" << -1;
        QTest::newRow("border width 12") << "stage" << "BorderWidthCmb" << "type:12" << "border width" << "12" << "12" << 15;
        QTest::newRow("border width: the next entry") << "stage" << "BorderWidthCmb" << "down" << "border width" << "4" << "4" << 15;
        QTest::newRow("border width 0 gives 1") << "stage" << "BorderWidthCmb" << "type:0" << "border width" << "1" << "1" << 15;
        QTest::newRow("border colour") << "stage" << "BorderColor" << "colour:665544" << "border colour" << "665544" << "" << 15;
    }

    // The control changes its property, shows back the value taken, records
    // its one step, and one Ctrl+Z on the window puts the property back.
    void eachControlChangesItsProperty()
    {
        QFETCH(QString, select);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        QFETCH(QString, shown);
        QFETCH(int, code);
        TPanelsFixture t;
        t.Select(select);
        QCOMPARE(t.Selected() != nullptr, select != "stage");
        QWidget *widget = Control(t.Strip(), control);
        QVERIFY2(widget, qPrintable(control));
        QVERIFY2(widget->isVisible(), qPrintable(control));
        const QString before = t.Property(property);
        Act(widget, action);
        QCOMPARE(t.Property(property), expected);
        if (!shown.isEmpty())
            QCOMPARE(ControlText(widget), shown);
        // The keyboard is back with the window after Enter and Escape.
        QVERIFY(!widget->hasFocus());
        if (code < 0) {
            QVERIFY(!t.Doc().History().CanUndo());
            return;
        }
        QCOMPARE(t.Doc().History().UndoList.Count(), 1);
        QCOMPARE(static_cast<TUndoObject *>(t.Doc().History().UndoList.List.last())->ActionCode, code);
        QTest::keyClick(&t.Main(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(t.Property(property), before);
        QVERIFY(!t.Doc().History().CanUndo());
    }

    void unchangedValueRecordsNothing_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::newRow("speed box, same speed") << "image" << "PathSpeedCmb" << "same";
        QTest::newRow("the pressed path type") << "image" << "PathType_Repeat" << "click";
        QTest::newRow("tempo box, same tempo") << "anim" << "AnimTempoCmb" << "same";
        QTest::newRow("size box, same size") << "text" << "FontSizeCmb" << "same";
        QTest::newRow("size box, Enter without typing") << "text" << "FontSizeCmb" << "enter";
        QTest::newRow("spacing box, same spacing") << "text" << "FontSpacingCmb" << "same";
        QTest::newRow("text colour, same colour") << "text" << "FontColor" << "same colour";
        QTest::newRow("text colour, cancelled") << "text" << "FontColor" << "cancel";
        QTest::newRow("width field, same width") << "stage" << "BannerWidth" << "same";
        QTest::newRow("border width box, same width") << "stage" << "BorderWidthCmb" << "same";
        QTest::newRow("stage colour, same colour") << "stage" << "BackgroundColor" << "same colour";
    }

    void unchangedValueRecordsNothing()
    {
        QFETCH(QString, select);
        QFETCH(QString, control);
        QFETCH(QString, action);
        TPanelsFixture t;
        SetPathType(*t.Image(), ptRepeat);
        t.Select(select);
        QWidget *widget = Control(t.Strip(), control);
        QVERIFY(widget && widget->isVisible());
        const QStringList before = t.Doc().CardSnapshot();
        if (action == "same") {
            TypeInto(widget, ControlText(widget));
        } else if (action == "enter") {
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (action == "same colour" || action == "cancel") {
            TChooserScript chooser;
            chooser.Cancel = action == "cancel";
            chooser.Give = ColorDialogStart(t.Doc());
            if (control == "BackgroundColor")
                chooser.Give = t.Stage().Color;
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
            QVERIFY(chooser.Asked);
        } else {
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        }
        QVERIFY(!t.Doc().History().CanUndo());
        QCOMPARE(t.Doc().CardSnapshot(), before);
    }

    // With the proportions on, the other side follows the one typed.
    void proportionsScaleTheOtherSide()
    {
        TPanelsFixture t;
        t.Select("stage");
        TPropertyStrip &strip = t.Strip();
        QTest::mouseClick(strip.Proportions, Qt::LeftButton, Qt::NoModifier, strip.Proportions->rect().center());
        QVERIFY(Settings().StageProportions);
        TypeInto(strip.BannerWidth, "234");
        QCOMPARE(t.Property("card size"), QString("234x60"));
        QCOMPARE(strip.BannerHeight->text(), QString("60"));
        QCOMPARE(strip.StageSizeCmb->currentText(), QString("Half Banner"));
        QCOMPARE(t.Main().StageView()->size(), QSize(234, 60));
        QCOMPARE(t.Doc().History().UndoList.Count(), 1);
    }

    // The panels for what is selected, the path panel at the right end of
    // the lower strip with the cast list ending before it.
    void thePanelsFollowTheSelection_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("panels");
        QTest::newRow("image with a path") << "image" << "ImagePanel PathPanel";
        QTest::newRow("animation") << "anim" << "AnimPanel";
        QTest::newRow("text") << "text" << "TextPanel";
        QTest::newRow("stage") << "stage" << "StagePanel";
        QTest::newRow("nothing") << "nothing" << "";
    }
    void thePanelsFollowTheSelection()
    {
        QFETCH(QString, select);
        QFETCH(QString, panels);
        TPanelsFixture t;
        if (select == "nothing") {
            t.Select("stage");
            QTest::keyClick(&t.Main(), Qt::Key_Escape);
        } else {
            t.Select(select);
        }
        TPropertyStrip &strip = t.Strip();
        QStringList shown;
        for (QWidget *panel : {strip.ImagePanel, strip.AnimPanel, strip.TextPanel, strip.StagePanel,
                               static_cast<QWidget *>(strip.PathPanel)})
            if (panel->isVisible())
                shown << panel->objectName();
        QCOMPARE(shown.join(u' '), panels);
        QWidget *lower = strip.parentWidget();
        TCastList *cast = t.Main().CastList();
        if (strip.PathPanel->isVisible()) {
            QCOMPARE(strip.PathPanel->geometry().right(), lower->width() - 4);
            QVERIFY(cast->geometry().right() < strip.PathPanel->x());
            for (int i = 0; i < cast->SlotCount(); ++i)
                QVERIFY(cast->mapTo(lower, cast->SlotRect(i).topRight()).x() < strip.PathPanel->x());
        } else {
            QCOMPARE(cast->width(), lower->width());
        }
    }

    // A text with a path: the path panel keeps right of the text panel.
    void thePathPanelStaysRightOfTheTextPanel()
    {
        TPanelsFixture t;
        SetPath(t.Text(), {TextAt, {400, 20}, {440, 60}});
        t.Main().resize(560, t.Main().height());
        QTRY_COMPARE(t.Main().PropertyStrip()->parentWidget()->width(), 560);
        t.Select("text");
        TPropertyStrip &strip = t.Strip();
        QVERIFY(strip.TextPanel->isVisible() && strip.PathPanel->isVisible());
        QCOMPARE(strip.PathPanel->x(), 410);
    }

    // The radio entries of the "&Item" menu carry the check of the selected
    // item's value, and follow a change made in a panel.
    void theRadioListsFollowTheSelection()
    {
        TPanelsFixture t;
        TMainForm &main = t.Main();
        t.TextGfx()->SetSize(24);
        t.TextGfx()->SetSpacing(5);
        t.Image()->FPathSpeed = 30;
        auto checked = [&main](const char *menu) {
            QStringList entries;
            for (QAction *entry : main.Action(QLatin1String(menu))->menu()->actions())
                if (entry->isChecked())
                    entries << entry->text();
            return entries.join(u',');
        };
        t.Select("text");
        QCOMPARE(checked("MIItemSize"), QString("24"));
        QCOMPARE(checked("MIItemSpacing"), QString("5"));
        QCOMPARE(checked("MIItemFont"), t.TextGfx()->Font.Name);
        QCOMPARE(checked("MIItemTempo"), QString::number(21 - t.TextGfx()->EffectDelay));
        TypeInto(t.Strip().FontSizeCmb, "48");
        QCOMPARE(checked("MIItemSize"), QString("48"));
        // An entry chosen in the menu shows in the panel.
        main.Action(QStringLiteral("MISize12"))->trigger();
        QCOMPARE(t.TextGfx()->Font.Size, 12);
        QCOMPARE(t.Strip().FontSizeCmb->currentText(), QString("12"));
        QCOMPARE(checked("MIItemSize"), QString("12"));

        t.Select("anim");
        QCOMPARE(checked("MIItemTempo"), QString::number(21 - t.AnimGfx()->Tempo));
        QCOMPARE(checked("MIItemSize"), QString());
        QVERIFY(!main.Action(QStringLiteral("MIItemSize"))->isVisible());
        t.Select("image");
        QCOMPARE(checked("MIItemSpeed"), QString("30"));
        QVERIFY(main.Action(QStringLiteral("MIItemSpeed"))->isEnabled());
    }

    // "&Color..." asks the chooser from the text's or the stage's colour.
    void theColorEntryAsksTheChooser_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("property");
        QTest::newRow("text") << "text" << false << "text colour";
        QTest::newRow("stage") << "stage" << false << "stage colour";
        QTest::newRow("stage, cancelled") << "stage" << true << "stage colour";
    }
    void theColorEntryAsksTheChooser()
    {
        QFETCH(QString, select);
        QFETCH(bool, cancel);
        QFETCH(QString, property);
        TPanelsFixture t;
        t.Select(select);
        const QString before = t.Property(property);
        TChooserScript chooser;
        chooser.Give = 0x00336699;
        chooser.Cancel = cancel;
        QAction *entry = t.Main().Action(QStringLiteral("MIItemColor"));
        QVERIFY(entry->isVisible() && entry->isEnabled());
        QTest::keyClick(&t.Main(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(chooser.Asked);
        QCOMPARE(QString::number(chooser.Start, 16), before);
        QCOMPARE(t.Property(property), cancel ? before : QString("336699"));
        QCOMPARE(t.Doc().History().UndoList.Count(), cancel ? 0 : 1);
    }

    // While the card plays the panels are greyed; while a path is drawn they are gone.
    void thePanelsRestWhileTheCardPlaysOrAPathIsDrawn()
    {
        TPanelsFixture t;
        t.Select("text");
        TPropertyStrip &strip = t.Strip();
        t.Doc().Playback().ScenePlay();
        QVERIFY(!strip.isEnabled());
        t.Doc().Playback().StopPlay();
        QVERIFY(strip.isEnabled());
        t.Select("text");
        t.Doc().Playback().FEditMode = emPathDrawing;
        strip.UpdatePanels();
        QVERIFY(!strip.TextPanel->isVisible());
        t.Doc().Playback().FEditMode = emEditing;
        strip.UpdatePanels();
        QVERIFY(strip.TextPanel->isVisible());
    }

    // A font the font list does not offer shows by its name, with the font
    // it is drawn with when that is another; choosing one from the list works.
    void aFontMissingFromTheListShowsByName()
    {
        TPanelsFixture t;
        t.TextGfx()->SetFontName(QStringLiteral("No Such Font Here"));
        t.Select("text");
        QComboBox *fonts = t.Strip().FontNameCmb;
        QCOMPARE(fonts->currentIndex(), -1);
        QCOMPARE(fonts->placeholderText(), QString("No Such Font Here"));
        QVERIFY2(fonts->toolTip().startsWith("No Such Font Here (drawn with "), qPrintable(fonts->toolTip()));
        fonts->setFocus();
        QTest::keyClick(fonts, Qt::Key_Down);
        QCOMPARE(t.TextGfx()->Font.Name, DataLists().FontNames.first());
        QCOMPARE(fonts->currentIndex(), 0);
    }

    // Panel changes on a card from a file, saved with Ctrl+S: the command
    // line finds them in the card, and renders what the stage view shows.
    void panelChangesAreSavedAndRenderedAsShown()
    {
        TEditorFixture f;
        const QString path = f.Root() + "card.orv";
        QVERIFY(QFile::copy(QStringLiteral(SITELARKS_EXAMPLES_DIR "/02-two-scenes.orv"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        TMainForm &main = f.Main();
        QVERIFY(main.OpenCard(path));
        QVERIFY(QTest::qWaitForWindowActive(&main));
        TCardDocument &doc = f.Doc();
        TPropertyStrip &strip = *main.PropertyStrip();
        // The first text of the scene, pressed in the middle of its body.
        TItemText *text = nullptr;
        QPoint middle;
        for (qsizetype i = 0; i < doc.Card().CurrentScene->Items.Count() && !text; ++i) {
            TItemBase *item = doc.Card().CurrentScene->ItemAt(i);
            middle = TStageEditor::ItemBounds(*item).center();
            if (doc.Editing().StageHitTest(middle.x(), middle.y()).Item == item)
                text = dynamic_cast<TItemText *>(item->FGfx);
        }
        QVERIFY(text);
        QTest::mouseClick(main.StageView(), Qt::LeftButton, Qt::NoModifier, middle);
        QVERIFY(strip.TextPanel->isVisible());
        TypeInto(strip.FontSizeCmb, "30");
        QTest::mouseClick(strip.FontBold, Qt::LeftButton, Qt::NoModifier, strip.FontBold->rect().center());

        // The stage: its slot in the cast list, then the stage panel.
        TCastList *cast = main.CastList();
        while (cast->FirstSlot() > 0 && !cast->LeftArrow()->Dimmed())
            QTest::mouseClick(cast->LeftArrow(), Qt::LeftButton, Qt::NoModifier, cast->LeftArrow()->rect().center());
        QCOMPARE(cast->FirstSlot(), 0);
        QTest::mouseClick(cast, Qt::LeftButton, Qt::NoModifier, cast->SlotRect(0).center());
        QVERIFY(strip.StagePanel->isVisible());
        TypeInto(strip.BannerWidth, "400");
        if (!strip.BorderVisible->Pressed())
            QTest::mouseClick(strip.BorderVisible, Qt::LeftButton, Qt::NoModifier, strip.BorderVisible->rect().center());
        TypeInto(strip.BorderWidthCmb, "6");
        QCOMPARE(doc.History().UndoList.Count(), 4); // size, style, card size, border width
        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!main.isWindowModified());

        const TCliRun info = RunCli(f.Root() + "cli", {"info", path});
        QCOMPARE(info.Exit, 0);
        QVERIFY2(info.Out.contains(": 400 x 60 pixels"), info.Out.constData());
        QVERIFY2(info.Out.contains("border 6 px $00800000 shown"), info.Out.constData());
        const QString png = f.Root() + "render.png";
        const TCliRun render = RunCli(f.Root() + "cli", {"render", path, png, "--frame",
                                                         QString::number(doc.Card().CurrentFrame)});
        QCOMPARE(render.Exit, 0);
        const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
        const QImage shown = main.StageView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(400, 60));
        QVERIFY(shown == rendered);
    }

    // Typed text not yet taken stays with the item it was typed for.
    void typedTextDoesNotFollowToAnotherItem()
    {
        TPanelsFixture t;
        TItemBase *second = AddTextItem(t.Doc().Card().CurrentScene, {QStringLiteral("World")}, 360, 95);
        t.Doc().Playback().Seek();
        t.Select("text");
        QComboBox *size = t.Strip().FontSizeCmb;
        size->setFocus();
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(size, "60");
        // A click on the stage takes the keyboard: the box's text is taken
        // for the text it was typed for, before the other is selected.
        QTest::mouseClick(t.Main().StageView(), Qt::LeftButton, Qt::NoModifier, QPoint(354, 98));
        QCOMPARE(t.Selected(), second);
        QCOMPARE(t.TextGfx()->Font.Size, 60);
        QCOMPARE(static_cast<TItemText *>(second->FGfx)->Font.Size, 18);
        QCOMPARE(size->currentText(), QString("18"));
    }
};

QTEST_MAIN(TestEditorPanels)
#include "test_editor_panels.moc"
