// The editor's main window, driven like a person drives it: the card named
// on the command line, the menu entries of each mode, the shortcuts for
// save and undo, closing with changes, dropped files, a card that cannot be
// opened, and the stage view against the picture sitelarks-cli renders.
#include "commands/adpackagecommand.h"
#include "commands/carddocument.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/scene.h"
#include "editor/bmpbutton.h"
#include "editor/castlist.h"
#include "editor/debugform.h"
#include "editor/stageview.h"
#include "motion/playback.h"
#include "publish/publishcommands.h"
#include "support/clirun.h"
#include "support/editorfixture.h"
#include "support/filebytes.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Example = QStringLiteral(SITELARKS_EXAMPLES_DIR "/02-two-scenes.orv");

// A copy of the example card under another name, so saving leaves the build's alone.
QString CopyExample(const QString &folder, const QString &name)
{
    const QString path = folder + name;
    QFile::remove(path);
    QFile example(Example);
    if (!example.copy(path))
        qFatal("cannot copy the example card: %s", qPrintable(example.errorString()));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// A click on cast slot number (0: the background), turning the pages with
// the arrows until it shows.
void ClickSlot(TMainForm &main, int number)
{
    TCastList *cast = main.CastList();
    while (number >= cast->FirstSlot() + cast->SlotCount() && !cast->RightArrow()->Dimmed())
        QTest::mouseClick(cast->RightArrow(), Qt::LeftButton, Qt::NoModifier, cast->RightArrow()->rect().center());
    while (number < cast->FirstSlot() && !cast->LeftArrow()->Dimmed())
        QTest::mouseClick(cast->LeftArrow(), Qt::LeftButton, Qt::NoModifier, cast->LeftArrow()->rect().center());
    QVERIFY(number >= cast->FirstSlot() && number < cast->FirstSlot() + cast->SlotCount());
    QTest::mouseClick(cast, Qt::LeftButton, Qt::NoModifier, cast->SlotRect(number - cast->FirstSlot()).center());
}

int ItemCount(TMainForm &main)
{
    return int(main.Document().Card().CurrentScene->Items.Count());
}

// Drops the files on the main window as the desktop would.
void DropFiles(TMainForm &main, const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    const QPoint at = main.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &drop);
    delete data;
}

// An entry can be chosen when it and every menu above it are enabled.
bool EffectivelyEnabled(QAction *action)
{
    if (!action->isEnabled())
        return false;
    for (QObject *holder : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder); menu && menu->menuAction() != action
                                                        && !EffectivelyEnabled(menu->menuAction()))
            return false;
    return true;
}

void PressKeyOn(QWidget *box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(box, Qt::Key(key), modifiers);
}

} // namespace

class TMainFormTest : public QObject
{
    Q_OBJECT

private slots:
    void theFirstArgumentOpensACardOfAnyLetterCase_data();
    void theFirstArgumentOpensACardOfAnyLetterCase();
    void menuEntriesFollowTheMode_data();
    void menuEntriesFollowTheMode();
    void ctrlSWritesTheCardAndCtrlZUndoes();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void droppedFiles_data();
    void droppedFiles();
    void aCardThatCannotBeOpenedLeavesTheOpenOne();
    void theStageViewShowsWhatTheCommandLineRenders_data();
    void theStageViewShowsWhatTheCommandLineRenders();
    void playingTicksTheFrameAndStopComesBack();
    void theCaptionAndTheItemCountFollowTheCard();
    void theFrameButtonsAndRewindStepTheTimeline();
    void minimisingStopsPlayback();
    void estimatedPerformanceShowsTheCoreEstimate();
    void exportAsksForTheFolderAndShowsTheEstimate();
    void exportAdPackageWritesTheZipForTheChosenNetwork();
};

void TMainFormTest::theFirstArgumentOpensACardOfAnyLetterCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("projectName");
    QTest::newRow("a card") << "card.orv" << "card.orv";
    QTest::newRow("a card in upper case") << "CARD.ORV" << "CARD.ORV";
    QTest::newRow("another kind of file opens nothing") << "card.png" << "Untitled";
    QTest::newRow("the debug switch opens nothing") << "debug" << "Untitled";
}

void TMainFormTest::theFirstArgumentOpensACardOfAnyLetterCase()
{
    QFETCH(QString, name);
    QFETCH(QString, projectName);
    QTemporaryDir folder;
    const QString path = CopyExample(folder.path() + '/', name);
    TEditorFixture f({name == "debug" ? name : path});
    QVERIFY(f.Started);
    QCOMPARE(f.Doc().ProjectName, projectName);
    QCOMPARE(f.Doc().Card().SceneCount(), projectName == "Untitled" ? 1 : 2);
    QVERIFY(f.Main().isVisible());
    QVERIFY(f.Main().windowTitle().startsWith("Sitelarks - " + projectName));
    QCOMPARE(f.App->DebugForm().isVisible(), name == "debug");
}

// Columns: enabled while editing with the stage selected (as a card opens;
// its background is a picture), with the plane (an image on a closed path)
// selected, while playing, while drawing a path. The build's settings have
// the libraries on.
void TMainFormTest::menuEntriesFollowTheMode_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("enabled"); // four letters: y/n for the four modes
    const char *rows[][2] = {
        {"MenuFile", "yynn"}, {"MIFileNew", "yynn"}, {"MIFileOpen", "yynn"}, {"MIFileSave", "yynn"},
        {"MIFileSaveAs", "yynn"}, {"MIFileImport", "yynn"}, {"MIFileSnapshot", "yynn"}, {"MIFilePreview", "yynn"},
        {"MIFileEstimate", "yynn"}, {"MIFileExport", "yynn"}, {"MIFileExportAd", "yynn"}, {"MIFileQuit", "yynn"},
        {"MenuEdit", "yynn"}, {"MIEditUndo", "nnnn"}, {"MIEditRedo", "nnnn"}, {"MIEditCut", "nynn"},
        {"MIEditCopy", "nynn"}, {"MIEditPaste", "nnnn"}, {"MIEditTransparent", "yynn"},
        {"MenuControls", "yynn"}, {"MIPlayBanner", "yynn"}, {"MIRewindBanner", "yynn"}, {"MIPlayScene", "yynn"},
        {"MIRewindScene", "yynn"}, {"MIGotoScene", "yynn"}, {"MIAddScene", "yynn"}, {"MIDuplicateScene", "yynn"},
        {"MIDeleteScene", "yynn"},
        {"MenuItem", "yynn"}, {"MIInsert", "yynn"}, {"MIInsertAnimation", "yynn"}, {"MIInsertImage", "yynn"},
        {"MIInsertText", "yynn"}, {"MIInsertBackground", "yynn"}, {"MIItemDelete", "nynn"},
        {"MIItemDuplicate", "nynn"}, {"MIItemDeselect", "yynn"}, {"MIItemReplace", "yynn"}, {"MIOrder", "nynn"},
        {"MIOrderFront", "nynn"}, {"MIOrderForward", "nynn"}, {"MIOrderBackward", "nynn"}, {"MIOrderBack", "nynn"},
        {"MIItemCenter", "nynn"}, {"MIItemFlip", "nynn"}, {"MIItemSpeed", "nynn"}, {"MIItemLoop", "nnnn"},
        {"MIItemTempo", "nnnn"}, {"MIItemFont", "nnnn"}, {"MIItemSize", "nnnn"}, {"MIItemStyle", "nnnn"},
        {"MIItemColor", "ynnn"}, {"MIItemAlignment", "nnnn"}, {"MIItemSpacing", "nnnn"}, {"MIItemEffect", "nnnn"},
        {"MIItemTile", "ynnn"},
        {"MenuPath", "yynn"}, {"MIPathCreate", "nynn"}, {"MIPathRemove", "nynn"}, {"MIPathReverse", "nynn"},
        {"MIPathTrim", "nynn"}, {"MIPathStraighten", "nnnn"}, {"MIPathType", "nynn"}, {"MIPathType0", "nynn"},
        {"MIPathSave", "nynn"}, {"MIPathLoad", "nynn"},
        {"MenuEvents", "yynn"}, {"MIUserEvent", "nynn"}, {"MIUserEventNew", "nynn"}, {"MIUserEventEdit", "nnnn"},
        {"MITimedEvents", "nynn"}, {"MITimedEventNew", "nynn"}, {"MITimedEventEdit", "nynn"},
        {"MISceneTimedEvents", "yynn"}, {"MIViewTimedEvents", "yynn"},
        {"MenuLibraries", "yynn"}, {"MILibImage", "yynn"},
        {"MenuHelp", "yynn"}, {"MIHelpAbout", "yynn"}, {"MIHelpWebSite", "yynn"}, {"MIHelpTopics", "yynn"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString(row[0]) << QString(row[1]);
}

void TMainFormTest::menuEntriesFollowTheMode()
{
    QFETCH(QString, entry);
    QFETCH(QString, enabled);
    // A folder of its own: test runs side by side must not share the copy.
    const QTemporaryDir folder;
    TEditorFixture f({CopyExample(folder.path() + '/', "sitelarks-menus.orv")});
    QVERIFY(f.Started);
    TMainForm &main = f.Main();
    QAction *action = main.Action(entry);
    QVERIFY2(action, qPrintable(entry));
    // Entries and submenus count as enabled only when the menu holding them is.
    auto shown = [&] {
        main.UpdateMenus();
        return EffectivelyEnabled(action) ? 'y' : 'n';
    };
    QString modes;
    modes += shown();
    ClickSlot(main, 2); // the plane
    QCOMPARE(main.Document().Card().SelectedItem, main.Document().Card().CurrentScene->ItemAt(1));
    modes += shown();
    QTest::keyClick(&main, Qt::Key_Space);
    QVERIFY(main.Document().Playback().Playing());
    modes += shown();
    QTest::keyClick(&main, Qt::Key_Space);
    QVERIFY(!main.Document().Playback().Playing());
    main.Document().Playback().FEditMode = emPathDrawing; // what the path editor sets
    modes += shown();
    main.Document().Playback().FEditMode = emEditing;
    QCOMPARE(modes, enabled);
}

void TMainFormTest::ctrlSWritesTheCardAndCtrlZUndoes()
{
    TEditorFixture f;
    const QString path = CopyExample(f.Root(), "card.orv");
    QVERIFY(f.Main().OpenCard(path));
    TMainForm &main = f.Main();
    QVERIFY(QTest::qWaitForWindowActive(&main)); // the shortcuts go to the active window
    const QByteArray before = ReadBytes(path);
    ClickSlot(main, 6); // "next"
    QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ItemCount(main), 7);
    QCOMPARE(main.ItemCountLabel()->text(), QString("7 items in scene "));
    QVERIFY(main.windowTitle().contains("[*]"));
    QVERIFY(main.isWindowModified());

    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!main.isWindowModified());
    QVERIFY(ReadBytes(path) != before);

    QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ItemCount(main), 6);
    QCOMPARE(main.ItemCountLabel()->text(), QString("6 items in scene "));
    QVERIFY(main.isWindowModified());
    QCOMPARE(main.Action("MIEditRedo")->text(), QString("&Redo duplicate item"));

    // The saved file holds the duplicate: open it again.
    QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!main.isWindowModified());
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier); // unchanged: no question
    QCOMPARE(ItemCount(main), 0);
    QVERIFY(main.OpenCard(path));
    QCOMPARE(ItemCount(main), 7);
}

void TMainFormTest::closingWithChangesAsks_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes saves and closes") << true << int(Qt::Key_Y) << true << true;
    QTest::newRow("Yes on an untitled card asks for its name") << false << int(Qt::Key_Y) << true << true;
    QTest::newRow("No closes without saving") << true << int(Qt::Key_N) << true << false;
    QTest::newRow("Cancel keeps everything") << true << int(Qt::Key_Escape) << false << false;
}

void TMainFormTest::closingWithChangesAsks()
{
    QFETCH(bool, titled);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    TEditorFixture f;
    TMainForm &main = f.Main();
    const QString path = f.Root() + "card.orv";
    if (titled)
        QVERIFY(main.OpenCard(CopyExample(f.Root(), "card.orv")));
    const QByteArray before = ReadBytes(path);
    QSignalSpy quit(&main, &TMainForm::quitRequested);
    main.Action("MIAddScene")->trigger();
    QVERIFY(main.isWindowModified());

    const auto asked = AnswerNextModal([key](QWidget *box) {
        PressKeyOn(box, key, key == Qt::Key_Escape ? Qt::NoModifier : Qt::ShiftModifier);
    }, "TSaveMsgForm");
    if (!titled) {
        // Then the Save As dialog: the name is chosen and accepted.
        AnswerNextModal([path](QWidget *dialog) {
            auto *file = static_cast<QFileDialog *>(dialog);
            file->selectFile(path);
            QMetaObject::invokeMethod(file, "accept");
        }, "QFileDialog");
    }
    main.close();
    QVERIFY(*asked);
    QCOMPARE(quit.count(), closes ? 1 : 0);
    QCOMPARE(main.isVisible(), !closes);
    if (saved) {
        QVERIFY(ReadBytes(path) != before);
        QCOMPARE(f.Doc().ProjectFile, QFileInfo(path).absoluteFilePath());
        QVERIFY(!f.Doc().IsModified());
    } else {
        QCOMPARE(ReadBytes(path), before);
        QVERIFY(f.Doc().IsModified());
        QCOMPARE(f.Doc().Card().SceneCount(), 3);
    }
}

void TMainFormTest::droppedFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("scenes"); // of the card open afterwards
    QTest::newRow("a card opens") << QStringList{"dropped.orv"} << 2;
    QTest::newRow("a card in upper case opens") << QStringList{"DROPPED.ORV"} << 2;
    QTest::newRow("only the first of two counts") << QStringList{"picture.png", "dropped.orv"} << 1;
    QTest::newRow("a picture does nothing") << QStringList{"picture.png"} << 1;
}

void TMainFormTest::droppedFiles()
{
    QFETCH(QStringList, names);
    QFETCH(int, scenes);
    TEditorFixture f;
    QStringList paths;
    for (const QString &name : names)
        paths << CopyExample(f.Root(), name);
    const auto asked = AnswerNextModal([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
    DropFiles(f.Main(), paths);
    QCOMPARE(f.Doc().Card().SceneCount(), scenes);
    QCOMPARE(f.Doc().ProjectName, scenes == 2 ? names.first() : QString("Untitled"));
    QTest::qWait(50);
    QVERIFY(!*asked); // an unchanged card asks nothing; a picture never does
}

void TMainFormTest::aCardThatCannotBeOpenedLeavesTheOpenOne()
{
    TEditorFixture f;
    QVERIFY(f.Main().OpenCard(CopyExample(f.Root(), "good.orv")));
    const QStringList card = f.Doc().CardSnapshot();
    const QString bad = f.Root() + "bad.orv";
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a project archive");
    file.close();
    QString shown;
    AnswerNextModal([&shown](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            shown += label->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!f.Main().OpenCard(bad));
    QVERIFY2(shown.contains("Not a Sitelarks Project"), qPrintable(shown));
    QCOMPARE(f.Doc().CardSnapshot(), card);
    QCOMPARE(f.Doc().ProjectName, QString("good.orv"));
    QVERIFY(f.Main().isVisible());
}

void TMainFormTest::theStageViewShowsWhatTheCommandLineRenders_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("frame");
    QTest::newRow("scene 1 as the card opens") << 1 << -1;
    QTest::newRow("scene 1 at frame 0") << 1 << 0;
    QTest::newRow("scene 1 at frame 45") << 1 << 45;
    QTest::newRow("scene 2 at frame 10") << 2 << 10;
}

void TMainFormTest::theStageViewShowsWhatTheCommandLineRenders()
{
    QFETCH(int, scene);
    QFETCH(int, frame);
    TEditorFixture f({Example});
    TMainForm &main = f.Main();
    if (scene == 2) {
        main.Action("MenuControls")->menu()->aboutToShow(); // the scene list is built as the menu opens
        main.Action("MIGotoScene")->menu()->actions().at(1)->trigger();
    }
    if (frame >= 0) {
        QLineEdit *box = main.FrameBox();
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QString::number(frame));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.Doc().Card().CurrentFrame, frame);
    }
    frame = qMax(frame, 0);

    const QString png = f.Root() + "render.png";
    const TCliRun run = RunCli(f.Root() + "cli", {"render", Example, png, "--scene", QString::number(scene),
                                                   "--frame", QString::number(frame)});
    QCOMPARE(run.Exit, 0);
    const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QImage shown = main.StageView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), rendered.size());
    QVERIFY(shown == rendered);
}

void TMainFormTest::playingTicksTheFrameAndStopComesBack()
{
    TEditorFixture f({Example});
    TMainForm &main = f.Main();
    main.Action("MIPlayScene")->trigger();
    QVERIFY(main.Document().Playback().Playing());
    QVERIFY(main.PlayTimer().isActive());
    QTRY_VERIFY(main.FrameBox()->text().toInt() >= 3);
    QVERIFY(!main.Action("MenuFile")->isEnabled());
    QTest::keyClick(&main, Qt::Key_Space);
    QVERIFY(!main.Document().Playback().Playing());
    QVERIFY(!main.PlayTimer().isActive());
    QVERIFY(main.Action("MenuFile")->isEnabled());
    QCOMPARE(main.FrameBox()->text(), QString::number(f.Doc().Card().CurrentFrame));
    QTest::keyClick(&main, Qt::Key_Home, Qt::ControlModifier); // "Re&wind Scene"
    QCOMPARE(f.Doc().Card().CurrentFrame, 0);
    QCOMPARE(main.FrameBox()->text(), QString("0"));
}

void TMainFormTest::theCaptionAndTheItemCountFollowTheCard()
{
    TEditorFixture f;
    TMainForm &main = f.Main();
    QCOMPARE(main.CaptionText(), QString("Sitelarks - Untitled: Scene 1"));
    QCOMPARE(main.ItemCountLabel()->text(), QString("0 items in scene "));
    main.Action("MIAddScene")->trigger();
    QCOMPARE(main.CaptionText(), QString("Sitelarks - Untitled: Scene 2 (unlinked)"));
    QVERIFY(main.OpenCard(Example));
    QCOMPARE(main.CaptionText(), QString("Sitelarks - 02-two-scenes.orv: Scene 1"));
    QCOMPARE(main.ItemCountLabel()->text(), QString("6 items in scene "));
}

void TMainFormTest::theFrameButtonsAndRewindStepTheTimeline()
{
    TEditorFixture f({Example});
    TMainForm &main = f.Main();
    auto click = [&](const char *name) {
        TBmpButton *button = main.Button(name);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    };
    click("BtnFrameForward");
    click("BtnFrameForward");
    QCOMPARE(f.Doc().Card().CurrentFrame, 2);
    QCOMPARE(main.FrameBox()->text(), QString("2"));
    click("BtnFrameBack");
    QCOMPARE(f.Doc().Card().CurrentFrame, 1);
    click("BtnRewind");
    QCOMPARE(f.Doc().Card().CurrentFrame, 0);
    QCOMPARE(main.Action("MIEditUndo")->text(), QString("&Undo rewind scene"));
    click("BtnFrameBack"); // nothing before frame 0
    QCOMPARE(f.Doc().Card().CurrentFrame, 0);
}

void TMainFormTest::minimisingStopsPlayback()
{
    TEditorFixture f({Example});
    TMainForm &main = f.Main();
    QTest::keyClick(&main, Qt::Key_Space);
    QVERIFY(f.Doc().Playback().Playing());
    main.showMinimized();
    QTRY_VERIFY(!f.Doc().Playback().Playing());
    QVERIFY(!main.PlayTimer().isActive());
}

// The texts of a window's labels, in the order they were made.
QStringList LabelTexts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window))
            texts << label->text();
    return texts;
}

void TMainFormTest::estimatedPerformanceShowsTheCoreEstimate()
{
    TEditorFixture f({Example});
    const std::optional<TPerformanceEstimate> expected = EstimateCardPerformance(f.Doc().Card());
    const std::optional<TAdPackageReport> budget = CardAdBudget(f.Doc());
    QVERIFY(expected && budget);
    QStringList shown;
    const auto answered = AnswerNextModal([&shown](QWidget *form) {
        shown = LabelTexts(form);
        QTest::keyClick(form, Qt::Key_Return);
    }, "TStatForm");
    QTest::keyClick(&f.Main(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(*answered);
    QVERIFY(!shown.contains("your Sitelark has been successfully exported"));
    QVERIFY(shown.contains(expected->Rating));
    QVERIFY(shown.contains(QString::number(expected->StreamingSeconds) + " seconds per scene."));
    for (const TModemRow &row : expected->Rows) {
        QVERIFY(shown.contains(row.Modem));
        QVERIFY(shown.contains(QString::number(row.Netscape) + " sec."));
    }
    // Beside the modem table: today's connections and the card's budget as an ad package.
    QVERIFY(shown.contains("Today's connections:"));
    QCOMPARE(expected->Connections.size(), 3);
    for (const TConnectionRow &row : expected->Connections) {
        QVERIFY(shown.contains(row.Name));
        QVERIFY2(shown.contains(QString::number(row.Seconds, 'f', 2) + " sec."), qPrintable(shown.join('|')));
        QVERIFY(shown.contains(QStringLiteral("%1 Mbit/s, %2 ms").arg(row.MbitPerSecond).arg(row.LatencyMs)));
    }
    QVERIFY(shown.contains("As an ad package (IAB):"));
    for (const TBudgetRule &rule : budget->Rules)
        QVERIFY2(shown.contains(BudgetRuleText(rule)), qPrintable(BudgetRuleText(rule)));
}

void TMainFormTest::exportAsksForTheFolderAndShowsTheEstimate()
{
    TEditorFixture f({Example});
    const QString chosen = f.Root() + "published/banner";
    QDir().mkpath(f.Root() + "published");
    AnswerNextModal([chosen](QWidget *dialog) {
        auto *file = static_cast<QFileDialog *>(dialog);
        file->selectFile(chosen);
        QMetaObject::invokeMethod(file, "accept");
    }, "QFileDialog");
    QStringList shown;
    const auto estimated = AnswerNextModal([&shown](QWidget *form) {
        shown = LabelTexts(form);
        QTest::keyClick(form, Qt::Key_Return);
    }, "TStatForm");
    QTest::keyClick(&f.Main(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(*estimated);
    QVERIFY(shown.contains("your Sitelark has been successfully exported"));
    const QStringList written = QDir(f.Root() + "published/banner").entryList(QDir::Files);
    QVERIFY2(written.contains("banner.html") && written.contains("banner.dsc"), qPrintable(written.join(' ')));
}

void TMainFormTest::exportAdPackageWritesTheZipForTheChosenNetwork()
{
    TEditorFixture f({Example});
    const qint32 frame = f.Doc().Card().CurrentFrame;
    TScene *scene = f.Doc().Card().CurrentScene;
    const QString chosen = f.Root() + "spring";
    AnswerNextModal([chosen](QWidget *dialog) {
        auto *file = static_cast<QFileDialog *>(dialog);
        file->selectNameFilter("Campaign Manager 360 ad package (*.zip)");
        file->selectFile(chosen);
        QMetaObject::invokeMethod(file, "accept");
    }, "QFileDialog");
    QString report;
    const auto reported = AnswerNextModal([&report](QWidget *box) {
        report = LabelTexts(box).join('\n');
        QTest::keyClick(box, Qt::Key_Return);
    }, "TMsgForm");
    f.Main().Action("MIFileExportAd")->trigger();
    QVERIFY(*reported);
    QVERIFY2(report.contains("Ad package for Campaign Manager 360: "), qPrintable(report));
    QVERIFY(report.contains("pass zip size: "));
    QVERIFY(report.contains("Exit clickTag: https://example.com/spring"));
    QVERIFY(QFileInfo(chosen + ".zip").size() > 0);
    QVERIFY(QFileInfo::exists(chosen + "-backup.gif"));
    QVERIFY(QFileInfo::exists(chosen + "-backup-static.gif"));
    // The card is where it was.
    QCOMPARE(f.Doc().Card().CurrentFrame, frame);
    QCOMPARE(f.Doc().Card().CurrentScene, scene);
    QVERIFY(!f.Doc().Playback().Playing());
}

QTEST_MAIN(TMainFormTest)
#include "test_editor_mainform.moc"
