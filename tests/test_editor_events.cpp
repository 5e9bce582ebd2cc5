// The event dialogs driven like a person: the new-action window and the
// windows it opens (list, web address, magazines, colour dialog) make each
// kind of action through the Events menu's commands; the card is saved and
// read back by sitelarks-cli; Cancel leaves the card as it was; the event
// editor adds, edits, deletes and orders actions, moves its event in time
// and undoes it all on Cancel.
#include "base/datafiles.h"
#include "base/settings.h"
#include "editor/bmpbutton.h"
#include "editor/eventdialogs.h"
#include "editor/magazineform.h"
#include "editor/msgform.h"
#include "editor/textform.h"
#include "document/actionadd.h"
#include "document/actioncolor.h"
#include "document/actiongoto.h"
#include "document/actionshowhide.h"
#include "document/actionsound.h"
#include "document/gfxitem.h"
#include "document/itemtext.h"
#include "document/timeactions.h"
#include "document/usedsounds.h"
#include "commands/mediacommands.h"
#include "commands/newactions.h"
#include "media/medialib.h"
#include "support/archivefixture.h"
#include "support/cardbuilder.h"
#include "support/clirun.h"
#include "support/documentfixture.h"
#include "support/modalscript.h"
#include "support/scriptedquestions.h"
#include "support/wavfixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Qt's colour dialog keeps its own title.
QString ColorDialogTitle()
{
    return QColorDialog().windowTitle();
}

void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A click that opens a window of its own: after the script's step, so that
// the script answers that window too.
void ClickLater(QWidget *widget)
{
    QTimer::singleShot(0, widget, [widget] { Click(widget); });
}

// Clicks the line of a list that reads text.
void ClickLine(QListWidget *list, const QString &text)
{
    QVERIFY(list);
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
}

QListWidget *ListOf(QWidget *window)
{
    return window->findChild<QListWidget *>(QStringLiteral("List"));
}

QStringList Lines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; list && i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void ClickOk(QWidget *window)
{
    Click(static_cast<TStdOrvitForm *>(window)->OkButton);
}

// The QColorDialog answered with a colour.
void AnswerColorDialog(QWidget *w, const QColor &color)
{
    auto *dialog = qobject_cast<QColorDialog *>(w);
    QVERIFY(dialog);
    dialog->setCurrentColor(color);
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    Click(buttons->button(QDialogButtonBox::Ok));
}

// A magazine window answered: the line clicked (and "Insert as loop"
// ticked for a sound), then Insert.
void PickInMagazine(QWidget *w, const QString &name, bool loop = false)
{
    auto *form = static_cast<TMagazineForm *>(w);
    ClickLine(form->ObjectListBox, name);
    if (auto *sounds = qobject_cast<TSoundMagazineForm *>(w); sounds && loop)
        Click(sounds->InsertAsLoopBox);
    Click(form->InsertButton);
}

QJsonObject CliJson(const QString &home, const QString &card)
{
    const TCliRun run = RunCli(home, {QStringLiteral("info"), card, QStringLiteral("--json")});
    if (run.Exit != 0)
        qWarning("%s", run.Err.constData());
    return QJsonDocument::fromJson(run.Out).object();
}

// The card with two image items of one picture (the first selected), a
// second scene, and the three magazines holding a picture "Star", an
// animation "walk" of two frames and a sound "boing".
struct TEventWindows
{
    TDocumentFixture F;
    QTemporaryDir Media;
    TImageMagazineForm Images;
    TAnimMagazineForm Animations;
    TSoundMagazineForm Sounds;
    TTextForm Texts;
    TEditorEventDialogs Dialogs{*F.Doc, Choosers()};
    TItemBase *Item = nullptr;
    TItemBase *Other = nullptr;
    TEventWindows()
    {
        WriteKeyedPicture(QStringLiteral("Block"), 20, 20, QRect(0, 0, 20, 20));
        Item = F.AddImage(QStringLiteral("Block"), 100, 50);
        Other = F.AddImage(QStringLiteral("Block"), 200, 80);
        F.Card().AddScene();
        F.Card().SetScene(F.Card().SceneAt(0));
        F.Select(Item);
        F.Seek();
        F.Doc->Events().Dialogs = &Dialogs;

        QImage star(12, 12, QImage::Format_RGB32);
        star.fill(Qt::blue);
        star.save(Media.filePath(QStringLiteral("Star.png")));
        for (int i = 1; i <= 2; ++i) {
            QImage frame(10, 10, QImage::Format_RGB32);
            frame.fill(i == 1 ? Qt::red : Qt::yellow);
            frame.save(Media.filePath(QStringLiteral("walk%1.bmp").arg(i)));
        }
        const QString wav = WriteTestFile(Media.path(), QStringLiteral("boing.wav"),
                                          PcmWav(1, 11025, 8, std::vector<int>(200, 128)));
        Images.ImportFiles({Media.filePath(QStringLiteral("Star.png"))});
        Animations.ImportFiles({Media.filePath(QStringLiteral("walk1.bmp"))});
        Sounds.ImportFiles({wav});
    }
    ~TEventWindows() { F.Doc->Events().Dialogs = nullptr; }
    TEventChoosers Choosers()
    {
        TEventChoosers choosers = MagazineChoosers(Images, Animations, Sounds);
        choosers.ChooseText = TextChooser(Texts);
        return choosers;
    }
    TTimeActions *Event(int i = 0) const { return Item->FTimedEvents.At<TTimeActions>(i); }
    QStringList Descriptions(const TBaseObjectCont &actions) const
    {
        QStringList lines;
        for (TBaseObject *action : actions.List)
            lines << static_cast<TActionBase *>(action)->UserDesc();
        return lines;
    }
    // An animation item in the scene.
    TItemBase *AddWalker() { return InsertAnimItem(*F.Doc, QStringLiteral("walk"), 2); }
};

} // namespace

class TestEditorEvents : public QObject
{
    Q_OBJECT
private slots:
    void newTimedAction_data();
    void newTimedAction();
    void cancelLeavesTheCardAsItWas_data();
    void cancelLeavesTheCardAsItWas();
    void dimmedChoices();
    void urlIsStoredExactlyAsTyped();
    void urlDialogTurnsABlankFrameIntoSelf();
    void editEventsDeletesOrdersAndCancelUndoes();
    void editEventsAddsAndEdits();
    void editingAnAddedTextReopensTheTextWindow();
    void cursorIsChosenInTheUserEventEditor();
    void cursorPickerPages();
    void occurrencePointMovesTheEvent();
    void sceneListDeletesAnItemWithWhatNamesIt();
};

void TestEditorEvents::newTimedAction_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("setup");    // "anim": an animation item; "sound": a sound in use; "bkd": a background;
                                           // "text": the event's item is a text
    QTest::addColumn<QString>("expected"); // the action's description
    QTest::addColumn<int>("scenes");       // scenes of the card afterwards
    QTest::newRow("Add Text") << "AddText" << "" << "Add: Text : Hello" << 2;
    QTest::newRow("Add Image") << "AddImage" << "" << "Add: Image : Star" << 2;
    QTest::newRow("Add Animation") << "AddAnimation" << "" << "Add: Animation : walk" << 2;
    QTest::newRow("Replace Image") << "Replace" << "" << "Replace with: Star" << 2;
    QTest::newRow("Replace Text") << "Replace" << "text" << "Replace with: Hello" << 2;
    QTest::newRow("Show Item(s)") << "Show" << "" << "Show: 2 - Block" << 2;
    QTest::newRow("Hide Item(s)") << "Hide" << "" << "Hide: 2 - Block" << 2;
    QTest::newRow("Hide the background") << "Hide:background" << "bkd" << "Hide Background" << 2;
    QTest::newRow("Freeze Animation") << "Freeze" << "anim" << "Freeze Animation: walk" << 2;
    QTest::newRow("Resume Animation") << "Resume" << "anim" << "Resume Animation: walk" << 2;
    QTest::newRow("Play Sound, looping") << "PlaySound" << "" << "Play Sound: boing.wav" << 2;
    QTest::newRow("Stop Sound") << "StopSound" << "sound" << "Stop Sound: boing.wav" << 2;
    QTest::newRow("Go to Scene, existing") << "GotoScene" << "" << "Goto: Scene 2" << 2;
    QTest::newRow("Go to Scene, new blank") << "GotoScene:new" << "" << "Goto: Scene 3" << 3;
    QTest::newRow("Go to Scene, new duplicate") << "GotoScene:duplicate" << "" << "Goto: Scene 3" << 3;
    QTest::newRow("Go to Web Site") << "GotoURL" << "" << "Goto URL: http://www.example.org/?a=1&b=\"2\"<x>" << 2;
    QTest::newRow("Background Color") << "Color" << "" << "Change bkd. Color to:" << 2;
}

void TestEditorEvents::newTimedAction()
{
    QFETCH(QString, button);
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QFETCH(int, scenes);
    TEventWindows t;
    TItemBase *walker = nullptr;
    if (setup == u"anim") {
        walker = t.AddWalker();
        t.F.Select(t.Item);
    } else if (setup == u"sound") {
        // A sound some action plays already, given to the other item.
        auto *event = AddTimedEvent(t.Other, 3);
        AddPlaySoundAction(*t.Other, event->FActions, false, QStringLiteral("boing"), false);
    } else if (setup == u"bkd") {
        QVERIFY(SetBackgroundPicture(*t.F.Doc, QStringLiteral("Block")));
        t.F.Select(t.Item);
    } else if (setup == u"text") {
        TTextChoice choice = NewTextChoice();
        choice.Lines = QStringList{QStringLiteral("Old")};
        t.Item = InsertTextItem(*t.F.Doc, choice);
        QVERIFY(t.Item);
        t.F.Select(t.Item);
    }
    const int itemsBefore = int(t.F.Scene()->Items.Count());
    const QString kind = button.section(QLatin1Char(':'), 0, 0);
    const QString option = button.section(QLatin1Char(':'), 1);
    TModalScript script;
    script.Then(QStringLiteral("New Timed Event"), [&](QWidget *w) {
        auto *form = static_cast<TNewActionForm *>(w);
        QCOMPARE(form->TitleLabel->text(), TimedEventPrompt);
        QVERIFY(form->Button(kind)->isEnabled());
        ClickLater(form->Button(kind));
    });
    if (kind == u"AddText" || setup == u"text") {
        // A new text: the window opens empty, with OK dimmed until written.
        script.Then(QStringLiteral("Text Window"), [](QWidget *w) {
            auto *form = static_cast<TTextForm *>(w);
            QCOMPARE(form->MemoText->toPlainText(), QString());
            QVERIFY(form->OkButton->Dimmed());
            QTest::keyClicks(form->MemoText, QStringLiteral("Hello"));
            ClickOk(w);
        });
    } else if (kind == u"AddImage" || kind == u"Replace") {
        script.Then(QStringLiteral("Image Magazine"), [](QWidget *w) { PickInMagazine(w, QStringLiteral("Star")); });
    } else if (kind == u"AddAnimation") {
        script.Then(QStringLiteral("Animation Magazine"), [](QWidget *w) { PickInMagazine(w, QStringLiteral("walk")); });
    } else if (kind == u"Show" || kind == u"Hide") {
        script.Then(kind + QStringLiteral(" Item(s)"), [&](QWidget *w) {
            QStringList entries{QStringLiteral("Image: Block"), QStringLiteral("Image: 2 - Block")};
            if (option == u"background")
                entries.prepend(QStringLiteral("Background tile"));
            QCOMPARE(Lines(ListOf(w)), entries);
            ClickLine(ListOf(w), option == u"background" ? entries.first() : QStringLiteral("Image: 2 - Block"));
            // One entry chosen: its picture stands beside the list.
            QVERIFY(static_cast<TListForm *>(w)->Preview->isVisible());
            ClickOk(w);
        });
    } else if (kind == u"Freeze" || kind == u"Resume") {
        script.Then(kind + QStringLiteral(" animation"), [&](QWidget *w) {
            QCOMPARE(Lines(ListOf(w)), QStringList{QStringLiteral("walk")});
            ClickLine(ListOf(w), QStringLiteral("walk"));
            ClickOk(w);
        });
    } else if (kind == u"PlaySound") {
        script.Then(QStringLiteral("Sound Magazine"), [](QWidget *w) { PickInMagazine(w, QStringLiteral("boing"), true); });
    } else if (kind == u"StopSound") {
        script.Then(QStringLiteral("Stop sound(s)"), [&](QWidget *w) {
            QCOMPARE(Lines(ListOf(w)), QStringList{QStringLiteral("boing.wav")});
            ClickLine(ListOf(w), QStringLiteral("boing.wav"));
            ClickOk(w);
        });
    } else if (kind == u"GotoScene") {
        script.Then(QStringLiteral("Goto Scene"), [&](QWidget *w) {
            auto *form = static_cast<TListForm *>(w);
            QCOMPARE(Lines(ListOf(w)), (QStringList{QStringLiteral("Scene 1"), QStringLiteral("Scene 2")}));
            // "New Blank Scene" is chosen when the window opens.
            QVERIFY(form->SceneRadios[TListForm::scNewBlank]->isChecked());
            QVERIFY(!form->OkButton->Dimmed());
            if (option.isEmpty()) {
                ClickLine(ListOf(w), QStringLiteral("Scene 2"));
                QVERIFY(form->SceneRadios[TListForm::scExisting]->isChecked());
            } else if (option == u"duplicate") {
                Click(form->SceneRadios[TListForm::scNewDuplicate]);
            }
            ClickOk(w);
        });
    } else if (kind == u"GotoURL") {
        script.Then(QStringLiteral("Go To Web Site"), [&](QWidget *w) {
            auto *form = static_cast<TURLForm *>(w);
            QCOMPARE(form->UrlEdit->text(), QStringLiteral("http://www."));
            QCOMPARE(form->FrameEdit->text(), QStringLiteral("_self"));
            form->UrlEdit->selectAll();
            QTest::keyClicks(form->UrlEdit, expected.mid(QStringLiteral("Goto URL: ").size()));
            QTest::keyClick(form->UrlEdit, Qt::Key_Return);
        });
    } else if (kind == u"Color") {
        script.Then(ColorDialogTitle(), [](QWidget *w) { AnswerColorDialog(w, QColor(0x12, 0x34, 0x56)); });
    }
    t.F.Doc->Playback().SeekTo(7);
    QVERIFY(!t.F.Doc->Events().NewTimedEvent());
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(t.Item->FTimedEvents.Count(), 1);
    QCOMPARE(t.Event()->FTime, 7 * 65536);
    QCOMPARE(t.Descriptions(t.Event()->FActions), QStringList{expected});
    QCOMPARE(t.F.Card().SceneCount(), qsizetype(scenes));
    QCOMPARE(t.F.Card().CurrentScene, t.F.Card().SceneAt(0));
    QCOMPARE(t.F.LastUndoCode(), 42);

    // What the action names.
    TBaseObject *made = t.Event()->FActions.List[0];
    if (kind == u"AddText" || kind == u"AddImage" || kind == u"AddAnimation" || kind == u"Replace") {
        auto *add = static_cast<TActionAddItem *>(made);
        QVERIFY(add->FItem);
        // Of the kind asked for: text for text, a picture otherwise.
        QCOMPARE(dynamic_cast<TItemText *>(add->FItem->FGfx) != nullptr, kind == u"AddText" || setup == u"text");
        if (auto *text = dynamic_cast<TItemText *>(add->FItem->FGfx))
            QCOMPARE(text->FLines, QStringList{QStringLiteral("Hello")});
        QCOMPARE(add->FItem->FAddedBy, add);
        QVERIFY(!add->FItem->FAddedByUserEvent);
        QCOMPARE(t.F.Scene()->Items.Count(), itemsBefore + 1);
        QCOMPARE(t.F.Scene()->Items.List.last(), add->FItem);
        if (kind == u"Replace")
            QCOMPARE(add->FItem->FPathPoints.first(), PackPoint(t.Item->FPosX, t.Item->FPosY));
    } else {
        QCOMPARE(t.F.Scene()->Items.Count(), itemsBefore);
    }
    if (kind == u"Show" || kind == u"Hide")
        QCOMPARE(static_cast<TActionShowHideItem *>(made)->FItem, option == u"background" ? nullptr : t.Other);
    if (kind == u"Freeze" || kind == u"Resume") {
        QCOMPARE(static_cast<TActionShowHideItem *>(made)->FItem, walker);
        QCOMPARE(walker->FReferringActions.Count(), 1);
    }
    if (kind == u"PlaySound") {
        auto *sound = static_cast<TActionPlaySound *>(made);
        QCOMPARE(sound->FSoundFile, QStringLiteral("boing.wav"));
        QVERIFY(sound->FLoop);
        QVERIFY(UsedSounds().contains(QStringLiteral("boing.wav")));
    }
    if (kind == u"GotoScene")
        QCOMPARE(static_cast<TActionGotoScene *>(made)->FScene, t.F.Card().SceneAt(scenes == 3 ? 2 : 1));
    if (kind == u"GotoURL")
        QCOMPARE(static_cast<TActionGotoURL *>(made)->FFrame, QStringLiteral("_self"));
    if (kind == u"Color")
        QCOMPARE(static_cast<TActionChangeColor *>(made)->FColor, TColor(0x563412));

    // Saved and read back by the command line.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.orv"));
    QVERIFY(t.F.Doc->SaveAs(path));
    const QJsonObject info = CliJson(dir.path(), path);
    const QJsonArray sceneList = info[QStringLiteral("scenes")].toArray();
    QCOMPARE(sceneList.size(), scenes);
    const QJsonArray items = sceneList[0].toObject()[QStringLiteral("items")].toArray();
    QVERIFY(!items.isEmpty());
    const QJsonArray timed = items[int(t.F.Scene()->Items.IndexOf(t.Item))].toObject()[QStringLiteral("timedEvents")].toArray();
    QCOMPARE(timed.size(), 1);
    QCOMPARE(timed[0].toObject()[QStringLiteral("time")].toDouble(), 7.0);
    QCOMPARE(timed[0].toObject()[QStringLiteral("actions")].toArray(), QJsonArray{expected});
    // The values the description leaves out are in the card file.
    if (kind != u"PlaySound" && kind != u"Color")
        return;
    const TCliRun card = RunCli(dir.path(), {QStringLiteral("card"), path});
    QCOMPARE(card.Exit, 0);
    const QStringList lines = QString::fromUtf8(card.Out).split(QLatin1Char('\n'));
    const auto after = [&](const QString &className, int offset) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed() == className && i + offset < lines.size())
                return lines[i + offset].trimmed();
        return QString();
    };
    if (kind == u"PlaySound")
        QCOMPARE(after(QStringLiteral("TActionPlaySound"), 3), QStringLiteral("1"));
    else
        QCOMPARE(after(QStringLiteral("TActionChangeColor"), 2), QString::number(0x563412));
}

void TestEditorEvents::cancelLeavesTheCardAsItWas_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("the new-action window") << "" << "";
    QTest::newRow("the list window") << "Show" << "Show Item(s)";
    QTest::newRow("the scene choice") << "GotoScene" << "Goto Scene";
    QTest::newRow("the web-address window") << "GotoURL" << "Go To Web Site";
    QTest::newRow("the image magazine") << "AddImage" << "Image Magazine";
    QTest::newRow("the sound magazine") << "PlaySound" << "Sound Magazine";
    QTest::newRow("the colour dialog") << "Color" << ColorDialogTitle();
}

void TestEditorEvents::cancelLeavesTheCardAsItWas()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    TEventWindows t;
    const QStringList before = CardLines(t.F.Card());
    const qsizetype undoSteps = t.F.History().UndoList.Count();
    TModalScript script;
    script.Then(QStringLiteral("New User Event"), [&](QWidget *w) {
        auto *form = static_cast<TNewActionForm *>(w);
        QCOMPARE(form->TitleLabel->text(), UserEventPrompt);
        if (button.isEmpty())
            QTest::keyClick(w, Qt::Key_Escape);
        else
            ClickLater(form->Button(button));
    });
    if (!window.isEmpty())
        script.Then(window, [](QWidget *w) {
            // Something chosen, then Cancel.
            if (QListWidget *list = ListOf(w); list && list->count() > 0)
                ClickLine(list, list->item(0)->text());
            if (auto *magazine = qobject_cast<TMagazineForm *>(w)) {
                ClickLine(magazine->ObjectListBox, magazine->ObjectListBox->item(0)->text());
                Click(magazine->CloseButton);
            } else if (auto *colors = qobject_cast<QColorDialog *>(w)) {
                colors->setCurrentColor(Qt::red);
                Click(colors->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));
            } else {
                Click(static_cast<TStdOrvitForm *>(w)->CancelButton);
            }
        });
    // The popup "Add User Event" asks for its undo step; a cancelled choice
    // takes it back, as the menu entry does.
    t.F.Doc->Events().AddUserEvent();
    QCOMPARE(script.Left(), QStringList{});
    QVERIFY(UserEvents(t.Item).IsEmpty());
    QCOMPARE(t.F.Card().SceneCount(), 2);
    QCOMPARE(t.F.Scene()->Items.Count(), 2);
    QCOMPARE(CardLines(t.F.Card()), before);
    QCOMPARE(t.F.History().UndoList.Count(), undoSteps);
}

void TestEditorEvents::dimmedChoices()
{
    // No animation in the scene, no sound played anywhere: those choices
    // are dimmed; the list window's OK waits for a choice.
    TEventWindows t;
    TModalScript script;
    script.Then(QStringLiteral("New User Event"), [&](QWidget *w) {
        auto *form = static_cast<TNewActionForm *>(w);
        QVERIFY(!form->Button(QStringLiteral("Freeze"))->isEnabled());
        QVERIFY(!form->Button(QStringLiteral("Resume"))->isEnabled());
        QVERIFY(!form->Button(QStringLiteral("StopSound"))->isEnabled());
        QVERIFY(form->Button(QStringLiteral("Hide"))->isEnabled());
        QCOMPARE(form->Button(QStringLiteral("Replace"))->text(), QStringLiteral("Replace Image"));
        ClickLater(form->Button(QStringLiteral("Hide")));
    });
    script.Then(QStringLiteral("Hide Item(s)"), [&](QWidget *w) {
        auto *form = static_cast<TListForm *>(w);
        QVERIFY(form->OkButton->Dimmed());
        ClickLine(ListOf(w), QStringLiteral("Image: Block"));
        QVERIFY(!form->OkButton->Dimmed());
        ClickLine(ListOf(w), QStringLiteral("Image: 2 - Block")); // several at once
        QVERIFY(!form->Preview->isVisible());
        ClickOk(w);
    });
    t.F.Doc->Events().AddUserEvent();
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(t.Descriptions(UserEvents(t.Item)),
             (QStringList{QStringLiteral("Hide: Block"), QStringLiteral("Hide: 2 - Block")}));
    QCOMPARE(t.Item->FReferringActions.Count(), 1);
    QCOMPARE(t.Other->FReferringActions.Count(), 1);
    QCOMPARE(t.F.LastUndoCode(), 40);

    // With an animation and a sound in use they are offered.
    t.AddWalker();
    t.F.Select(t.Item);
    AddPlaySoundAction(*t.Item, UserEvents(t.Item), true, QStringLiteral("boing"), false);
    TModalScript again;
    again.Then(QStringLiteral("New User Event"), [&](QWidget *w) {
        auto *form = static_cast<TNewActionForm *>(w);
        QVERIFY(form->Button(QStringLiteral("Freeze"))->isEnabled());
        QVERIFY(form->Button(QStringLiteral("StopSound"))->isEnabled());
        Click(form->CancelButton);
    });
    t.F.Doc->Events().AddUserEvent();
    QCOMPARE(again.Left(), QStringList{});
}

void TestEditorEvents::urlIsStoredExactlyAsTyped()
{
    // Blanks, quotes, markup and a script address: kept as typed, in the
    // document and through saving.
    const QString typed = QStringLiteral("  javascript:alert('x')</script>\"&amp; ");
    TEventWindows t;
    TModalScript script;
    script.Then(QStringLiteral("New User Event"), [&](QWidget *w) {
        ClickLater(static_cast<TNewActionForm *>(w)->Button(QStringLiteral("GotoURL")));
    });
    script.Then(QStringLiteral("Go To Web Site"), [&](QWidget *w) {
        auto *form = static_cast<TURLForm *>(w);
        form->UrlEdit->clear();
        QTest::keyClicks(form->UrlEdit, typed);
        form->FrameEdit->clear();
        QTest::keyClicks(form->FrameEdit, QStringLiteral(" top "));
        Click(form->RelativeBox);
        ClickOk(w);
    });
    t.F.Doc->Events().AddUserEvent();
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(UserEvents(t.Item).Count(), 1);
    auto *url = static_cast<TActionGotoURL *>(UserEvents(t.Item).List[0]);
    QCOMPARE(url->FURL, typed);
    QCOMPARE(url->FFrame, QStringLiteral(" top "));
    QVERIFY(url->FRelative);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("url.orv"));
    QVERIFY(t.F.Doc->SaveAs(path));
    const QJsonArray items = CliJson(dir.path(), path)[QStringLiteral("scenes")].toArray()[0].toObject()[QStringLiteral("items")].toArray();
    QCOMPARE(items[0].toObject()[QStringLiteral("userEvents")].toArray(), QJsonArray{QStringLiteral("Goto URL: ") + typed});
}

void TestEditorEvents::urlDialogTurnsABlankFrameIntoSelf()
{
    TURLForm form;
    QTimer::singleShot(0, &form, [&] {
        Click(form.FrameEdit);
        form.FrameEdit->clear();
        QTest::keyClicks(form.FrameEdit, QStringLiteral("   "));
        QTest::keyClick(form.FrameEdit, Qt::Key_Return);
    });
    QString url = QStringLiteral("http://www.");
    QString frame;
    bool relative = false;
    QVERIFY(form.Run(url, frame, relative));
    QCOMPARE(url, QStringLiteral("http://www."));
    QCOMPARE(frame, QStringLiteral("_self"));
    QVERIFY(!relative);

    QTimer::singleShot(0, &form, [&] { QTest::keyClick(form.UrlEdit, Qt::Key_Escape); });
    QString untouched = QStringLiteral("kept");
    QVERIFY(!form.Run(untouched, frame, relative));
    QCOMPARE(untouched, QStringLiteral("kept"));
}

void TestEditorEvents::editEventsDeletesOrdersAndCancelUndoes()
{
    TEventWindows t;
    auto *event = AddTimedEvent(t.Item, 4);
    AddShowHideActions(*t.Item, event->FActions, false, true, {t.Other});
    AddChangeColorAction(*t.Item, event->FActions, false, 5);
    AddGotoUrlAction(*t.Item, event->FActions, false, QStringLiteral("http://a"), QString(), false);
    t.Item->LayoutMarkers();
    const QStringList before = CardLines(t.F.Card());
    t.F.Doc->Playback().SeekTo(4);

    // Cancel after deleting one and moving one: all as it was.
    TModalScript script;
    script.Then(QStringLiteral("Edit Timed Events"), [&](QWidget *w) {
        auto *form = static_cast<TEditEventsForm *>(w);
        QCOMPARE(form->TitleLabel->text(), QStringLiteral("Select timed event point:"));
        QCOMPARE(Lines(form->List), (QStringList{"Show: 2 - Block", "Change bkd. Color to:", "Goto URL: http://a"}));
        QVERIFY(form->PointPanel->isVisible());
        QCOMPARE(form->OccurrenceLabel->text(), QStringLiteral("4"));
        Click(form->DeleteButton);
        QCOMPARE(form->List->count(), 2);
        Click(form->DownButton);
        QCOMPARE(Lines(form->List), (QStringList{"Goto URL: http://a", "Change bkd. Color to:"}));
        Click(form->CancelButton);
    });
    QVERIFY(t.F.Doc->Events().EditTimedEvents());
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(CardLines(t.F.Card()), before);
    // Undone: the card holds new objects now.
    TItemBase *item = t.F.Card().SelectedItem;
    QVERIFY(item);
    TItemBase *other = t.F.Scene()->Items.At<TItemBase>(1);
    QCOMPARE(other->FReferringActions.Count(), 1);

    // OK keeps the deletion and the new order.
    TModalScript again;
    again.Then(QStringLiteral("Edit Timed Events"), [&](QWidget *w) {
        auto *form = static_cast<TEditEventsForm *>(w);
        Click(form->DeleteButton);
        Click(form->DownButton);
        ClickOk(w);
    });
    QVERIFY(!t.F.Doc->Events().EditTimedEvents());
    QCOMPARE(again.Left(), QStringList{});
    QCOMPARE(t.Descriptions(item->FTimedEvents.At<TTimeActions>(0)->FActions),
             (QStringList{"Goto URL: http://a", "Change bkd. Color to:"}));
    QCOMPARE(other->FReferringActions.Count(), 0);

    // Every action deleted, then OK: the event point goes with them.
    TModalScript emptied;
    emptied.Then(QStringLiteral("Edit Timed Events"), [&](QWidget *w) {
        auto *form = static_cast<TEditEventsForm *>(w);
        form->List->selectAll();
        Click(form->DeleteButton);
        QCOMPARE(form->List->count(), 0);
        ClickOk(w);
    });
    QVERIFY(!t.F.Doc->Events().EditTimedEvents());
    QCOMPARE(emptied.Left(), QStringList{});
    QVERIFY(item->FTimedEvents.IsEmpty());
    QCOMPARE(t.F.Card().CurrentEvent, nullptr);
}

void TestEditorEvents::editEventsAddsAndEdits()
{
    // Two actions added through Add and the address of a third edited,
    // then Cancel: the user events are as before the window opened.
    TEventWindows t;
    AddGotoUrlAction(*t.Item, UserEvents(t.Item), true, QStringLiteral("http://a"), QStringLiteral("top"), false);
    const QStringList before = CardLines(t.F.Card());
    const auto addTwoAndEdit = [&](TModalScript &script, bool ok) {
        script.Then(QStringLiteral("Edit User Events"), [&, ok](QWidget *w) {
            auto *form = static_cast<TEditEventsForm *>(w);
            QVERIFY(!form->PointPanel->isVisible());
            QCOMPARE(form->AddButton->text(), QStringLiteral("Add User Event"));
            QVERIFY(form->EditButton->isEnabled());
            ClickLater(form->EditButton);
        });
        script.Then(QStringLiteral("Go To Web Site"), [](QWidget *w) {
            auto *form = static_cast<TURLForm *>(w);
            QCOMPARE(form->UrlEdit->text(), QStringLiteral("http://a"));
            QCOMPARE(form->FrameEdit->text(), QStringLiteral("top"));
            form->UrlEdit->setText(QStringLiteral("http://b"));
            ClickOk(w);
        });
        for (int i = 0; i < 2; ++i) {
            script.Then(QStringLiteral("Edit User Events"), [](QWidget *w) {
                ClickLater(static_cast<TEditEventsForm *>(w)->AddButton);
            });
            script.Then(QStringLiteral("New User Event"), [](QWidget *w) {
                ClickLater(static_cast<TNewActionForm *>(w)->Button(QStringLiteral("PlaySound")));
            });
            script.Then(QStringLiteral("Sound Magazine"), [](QWidget *w) { PickInMagazine(w, QStringLiteral("boing")); });
        }
        script.Then(QStringLiteral("Edit User Events"), [ok](QWidget *w) {
            auto *form = static_cast<TEditEventsForm *>(w);
            QCOMPARE(Lines(form->List), (QStringList{"Goto URL: http://b", "Play Sound: boing.wav", "Play Sound: boing.wav"}));
            // The sound added last is selected: its loop box is offered.
            QVERIFY(form->LoopBox->isVisible());
            QVERIFY(!form->LoopBox->isChecked());
            Click(form->LoopBox);
            Click(ok ? form->OkButton : form->CancelButton);
        });
    };
    TModalScript cancelled;
    addTwoAndEdit(cancelled, false);
    QVERIFY(t.F.Doc->Events().EditUserEvents());
    QCOMPARE(cancelled.Left(), QStringList{});
    QCOMPARE(CardLines(t.F.Card()), before);
    QVERIFY(!UsedSounds().contains(QStringLiteral("boing.wav")));

    TModalScript kept;
    addTwoAndEdit(kept, true);
    QVERIFY(!t.F.Doc->Events().EditUserEvents());
    QCOMPARE(kept.Left(), QStringList{});
    TItemBase *item = t.F.Card().SelectedItem;
    QCOMPARE(t.Descriptions(UserEvents(item)), (QStringList{"Goto URL: http://b", "Play Sound: boing.wav", "Play Sound: boing.wav"}));
    QVERIFY(!static_cast<TActionPlaySound *>(UserEvents(item).List[1])->FLoop);
    QVERIFY(static_cast<TActionPlaySound *>(UserEvents(item).List[2])->FLoop);
    QCOMPARE(static_cast<TActionGotoURL *>(UserEvents(item).List[0])->FFrame, QStringLiteral("top"));
}

void TestEditorEvents::editingAnAddedTextReopensTheTextWindow()
{
    TEventWindows t;
    TTextChoice choice = NewTextChoice();
    choice.Lines = QStringList{QStringLiteral("Hello")};
    AddTextAction(*t.Item, UserEvents(t.Item), true, choice);
    TModalScript script;
    script.Then(QStringLiteral("Edit User Events"), [](QWidget *w) {
        auto *form = static_cast<TEditEventsForm *>(w);
        QCOMPARE(Lines(form->List), QStringList{"Add: Text : Hello"});
        QVERIFY(form->EditButton->isEnabled());
        ClickLater(form->EditButton);
    });
    script.Then(QStringLiteral("Text Window"), [](QWidget *w) {
        auto *form = static_cast<TTextForm *>(w);
        QCOMPARE(form->MemoText->toPlainText(), QStringLiteral("Hello"));
        form->MemoText->selectAll();
        QTest::keyClicks(form->MemoText, QStringLiteral("Bye"));
        ClickOk(w);
    });
    script.Then(QStringLiteral("Edit User Events"), [](QWidget *w) {
        auto *form = static_cast<TEditEventsForm *>(w);
        QCOMPARE(Lines(form->List), QStringList{"Add: Text : Bye"});
        ClickOk(w);
    });
    QVERIFY(!t.F.Doc->Events().EditUserEvents());
    QCOMPARE(script.Left(), QStringList{});
    auto *add = UserEvents(t.F.Card().SelectedItem).At<TActionAddItem>(0);
    QCOMPARE(static_cast<TItemText *>(add->FItem->FGfx)->FLines, QStringList{QStringLiteral("Bye")});
}

void TestEditorEvents::cursorIsChosenInTheUserEventEditor()
{
    // The cursor button of the user-event editor opens the picker on the
    // item's cursor; the cursor clicked becomes the item's, Cancel in the
    // editor takes it back, and a saved card keeps it.
    TEventWindows t;
    AddGotoUrlAction(*t.Item, UserEvents(t.Item), true, QStringLiteral("http://a"), QString(), false);
    const QStringList cursors = ItemCursors();
    QVERIFY(cursors.size() >= 4);
    const auto choose = [&](TModalScript &script, bool ok) {
        script.Then(QStringLiteral("Edit User Events"), [](QWidget *w) {
            auto *form = static_cast<TEditEventsForm *>(w);
            QVERIFY(form->CursorButton->isVisible());
            ClickLater(form->CursorButton);
        });
        script.Then(QStringLiteral("Cursors"), [&](QWidget *w) {
            auto *form = static_cast<TCursorsForm *>(w);
            QCOMPARE(form->TitleLabel->text(), QStringLiteral("Select a cursor"));
            QCOMPARE(form->Names, cursors);
            QCOMPARE(form->Selected, 0); // the item's own, the default
            QVERIFY(!form->PageBack->isEnabled());
            QVERIFY(!form->PageForward->isEnabled());
            QTest::mouseClick(form->Grid, Qt::LeftButton, Qt::NoModifier, form->CellRect(3).center());
            QCOMPARE(form->Selected, 3);
            ClickOk(w);
        });
        script.Then(QStringLiteral("Edit User Events"), [&, ok](QWidget *w) {
            QCOMPARE(t.F.Card().SelectedItem->FGfx->FCursorName, cursors[3]);
            Click(ok ? static_cast<TStdOrvitForm *>(w)->OkButton : static_cast<TStdOrvitForm *>(w)->CancelButton);
        });
    };
    TModalScript cancelled;
    choose(cancelled, false);
    QVERIFY(t.F.Doc->Events().EditUserEvents());
    QCOMPARE(cancelled.Left(), QStringList{});
    QCOMPARE(t.F.Card().SelectedItem->FGfx->FCursorName, DefaultCursorName);

    TModalScript kept;
    choose(kept, true);
    QVERIFY(!t.F.Doc->Events().EditUserEvents());
    QCOMPARE(kept.Left(), QStringList{});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cursor.orv"));
    QVERIFY(t.F.Doc->SaveAs(path));
    QVERIFY(t.F.Doc->OpenProject(path, true));
    QCOMPARE(t.F.Scene()->ItemAt(0)->FGfx->FCursorName, cursors[3]);

    // Timed events have no cursor.
    AddChangeColorAction(*t.F.Scene()->ItemAt(0), AddTimedEvent(t.F.Scene()->ItemAt(0), 0)->FActions, false, 1);
    t.F.Select(t.F.Scene()->ItemAt(0));
    TModalScript timed;
    timed.Then(QStringLiteral("Edit Timed Events"), [](QWidget *w) {
        QVERIFY(!static_cast<TEditEventsForm *>(w)->CursorButton->isVisible());
        ClickOk(w);
    });
    QVERIFY(!t.F.Doc->Events().EditTimedEvents());
    QCOMPARE(timed.Left(), QStringList{});
}

void TestEditorEvents::cursorPickerPages()
{
    // Twenty-seven cursors: two pages of the 5 x 5 grid; the picker opens on
    // the page of the current cursor and gives the one clicked.
    TEventWindows t;
    QTemporaryDir dir;
    TFixtureEntries entries;
    QStringList listLines;
    for (int i = 26; i >= 0; --i) { // the archive's order is not the picker's
        const QString name = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        entries.append({name + QStringLiteral(".bmp"), BmpBytes(32, 32, QColor(i * 9, 0, 0))});
        listLines << name + QStringLiteral("\t") + QString::number(i);
    }
    WriteArchive(dir.path(), QStringLiteral("cursors"), entries);
    const auto savedCursors = DataLists().Cursors;
    LoadCursorArchiveIndex(dir.filePath(QStringLiteral("cursors.rif")));
    DataLists().Cursors = ParseCursorList(listLines);
    TCursorsForm form;
    QString chosen;
    QTimer::singleShot(0, &form, [&] {
        QCOMPARE(form.Names.size(), 27);
        QCOMPARE(form.Names.first(), QStringLiteral("deflib/cursors/00"));
        QCOMPARE(form.Selected, 26);
        QCOMPARE(form.FirstShown, 25);
        QVERIFY(form.PageBack->isEnabled());
        QVERIFY(!form.PageForward->isEnabled());
        Click(form.PageBack);
        QCOMPARE(form.FirstShown, 0);
        QTest::mouseClick(form.Grid, Qt::LeftButton, Qt::NoModifier, form.CellRect(7).center());
        Click(form.PageForward);
        QCOMPARE(form.Selected, 7);
        ClickOk(&form);
    });
    const bool ok = form.Run(QStringLiteral("deflib/cursors/26"), chosen);
    DataLists().Cursors = savedCursors;
    LoadCursorArchiveIndex(Settings().DataDir + QStringLiteral("cursors.rif"));
    QVERIFY(ok);
    QCOMPARE(chosen, QStringLiteral("deflib/cursors/07"));
}

void TestEditorEvents::occurrencePointMovesTheEvent()
{
    // The later arrow held for a moment moves the selected point onto
    // another one: the merge question, answered No, keeps them apart.
    TEventWindows t;
    AddShowHideActions(*t.Item, AddTimedEvent(t.Item, 2)->FActions, false, true, {t.Other});
    AddShowHideActions(*t.Item, AddTimedEvent(t.Item, 3)->FActions, false, false, {t.Other});
    t.Item->LayoutMarkers();
    t.F.Doc->Playback().SeekTo(2);
    TScriptedQuestions questions;
    questions.Answers = {false};
    t.Dialogs.EditEventsForm->Questions = &questions;
    TModalScript script;
    script.Then(QStringLiteral("Edit Timed Events"), [&](QWidget *w) {
        auto *form = static_cast<TEditEventsForm *>(w);
        QCOMPARE(form->Points->Count, 2);
        QCOMPARE(form->Points->Selected, 0);
        QCOMPARE(Lines(form->List), QStringList{"Show: 2 - Block"});
        // The second box shows the other point's actions.
        QTest::mouseClick(form->Points, Qt::LeftButton, Qt::NoModifier, form->Points->BoxRect(1).center());
        QCOMPARE(form->Points->Selected, 1);
        QCOMPARE(Lines(form->List), QStringList{"Hide: 2 - Block"});
        QCOMPARE(t.F.Card().CurrentFrame, 3);
        QTest::mouseClick(form->Points, Qt::LeftButton, Qt::NoModifier, form->Points->BoxRect(0).center());
        // One step later: onto the other point; No keeps it one further on.
        QTest::mousePress(form->LaterButton, Qt::LeftButton, Qt::NoModifier, form->LaterButton->rect().center());
        QTest::mouseRelease(form->LaterButton, Qt::LeftButton, Qt::NoModifier, form->LaterButton->rect().center());
        QCOMPARE(form->OccurrenceLabel->text(), QStringLiteral("4"));
        ClickOk(w);
    });
    QVERIFY(!t.F.Doc->Events().EditTimedEvents());
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(questions.Asked, QStringList{MergeEventsQuestion});
    QCOMPARE(t.Item->FTimedEvents.Count(), 2);
    QCOMPARE(t.Event(0)->FTime, 3 * 65536);
    QCOMPARE(t.Event(1)->FTime, 4 * 65536);
    QCOMPARE(t.Descriptions(t.Event(1)->FActions), QStringList{"Show: 2 - Block"});
    QVERIFY(!t.F.Doc->Editing().FViewMarkers);
}

void TestEditorEvents::sceneListDeletesAnItemWithWhatNamesIt()
{
    // The scene's timed events in one list: deleting the add action of an
    // item together with an action that names that item.
    TEventWindows t;
    AddItemAction(*t.Item, AddTimedEvent(t.Item, 2)->FActions, false, akImage, QStringLiteral("Star"));
    auto *added = static_cast<TActionAddItem *>(t.Event()->FActions.List[0])->FItem;
    AddShowHideActions(*t.Other, AddTimedEvent(t.Other, 5)->FActions, false, false, {added});
    AddChangeColorAction(*t.Other, t.Other->FTimedEvents.At<TTimeActions>(0)->FActions, false, 9);
    TModalScript script;
    script.Then(QStringLiteral("Scene 1 Timed Events"), [&](QWidget *w) {
        auto *form = static_cast<TEditEventsForm *>(w);
        QVERIFY(!form->AddButton->isVisible());
        QCOMPARE(Lines(form->List), (QStringList{"Add: Image : Star", "Hide: Star", "Change bkd. Color to:"}));
        // Selecting an action selects its item and goes to its event.
        ClickLine(form->List, QStringLiteral("Change bkd. Color to:"));
        QCOMPARE(t.F.Card().SelectedItem, t.Other);
        QCOMPARE(t.F.Card().CurrentFrame, 5);
        form->List->clearSelection();
        form->List->item(0)->setSelected(true);
        form->List->item(1)->setSelected(true);
        Click(form->DeleteButton);
        QCOMPARE(Lines(form->List), QStringList{"Change bkd. Color to:"});
        ClickOk(w);
    });
    QVERIFY(!t.F.Doc->Events().SceneTimedEvents());
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(t.F.Scene()->Items.Count(), 2);
    QCOMPARE(t.Item->FTimedEvents.Count(), 0);
    QCOMPARE(t.Descriptions(t.Other->FTimedEvents.At<TTimeActions>(0)->FActions), QStringList{"Change bkd. Color to:"});
}

QTEST_MAIN(TestEditorEvents)
#include "test_editor_events.moc"
