// The main window's menu bar: every entry with its caption, shortcut and
// info-bar number, the generated lists of the "&Item" menu, the scene list
// of "Go to &Scene", and the enabled, checked and shown state of every entry
// for the mode and the selection. The entries call the open card's commands.
#include "editor/mainform.h"

#include "base/datafiles.h"
#include "base/settings.h"
#include "commands/adpackagecommand.h"
#include "commands/carddocument.h"
#include "commands/clipboard.h"
#include "commands/eventediting.h"
#include "commands/pathmenu.h"
#include "commands/propertycommands.h"
#include "commands/propertylists.h"
#include "commands/propertypanels.h"
#include "commands/scenecommands.h"
#include "commands/scenelinks.h"
#include "commands/stageediting.h"
#include "commands/stageproperties.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/scene.h"
#include "editor/bezierform.h"
#include "editor/editorapp.h"
#include "editor/filedialogs.h"
#include "editor/messagecalls.h"
#include "editor/msgform.h"
#include "editor/propertystrip.h"
#include "search/searchdata.h"
#include "editor/statform.h"
#include "editor/stageview.h"
#include "motion/pathcommands.h"
#include "motion/playback.h"
#include "publish/publishcommands.h"
#include "commands/stagepicture.h"

#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenuBar>
#include <QUrl>

QAction *TMainForm::Action(const QString &name) const
{
    return FActions.value(name);
}

QList<QAction *> TMainForm::MenuEntries() const
{
    return FEntries;
}

QMenu *TMainForm::AddMenu(QMenu *parent, const QString &name, const QString &caption, int help)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setProperty("helpNumber", help);
    FActions.insert(name, menu->menuAction());
    FEntries.append(menu->menuAction());
    if (!parent)
        FTopMenus.append(menu);
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateMenus);
    connect(menu, &QMenu::hovered, this, [this](QAction *action) {
        const int help = action->property("helpNumber").toInt();
        if (help)
            ShowInfo(help);
    });
    return menu;
}

QAction *TMainForm::AddEntry(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut,
                             int help, const std::function<void()> &command)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty("helpNumber", help);
    FActions.insert(name, action);
    FEntries.append(action);
    if (command)
        connect(action, &QAction::triggered, this, [this, command, name] {
            // A command given while a path is drawn ends path mode first (an
            // unfinished stroke or drag put back); Escape does only that.
            if (FBezierForm && FBezierForm->Cancel() && name == QLatin1String("MIItemDeselect"))
                return;
            RunCommand(command);
            SetCaption();
            UpdateMenus();
        });
    return action;
}

void TMainForm::BuildMenus()
{
    TCardDocument &doc = FDocument;
    const auto key = [](const char *text) { return QKeySequence(QLatin1String(text)); };
    const QKeySequence none;

    QMenu *file = AddMenu(nullptr, QStringLiteral("MenuFile"), QStringLiteral("&File"), 2040);
    AddEntry(file, QStringLiteral("MIFileNew"), QStringLiteral("&New"), key("Ctrl+N"), 2050, [this] { FileNew(); });
    AddEntry(file, QStringLiteral("MIFileOpen"), QStringLiteral("&Open ..."), key("Ctrl+O"), 2060, [this] { FileOpen(); });
    AddEntry(file, QStringLiteral("MIFileSave"), QStringLiteral("&Save ..."), key("Ctrl+S"), 2080, [this] { FileSave(); });
    AddEntry(file, QStringLiteral("MIFileSaveAs"), QStringLiteral("Save &As ..."), key("Ctrl+Shift+S"), 2090, [this] { FileSaveAs(); });
    file->addSeparator();
    // The general magazine's window brings the import.
    AddEntry(file, QStringLiteral("MIFileImport"), QStringLiteral("&Import Media..."), key("Ctrl+I"), 2170,
             [this] { FileImportMedia(); });
    file->addSeparator();
    AddEntry(file, QStringLiteral("MIFileSnapshot"), QStringLiteral("Take Snapshot..."), key("F12"), 0, [this] { FileSnapshot(); });
    AddEntry(file, QStringLiteral("MIFilePreview"), QStringLiteral("Pre&view in Browser..."), key("Ctrl+Shift+P"), 2160, [this] { FilePreview(); });
    AddEntry(file, QStringLiteral("MIFileEstimate"), QStringLiteral("Estimated Performance..."), key("Ctrl+Shift+E"), 0, [this] { FileEstimate(); });
    AddEntry(file, QStringLiteral("MIFileExport"), QStringLiteral("&Export as HTML..."), key("Ctrl+E"), 2150, [this] { FileExport(); });
    AddEntry(file, QStringLiteral("MIFileExportAd"), QStringLiteral("Export Ad Package..."), QKeySequence(), 0,
             [this] { FileExportAdPackage(); });
    file->addSeparator();
    AddEntry(file, QStringLiteral("MIFileQuit"), QStringLiteral("&Quit"), key("Ctrl+Q"), 2190, [this] { FileQuit(); });

    QMenu *edit = AddMenu(nullptr, QStringLiteral("MenuEdit"), QStringLiteral("&Edit"), 2200);
    AddEntry(edit, QStringLiteral("MIEditUndo"), QStringLiteral("&Undo"), key("Ctrl+Z"), 2210, [&doc] { doc.History().Undo(); });
    AddEntry(edit, QStringLiteral("MIEditRedo"), QStringLiteral("Redo"), key("Ctrl+Shift+Z"), 2220, [&doc] { doc.History().Redo(); });
    edit->addSeparator();
    AddEntry(edit, QStringLiteral("MIEditCut"), QStringLiteral("Cu&t"), key("Ctrl+X"), 2230, [&doc] { doc.Clipboard().Cut(); });
    AddEntry(edit, QStringLiteral("MIEditCopy"), QStringLiteral("&Copy"), key("Ctrl+C"), 2240, [&doc] { doc.Clipboard().Copy(); });
    AddEntry(edit, QStringLiteral("MIEditPaste"), QStringLiteral("&Paste"), key("Ctrl+V"), 2250, [&doc] { doc.Clipboard().Paste(); });
    edit->addSeparator();
    // The transparent-colour window brings this one.
    AddEntry(edit, QStringLiteral("MIEditTransparent"), QStringLiteral("Transparent Color.."), none, 2260,
             [this] { EditTransparentColor(); });

    QMenu *controls = AddMenu(nullptr, QStringLiteral("MenuControls"), QStringLiteral("&Controls"), 2270);
    AddEntry(controls, QStringLiteral("MIPlayBanner"), QStringLiteral("P&lay Sitelark"), none, 2280, [&doc] { doc.Playback().BannerPlay(); });
    AddEntry(controls, QStringLiteral("MIRewindBanner"), QStringLiteral("Rewin&d Sitelark"), key("Home"), 2290, [&doc] { doc.Playback().RewindBanner(); });
    AddEntry(controls, QStringLiteral("MIPlayScene"), QStringLiteral("Play Scene"), none, 0, [&doc] { doc.Playback().ScenePlay(); });
    AddEntry(controls, QStringLiteral("MIRewindScene"), QStringLiteral("Re&wind Scene"), key("Ctrl+Home"), 2310, [&doc] { doc.Playback().RewindScene(); });
    controls->addSeparator();
    FGotoScene = AddMenu(controls, QStringLiteral("MIGotoScene"), QStringLiteral("Go to &Scene"), 2320);
    connect(controls, &QMenu::aboutToShow, this, &TMainForm::FillGotoScene);
    AddEntry(controls, QStringLiteral("MIAddScene"), QStringLiteral("&Add Scene"), none, 2324, [&doc] { AddSceneCommand(doc); });
    AddEntry(controls, QStringLiteral("MIDuplicateScene"), QStringLiteral("&Duplicate Scene"), none, 2326, [&doc] { DuplicateSceneCommand(doc); });
    AddEntry(controls, QStringLiteral("MIDeleteScene"), QStringLiteral("Delete Scene"), none, 2330, [&doc] {
        const TScene *scene = doc.Card().CurrentScene;
        if (scene && ShowMsg(QStringLiteral("Confirm Remove Scene"),
                             QStringLiteral("Are you sure you want to remove ") + scene->Name() + QStringLiteral("?"),
                             MsgOkCancel) == 1)
            DeleteSceneCommand(doc);
    });

    QMenu *item = AddMenu(nullptr, QStringLiteral("MenuItem"), QStringLiteral("&Item"), 2340);
    // The stage editing and the magazines bring the insert and replace commands.
    QMenu *insert = AddMenu(item, QStringLiteral("MIInsert"), QStringLiteral("&Insert"), 2350);
    AddEntry(insert, QStringLiteral("MIInsertAnimation"), QStringLiteral("&Animation"), key("Ctrl+1"), 2352,
             [this] { InsertAnimation(); });
    AddEntry(insert, QStringLiteral("MIInsertImage"), QStringLiteral("&Image"), key("Ctrl+2"), 2354,
             [this] { InsertImage(); });
    AddEntry(insert, QStringLiteral("MIInsertText"), QStringLiteral("&Text"), key("Ctrl+3"), 2356,
             [this] { InsertText(); });
    AddEntry(insert, QStringLiteral("MIInsertBackground"), QStringLiteral("&Background"), key("Ctrl+4"), 2358,
             [this] { InsertBackground(); });
    AddEntry(item, QStringLiteral("MIItemDelete"), QStringLiteral("Delete"), none, 2360, [&doc] { doc.Editing().RemoveSelectedItem(); });
    AddEntry(item, QStringLiteral("MIItemDuplicate"), QStringLiteral("&Duplicate"), key("Ctrl+D"), 2370, [&doc] { doc.Editing().DuplicateSelectedItem(); });
    AddEntry(item, QStringLiteral("MIItemDeselect"), QStringLiteral("Dese&lect"), key("Esc"), 2380, [&doc] { doc.Editing().Deselect(); });
    AddEntry(item, QStringLiteral("MIItemReplace"), QStringLiteral("Rep&lace"), none, 2390,
             [this] { ReplaceItem(); });
    QMenu *order = AddMenu(item, QStringLiteral("MIOrder"), QStringLiteral("&Order"), 2400);
    AddEntry(order, QStringLiteral("MIOrderFront"), QStringLiteral("&Front"), key("Ctrl+F"), 2410, [&doc] { doc.Editing().TopLayer(); });
    AddEntry(order, QStringLiteral("MIOrderForward"), QStringLiteral("&One Step Farward"), none, 2420, [&doc] { doc.Editing().LayerUp(); });
    AddEntry(order, QStringLiteral("MIOrderBackward"), QStringLiteral("O&ne Step Backward"), none, 2430, [&doc] { doc.Editing().LayerDown(); });
    AddEntry(order, QStringLiteral("MIOrderBack"), QStringLiteral("&Back"), key("Ctrl+B"), 2440, [&doc] { doc.Editing().BottomLayer(); });
    item->addSeparator();
    AddEntry(item, QStringLiteral("MIItemCenter"), QStringLiteral("Center"), key("Ctrl+5"), 2444, [&doc] { doc.Editing().Center(); });
    AddEntry(item, QStringLiteral("MIItemFlip"), QStringLiteral("Flip"), key("Ctrl+Shift+F"), 2448, [this, &doc] {
        doc.Properties().MenuFlip(FApp.Questions());
    });
    BuildGeneratedMenus(item);

    QMenu *path = AddMenu(nullptr, QStringLiteral("MenuPath"), QStringLiteral("&Path"), 2480);
    // The path editor brings create and continue.
    AddEntry(path, QStringLiteral("MIPathCreate"), QStringLiteral("&Create Path"), key("Ctrl+M"), 2490,
             [this] { FBezierForm->CreateOrContinue(); });
    AddEntry(path, QStringLiteral("MIPathRemove"), QStringLiteral("&Remove Path"), key("Ctrl+Shift+Del"), 2500, [&doc] { RemovePathCommand(doc); });
    AddEntry(path, QStringLiteral("MIPathReverse"), QStringLiteral("R&everse Direction"), key("Ctrl+Shift+R"), 2510, [&doc] { doc.Properties().ReversePathButton(); });
    AddEntry(path, QStringLiteral("MIPathTrim"), QStringLiteral("&Trim Path"), key("Ctrl+Shift+T"), 2520, [&doc] { TrimPathCommand(doc); });
    AddEntry(path, QStringLiteral("MIPathStraighten"), QStringLiteral("S&traighten Path"), none, 2530, [&doc] { StraightenPathCommand(doc); });
    QMenu *types = AddMenu(path, QStringLiteral("MIPathType"), QStringLiteral("&Path Type"), 2540);
    auto *typeGroup = new QActionGroup(this);
    const char *typeCaptions[] = {"&Closed Loop", "&Repeat From Beginning", "&Stop At End", "&Back And Forth"};
    for (int type = 0; type < PathTypeCount; ++type) {
        QAction *entry = AddEntry(types, QStringLiteral("MIPathType%1").arg(type), QLatin1String(typeCaptions[type]), none,
                                  2550 + 10 * type, [&doc, type] { doc.Properties().SetPathTypeButton(type); });
        entry->setCheckable(true);
        typeGroup->addAction(entry);
    }
    path->addSeparator();
    AddEntry(path, QStringLiteral("MIPathSave"), QStringLiteral("&Save Path ..."), none, 2590, [this, &doc] {
        const QString chosen = AskPathSavePath(this);
        if (!chosen.isEmpty())
            SavePathCommand(doc, chosen);
    });
    AddEntry(path, QStringLiteral("MIPathLoad"), QStringLiteral("&Load Path ..."), none, 2600, [this, &doc] {
        const QString chosen = AskPathLoadPath(this);
        if (!chosen.isEmpty())
            LoadPathCommand(doc, chosen);
    });

    QMenu *events = AddMenu(nullptr, QStringLiteral("MenuEvents"), QStringLiteral("E&vents"), 2610);
    QMenu *user = AddMenu(events, QStringLiteral("MIUserEvent"), QStringLiteral("&User Event"), 2620);
    AddEntry(user, QStringLiteral("MIUserEventNew"), QStringLiteral("&New User Event..."), key("Shift+C"), 2625, [&doc] { doc.Events().AddUserEvent(); });
    AddEntry(user, QStringLiteral("MIUserEventEdit"), QStringLiteral("&Edit User Event..."), key("Shift+I"), 2640, [&doc] { doc.Events().EditUserEvents(); });
    QMenu *timed = AddMenu(events, QStringLiteral("MITimedEvents"), QStringLiteral("Timed &Events"), 2650);
    AddEntry(timed, QStringLiteral("MITimedEventNew"), QStringLiteral("New Timed Event..."), key("Shift+T"), 2655, [&doc] { doc.Events().NewTimedEvent(); });
    AddEntry(timed, QStringLiteral("MITimedEventEdit"), QStringLiteral("&Edit Timed Event..."), key("Shift+E"), 2670, [&doc] { doc.Events().EditTimedEvents(); });
    AddEntry(events, QStringLiteral("MISceneTimedEvents"), QStringLiteral("&Scene Timed Events..."), key("Shift+O"), 2680, [&doc] { doc.Events().SceneTimedEvents(); });
    QAction *view = AddEntry(events, QStringLiteral("MIViewTimedEvents"), QStringLiteral("&View Timed Events on Path"), key("Shift+H"), 2690,
                             [&doc] { doc.Events().ToggleViewMarkers(); });
    view->setCheckable(true);
    if (!doc.Editing().FViewMarkers)
        doc.Events().ToggleViewMarkers();

    // The search engine's windows bring the libraries.
    QMenu *libraries = AddMenu(nullptr, QStringLiteral("MenuLibraries"), QStringLiteral("&Libraries"), 0);
    AddEntry(libraries, QStringLiteral("MILibImage"), QStringLiteral("&Image"), key("F5"), 0,
             [this] { LibraryImage(); });
    AddEntry(libraries, QStringLiteral("MILibBackground"), QStringLiteral("&Background"), key("F6"), 0,
             [this] { LibraryBackground(); });
    AddEntry(libraries, QStringLiteral("MILibAnimation"), QStringLiteral("&Animation"), key("F7"), 0,
             [this] { LibraryAnimation(); });
    AddEntry(libraries, QStringLiteral("MILibSound"), QStringLiteral("&Sound"), key("F8"), 0,
             [this] { FApp.ShowSoundLibrary(true); });
    libraries->menuAction()->setVisible(Settings().SearchEnabled);

    QMenu *help = AddMenu(nullptr, QStringLiteral("MenuHelp"), QStringLiteral("&Help"), 2700);
    AddEntry(help, QStringLiteral("MIHelpAbout"), QStringLiteral("&About ..."), none, 2705, [this] { FApp.ShowAbout(); });
    AddEntry(help, QStringLiteral("MIHelpWebSite"), QStringLiteral("Sitelarks Web Site..."), none, 0, [] {
        const QString page = Settings().ApplicationDir + QStringLiteral("Data/webSite.html");
        if (QFileInfo::exists(page))
            QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    });
    // No help file is installed; the entry stays for the help that will come.
    AddEntry(help, QStringLiteral("MIHelpTopics"), QStringLiteral("Help Topics"), none, 0);
}

void TMainForm::BuildGeneratedMenus(QMenu *item)
{
    TCardDocument &doc = FDocument;
    const QKeySequence none;
    auto radioList = [&](QMenu *menu, const QString &prefix, const QList<qint32> &values,
                         const std::function<void(qint32)> &command) {
        auto *group = new QActionGroup(this);
        for (qint32 value : values) {
            QAction *entry = AddEntry(menu, prefix + QString::number(value), QString::number(value), none, 0,
                                      [command, value] { command(value); });
            entry->setCheckable(true);
            entry->setData(value);
            group->addAction(entry);
        }
    };
    radioList(AddMenu(item, QStringLiteral("MIItemSpeed"), QStringLiteral("&Speed"), 2450), QStringLiteral("MISpeed"),
              PathSpeedValues(), [&doc](qint32 v) { doc.Properties().MenuSpeed(v); });
    QAction *loop = AddEntry(item, QStringLiteral("MIItemLoop"), QStringLiteral("Loo&p"), QKeySequence(QStringLiteral("Ctrl+L")), 2451,
                             [&doc] { doc.Properties().MenuLoop(); });
    loop->setCheckable(true);
    radioList(AddMenu(item, QStringLiteral("MIItemTempo"), QStringLiteral("&Tempo"), 0), QStringLiteral("MITempo"),
              TempoValues(), [&doc](qint32 v) { doc.Properties().MenuTempo(v); });

    QMenu *fonts = AddMenu(item, QStringLiteral("MIItemFont"), QStringLiteral("&Font"), 0);
    auto *fontGroup = new QActionGroup(this);
    const QStringList &names = DataLists().FontNames;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        QAction *entry = AddEntry(fonts, QStringLiteral("MIFont%1").arg(i), name, none, 0,
                                  [&doc, name] { doc.Properties().SetFontName(name); });
        entry->setCheckable(true);
        entry->setData(name);
        fontGroup->addAction(entry);
    }
    radioList(AddMenu(item, QStringLiteral("MIItemSize"), QStringLiteral("Si&ze"), 0), QStringLiteral("MISize"),
              FontSizeValues(), [&doc](qint32 v) { doc.Properties().SetFontSize(v); });
    QMenu *style = AddMenu(item, QStringLiteral("MIItemStyle"), QStringLiteral("St&yle"), 0);
    AddEntry(style, QStringLiteral("MIStyleBold"), QStringLiteral("&Bold"), none, 0, [&doc] { doc.Properties().ToggleBold(); })->setCheckable(true);
    AddEntry(style, QStringLiteral("MIStyleItalic"), QStringLiteral("&Italic"), none, 0, [&doc] { doc.Properties().ToggleItalic(); })->setCheckable(true);
    AddEntry(item, QStringLiteral("MIItemColor"), QStringLiteral("&Color..."), QKeySequence(QStringLiteral("Ctrl+R")), 0,
             [this] { FPropertyStrip->MenuColor(); });
    QMenu *align = AddMenu(item, QStringLiteral("MIItemAlignment"), QStringLiteral("Ali&gnment"), 0);
    auto *alignGroup = new QActionGroup(this);
    const struct { const char *name, *caption; quint8 align; } aligns[] = {
        {"MIAlignLeft", "&Left", 0}, {"MIAlignCenter", "&Center", 2}, {"MIAlignRight", "&Rignt", 1}};
    for (const auto &a : aligns) {
        const quint8 value = a.align;
        QAction *entry = AddEntry(align, QLatin1String(a.name), QLatin1String(a.caption), none, 0,
                                  [&doc, value] { doc.Properties().MenuAlignment(value); });
        entry->setCheckable(true);
        entry->setData(value);
        alignGroup->addAction(entry);
    }
    radioList(AddMenu(item, QStringLiteral("MIItemSpacing"), QStringLiteral("S&pacing"), 0), QStringLiteral("MISpacing"),
              SpacingValues(), [&doc](qint32 v) { doc.Properties().SetSpacing(v); });
    QMenu *effect = AddMenu(item, QStringLiteral("MIItemEffect"), QStringLiteral("&Effect"), 0);
    const char *effects[] = {"1. Blink", "2. Wave", "3. Bungee", "4. Typewriter", "5. Zoom"};
    for (int n = 1; n <= 5; ++n)
        AddEntry(effect, QStringLiteral("MIEffect%1").arg(n), QLatin1String(effects[n - 1]), QKeySequence(), 0,
                 [&doc, n] { doc.Properties().ToggleEffect(n); })
            ->setCheckable(true);
    QAction *tile = AddEntry(item, QStringLiteral("MIItemTile"), QStringLiteral("&Tile"), QKeySequence(QStringLiteral("Ctrl+T")), 0,
                             [&doc] { doc.StageProperties().MenuTile(); });
    tile->setCheckable(true);
}

void TMainForm::FillGotoScene()
{
    FGotoScene->clear();
    const TCard &card = FDocument.Card();
    auto *group = new QActionGroup(FGotoScene);
    for (qsizetype i = 0; i < card.SceneCount(); ++i) {
        TScene *scene = card.SceneAt(i);
        QAction *entry = FGotoScene->addAction(SceneCaption(card, scene));
        entry->setObjectName(QStringLiteral("MIGotoScene%1").arg(i));
        entry->setCheckable(true);
        entry->setChecked(i == card.CurrentSceneIndex);
        entry->setData(int(i));
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, scene] {
            RunCommand([&] {
                TCard &card = FDocument.Card();
                if (card.Scenes.List.contains(scene) && scene != card.CurrentScene) {
                    card.SetScene(scene);
                    FDocument.Playback().Seek();
                }
            });
        });
    }
}

namespace {

void Apply(QAction *action, const TMenuEntryState &state)
{
    if (!action)
        return;
    action->setVisible(state.Visible);
    action->setEnabled(state.Enabled);
}

void CheckValue(QMenu *menu, const QVariant &value)
{
    for (QAction *entry : menu->actions())
        entry->setChecked(entry->data() == value);
}

} // namespace

void TMainForm::UpdateMenus()
{
    const int mode = FDocument.Playback().FEditMode;
    // Playing and drawing a path take every menu away.
    const bool editing = mode == mdEditing || mode == mdRubberBand;
    for (QMenu *menu : FTopMenus)
        menu->menuAction()->setEnabled(editing);
    for (QAction *entry : FEntries)
        entry->setEnabled(editing);
    if (!editing)
        return;

    const TCard &card = FDocument.Card();
    const TUndoHistory &history = FDocument.History();
    Action(QStringLiteral("MIEditUndo"))->setEnabled(history.CanUndo());
    Action(QStringLiteral("MIEditUndo"))->setText(history.UndoCaption());
    Action(QStringLiteral("MIEditRedo"))->setEnabled(history.CanRedo());
    Action(QStringLiteral("MIEditRedo"))->setText(history.CanRedo() ? history.RedoCaption() : QStringLiteral("Redo"));
    Action(QStringLiteral("MIEditCut"))->setEnabled(FDocument.Clipboard().CanCopy());
    Action(QStringLiteral("MIEditCopy"))->setEnabled(FDocument.Clipboard().CanCopy());
    Action(QStringLiteral("MIEditPaste"))->setEnabled(FDocument.Clipboard().CanPaste());

    const TItemMenuState item = ItemMenuState(FDocument);
    const struct { const char *name; const TMenuEntryState &state; } items[] = {
        {"MIItemDelete", item.Delete}, {"MIItemReplace", item.Replace}, {"MIItemDeselect", item.Deselect},
        {"MIOrder", item.Order}, {"MIItemDuplicate", item.Duplicate}, {"MIItemColor", item.Color},
        {"MIItemTile", item.Tile}, {"MIItemCenter", item.Center}, {"MIItemSpeed", item.Speed},
        {"MIItemFlip", item.Flip}, {"MIItemLoop", item.Loop}, {"MIItemTempo", item.Tempo},
        {"MIItemFont", item.Font}, {"MIItemSize", item.Size}, {"MIItemStyle", item.Style},
        {"MIItemAlignment", item.Alignment}, {"MIItemSpacing", item.Spacing}, {"MIItemEffect", item.Effect},
    };
    for (const auto &entry : items)
        Apply(Action(QLatin1String(entry.name)), entry.state);
    // Removing a background picture is the stage editing's; the entry waits for it.
    if (!card.SelectedItem)
        Action(QStringLiteral("MIItemDelete"))->setEnabled(false);
    Action(QStringLiteral("MIItemTile"))->setChecked(item.Tile.Checked);
    Action(QStringLiteral("MIItemLoop"))->setChecked(item.Loop.Checked);
    Action(QStringLiteral("MIStyleBold"))->setChecked(item.BoldChecked);
    Action(QStringLiteral("MIStyleItalic"))->setChecked(item.ItalicChecked);
    CheckValue(Action(QStringLiteral("MIItemSpeed"))->menu(), item.SpeedChecked);
    CheckValue(Action(QStringLiteral("MIItemTempo"))->menu(), item.TempoChecked);
    CheckValue(Action(QStringLiteral("MIItemFont"))->menu(), item.FontChecked);
    CheckValue(Action(QStringLiteral("MIItemSize"))->menu(), item.SizeChecked);
    CheckValue(Action(QStringLiteral("MIItemSpacing"))->menu(), item.SpacingChecked);
    CheckValue(Action(QStringLiteral("MIItemAlignment"))->menu(), int(item.AlignChecked));
    for (int n = 1; n <= 5; ++n)
        Action(QStringLiteral("MIEffect%1").arg(n))->setChecked(item.EffectChecked[n - 1]);

    const TPathMenuState path = PathMenuState(FDocument);
    Apply(Action(QStringLiteral("MIPathCreate")), path.Create);
    Action(QStringLiteral("MIPathCreate"))->setText(path.CreateCaption);
    Apply(Action(QStringLiteral("MIPathRemove")), path.Remove);
    Apply(Action(QStringLiteral("MIPathReverse")), path.Reverse);
    Apply(Action(QStringLiteral("MIPathTrim")), path.Trim);
    Apply(Action(QStringLiteral("MIPathStraighten")), path.Straighten);
    Apply(Action(QStringLiteral("MIPathType")), path.PathType);
    for (int type = 0; type < PathTypeCount; ++type)
        Action(QStringLiteral("MIPathType%1").arg(type))->setChecked(type == path.PathTypeChecked);
    Apply(Action(QStringLiteral("MIPathSave")), path.Save);
    Apply(Action(QStringLiteral("MIPathLoad")), path.Load);

    const TEventsMenuState events = FDocument.Events().MenuState();
    const bool selected = card.SelectedItem != nullptr;
    Action(QStringLiteral("MIUserEvent"))->setEnabled(selected);
    Action(QStringLiteral("MIUserEventNew"))->setEnabled(events.NewUserEvent);
    Action(QStringLiteral("MIUserEventEdit"))->setEnabled(events.EditUserEvent);
    Action(QStringLiteral("MITimedEvents"))->setEnabled(selected);
    Action(QStringLiteral("MITimedEventNew"))->setEnabled(events.NewTimedEvent);
    Action(QStringLiteral("MITimedEventNew"))->setText(events.NewTimedCaption);
    Action(QStringLiteral("MITimedEventEdit"))->setEnabled(events.EditTimedEvent);
    Action(QStringLiteral("MISceneTimedEvents"))->setEnabled(events.SceneTimedEvents);
    Action(QStringLiteral("MIViewTimedEvents"))->setEnabled(events.ViewTimedEvents);
    Action(QStringLiteral("MIViewTimedEvents"))->setChecked(events.ViewChecked);

    const bool search = Settings().SearchEnabled;
    for (const char *name : {"MenuLibraries", "MILibImage", "MILibBackground", "MILibAnimation", "MILibSound"})
        Action(QLatin1String(name))->setEnabled(search);
    Action(QStringLiteral("MIDeleteScene"))->setEnabled(card.CurrentScene != nullptr);
    Action(QStringLiteral("MIDuplicateScene"))->setEnabled(card.CurrentScene != nullptr);
}

// ---------------------------------------------------------------- publishing

void TMainForm::FileSnapshot()
{
    const QString chosen = AskSnapshotPath(this);
    if (chosen.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCommand([&] { TakeSnapshot(FDocument, chosen, FApp.Questions()); });
    QApplication::restoreOverrideCursor();
}

void TMainForm::FilePreview()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCommand([&] {
        PreviewCard(FDocument.Card(), [](const QString &page) { QDesktopServices::openUrl(QUrl::fromLocalFile(page)); });
    });
    QApplication::restoreOverrideCursor();
}

void TMainForm::FileEstimate()
{
    std::optional<TPerformanceEstimate> estimate;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<TAdPackageReport> budget;
    RunCommand([&] {
        estimate = EstimateCardPerformance(FDocument.Card());
        if (estimate)
            budget = CardAdBudget(FDocument);
    });
    QApplication::restoreOverrideCursor();
    if (estimate)
        TStatForm::ShowEstimate(*estimate, false, this, budget ? budget->Rules : QList<TBudgetRule>());
}

void TMainForm::FileExport()
{
    const QString chosen = AskExportPath(this, FDocument.ProjectName);
    if (chosen.isEmpty())
        return;
    std::optional<TExportCommandResult> result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<TAdPackageReport> budget;
    RunCommand([&] {
        result = ExportAsHtml(FDocument.Card(), chosen, FApp.Questions());
        if (result)
            budget = CardAdBudget(FDocument);
    });
    QApplication::restoreOverrideCursor();
    if (result)
        TStatForm::ShowEstimate(result->Estimate, true, this, budget ? budget->Rules : QList<TBudgetRule>());
}

void TMainForm::FileExportAdPackage()
{
    QString profileId;
    const QString chosen = AskAdPackagePath(this, FDocument.ProjectName, &profileId);
    if (chosen.isEmpty())
        return;
    std::optional<TAdPackageReport> report;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCommand([&] { report = PackageCard(FDocument, chosen, *FindAdProfile(profileId)); });
    QApplication::restoreOverrideCursor();
    FStageView->Recompose();
    if (report)
        ReportMessage(report->Passed() ? QStringLiteral("Information") : QStringLiteral("Warning"),
                      AdPackageReportText(*report));
}
