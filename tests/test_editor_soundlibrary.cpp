// The sound library window and the other library and replace flows of the
// media windows, with the real editor and the build's library: a category,
// a group and two sounds picked and copied into the sound magazine, Cancel
// adding nothing, the group panel's arrows, Item > Replace handing the
// picked name to the item, and a long import cancelled in its progress
// window leaving only whole files.
#include "commands/carddocument.h"
#include "commands/mediacommands.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "editor/bmpbutton.h"
#include "editor/clearpaintbox.h"
#include "editor/magazineform.h"
#include "editor/seform.h"
#include "editor/soundform.h"
#include "media/animimport.h"
#include "media/imageimport.h"
#include "media/imageload.h"
#include "media/magazine.h"
#include "media/medialib.h"
#include "media/soundlist.h"
#include "media/soundplay.h"
#include "media/soundplayer.h"
#include "support/editorfixture.h"
#include "support/modalscript.h"
#include "support/scriptedquestions.h"
#include "support/wavfixture.h"
#include "media/soundimport.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A tab acts when the mouse goes down on it.
void PressTab(TBmpButton *tab)
{
    QTest::mousePress(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
    QTest::mouseRelease(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
}

// Clicks the group's line in the group panel.
void ClickGroup(TSoundForm *form, const QString &group)
{
    const int line = int(form->Groups().indexOf(group)) - form->ScrollOffset();
    QVERIFY2(line >= 0, qPrintable(group));
    QTest::mouseClick(form->GroupPanel, Qt::LeftButton, Qt::NoModifier,
                      QPoint(TSoundForm::GroupTextLeft + 5, form->GroupLineTop(line) + 4));
}

void ClickLine(QListWidget *list, const QString &name)
{
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
}

QStringList Lines(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

QStringList SelectedLines(const QListWidget *list)
{
    QStringList names;
    for (const QListWidgetItem *item : list->selectedItems())
        names << item->text();
    return names;
}

// Closes a step's window should a failed check have left it open.
struct TCloseAfter
{
    QWidget *Window;
    ~TCloseAfter()
    {
        if (Window->isVisible())
            static_cast<QDialog *>(Window)->reject();
    }
};

// Clicks a line of the sound list and then "Add To Magazine".
void AddSound(TSoundForm *form, const QString &name)
{
    ClickLine(form->SoundListBox, name);
    QVERIFY(!form->AddButton->Dimmed());
    Click(form->AddButton);
    QVERIFY(form->AddButton->Dimmed());
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WriteSoundList(const QString &folder, int groups)
{
    QString text;
    for (int g = 1; g <= groups; ++g)
        text += QStringLiteral("deflib\\sound\\chime\tChime %1\tVOICE\tGroup %2\t%1\r\n")
                    .arg(g)
                    .arg(g, 2, 10, QLatin1Char('0'));
    const QString path = folder + QStringLiteral("sound.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Media added to the magazines are saved with the card: the caption marks
// the change, and closing the editor asks first; No closes it.
void CloseWithoutSaving(TModalScript &script, TEditorFixture &f)
{
    QVERIFY(f.Main().isWindowModified());
    script.Then(QStringLiteral("Confirm"), [](QWidget *box) { QTest::keyClick(box, Qt::Key_N, Qt::ShiftModifier); });
    f.Main().close();
    QCOMPARE(script.Left(), QStringList());
    QVERIFY(!f.Main().isVisible());
}

} // namespace

class TestEditorSoundLibrary : public QObject
{
    Q_OBJECT

    TRecordingSoundPlayer FPlayer;

private slots:
    void init()
    {
        FPlayer.FCalls.clear();
    }

    // Libraries > Sound (F8): a category and a group chosen, two sounds heard
    // and added (the second by OK itself), then the sound magazine shows
    // them beside the sound it had (in order regardless of case) without
    // its Insert button.
    void twoSoundsPickedAndOkFillTheSoundMagazine()
    {
        TEditorFixture f;
        QVERIFY(f.Started);
        SetSoundPlayer(&FPlayer);
        QTemporaryDir source;
        TScriptedQuestions questions;
        QVERIFY(ImportSound(WriteTestFile(source.path(), QStringLiteral("intro.wav"),
                                          PcmWav(1, 8000, 8, std::vector<int>(800, 128))),
                            questions) >= 0);
        TModalScript script;
        QStringList magazineLines;
        bool insertShown = true;
        script.Then(QStringLiteral("Sound Library"), [&](QWidget *window) {
            TCloseAfter close{window};
            auto *form = static_cast<TSoundForm *>(window);
            QCOMPARE(form->Category(), int(TSoundForm::scEffects)); // the first opening
            QVERIFY(form->OkButton->Dimmed());
            PressTab(form->CategoryTabs[TSoundForm::scVoice]);
            QCOMPARE(form->Category(), int(TSoundForm::scVoice));
            QVERIFY(form->CategoryTabs[TSoundForm::scVoice]->Pressed());
            QVERIFY(!form->CategoryTabs[TSoundForm::scEffects]->Pressed());
            QCOMPARE(form->CurrentGroup(), form->Groups().first());
            ClickGroup(form, QStringLiteral("Greetings"));
            QCOMPARE(form->CurrentGroup(), QStringLiteral("Greetings"));
            QCOMPARE(Lines(form->SoundListBox), (QStringList{"Goodbye", "Hello", "Welcome"}));
            QVERIFY(form->PlayLoopButton->Dimmed());

            ClickLine(form->SoundListBox, QStringLiteral("Hello"));
            QCOMPARE(form->CurrentSound(), QStringLiteral("deflib\\sound\\hello"));
            QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("play ") + LibrarySoundFile());
            QCOMPARE(FileBytes(LibrarySoundFile()), ExtractLibraryEntry(QStringLiteral("deflib\\sound\\hello.wav")));
            QVERIFY(!form->OkButton->Dimmed());
            Click(form->PlayLoopButton);
            QVERIFY(form->Looping());
            QCOMPARE(form->PlayLoopButton->Caption, QStringLiteral("Stop"));
            QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("loop ") + LibrarySoundFile());
            Click(form->PlayLoopButton);
            QVERIFY(!form->Looping());
            QCOMPARE(FPlayer.FCalls.last(), QStringLiteral("stop"));
            AddSound(form, QStringLiteral("Hello"));
            // the same sound once more: nothing to add
            ClickLine(form->SoundListBox, QStringLiteral("Welcome"));
            ClickLine(form->SoundListBox, QStringLiteral("Hello"));
            QVERIFY(form->AddButton->Dimmed());
            ClickLine(form->SoundListBox, QStringLiteral("Welcome"));
            QCOMPARE(form->AddList().Count(), 1);
            Click(form->OkButton);
        });
        script.Then(QStringLiteral("Sound Magazine"), [&](QWidget *window) {
            TCloseAfter close{window};
            auto *magazine = static_cast<TSoundMagazineForm *>(window);
            magazineLines = Lines(magazine->ObjectListBox);
            insertShown = magazine->InsertButton->isVisible();
            QTest::keyClick(magazine, Qt::Key_Escape);
        });
        QTest::keyClick(&f.Main(), Qt::Key_F8);
        QCOMPARE(script.Left(), QStringList());
        QCOMPARE(magazineLines, (QStringList{"Hello", "intro", "Welcome"}));
        QVERIFY(!insertShown);
        QVERIFY(!f.App->SoundMagazineForm().InsertButton->isHidden());
        QVERIFY(FPlayer.FCalls.endsWith(QStringLiteral("stop")));

        const TMagazine &sounds = SoundMagazine();
        for (const char *name : {"hello", "welcome"}) {
            const QString title = QString::fromLatin1(name).replace(0, 1, QChar::fromLatin1(name[0]).toUpper());
            const auto *record = dynamic_cast<const TSoundDB *>(sounds.FindRecord(title));
            QVERIFY2(record, name);
            const QString path = QStringLiteral("deflib\\sound\\") + QLatin1String(name) + QStringLiteral(".wav");
            QCOMPARE(record->FOrigin, QStringLiteral("LIB\\") + path);
            QCOMPARE(record->FFileName, title + QStringLiteral(".wav"));
            QVERIFY(record->FLength > 0);
            QCOMPARE(record->FSampleRate, 22050);
            QCOMPARE(FileBytes(sounds.Folder() + record->FFileName), ExtractLibraryEntry(path));
        }
        // the magazine file was written when the window closed
        SoundMagazine().LoadMagazine();
        QCOMPARE(SoundMagazine().ListedNames().size(), 3);
        QVERIFY(SoundMagazine().FindRecord(QStringLiteral("Welcome")));
        SetSoundPlayer(nullptr);
        CloseWithoutSaving(script, f);
    }

    // The sound magazine's Library button; three sounds added and Cancel:
    // the magazine stays as it was, and the window opens next time on the
    // category and group left, with an empty add list.
    void cancelAfterAddingThreeSoundsAddsNothing()
    {
        TEditorFixture f;
        QVERIFY(f.Started);
        SetSoundPlayer(&FPlayer);
        TModalScript script;
        QStringList afterCancel{"not seen"};
        const auto pickThree = [&](QWidget *window) {
            TCloseAfter close{window};
            auto *form = static_cast<TSoundForm *>(window);
            ClickGroup(form, QStringLiteral("Bells"));
            for (const char *name : {"Chime", "Ding", "Door Bell"})
                AddSound(form, QLatin1String(name));
            QCOMPARE(form->AddList().Count(), 3);
            Click(form->CancelButton);
        };
        const auto secondLook = [&](QWidget *window) {
            TCloseAfter close{window};
            auto *form = static_cast<TSoundForm *>(window);
            QCOMPARE(form->CurrentGroup(), QStringLiteral("Bells"));
            QCOMPARE(form->AddList().Count(), 0);
            QVERIFY(form->OkButton->Dimmed());
            QTest::keyClick(form, Qt::Key_Escape);
        };
        // The library windows open inside the magazine's step: each gets an
        // answerer of its own (a step's timer does not fire inside itself).
        script.Then(QStringLiteral("Sound Magazine"), [&](QWidget *window) {
            TCloseAfter close{window};
            auto *magazine = static_cast<TSoundMagazineForm *>(window);
            QVERIFY(magazine->LibraryButton->isVisible());
            const auto first = AnswerNextModal(pickThree, "TSoundForm");
            Click(magazine->LibraryButton);
            QVERIFY(*first);
            afterCancel = Lines(magazine->ObjectListBox);
            const auto second = AnswerNextModal(secondLook, "TSoundForm");
            Click(magazine->LibraryButton);
            QVERIFY(*second);
            QTest::keyClick(magazine, Qt::Key_Escape);
        });
        f.App->SoundMagazineForm().ShowMagazine();
        QCOMPARE(script.Left(), QStringList());
        QCOMPARE(afterCancel, QStringList());
        QCOMPARE(SoundMagazine().Count(), 0);
        QCOMPARE(QDir(SoundMagazine().Folder()).entryList({QStringLiteral("*.wav")}, QDir::Files), QStringList());
        SetSoundPlayer(nullptr);
        f.Main().close();
    }

    // A sound heard in a group the user then left is not added by OK: only
    // what was added, and the sound selected in the list shown.
    void okAddsNoSoundOfAGroupLeftBehind()
    {
        TEditorFixture f;
        QVERIFY(f.Started);
        SetSoundPlayer(&FPlayer);
        TLibItemsCont sounds;
        const auto answered = AnswerNextModal([](QWidget *window) {
            TCloseAfter close{window};
            auto *form = static_cast<TSoundForm *>(window);
            ClickGroup(form, QStringLiteral("Bells"));
            AddSound(form, QStringLiteral("Chime"));
            ClickGroup(form, QStringLiteral("Buttons"));
            ClickLine(form->SoundListBox, QStringLiteral("Pop")); // heard, not added
            ClickGroup(form, QStringLiteral("Alarms"));
            QVERIFY(form->CurrentSound().isEmpty());
            QVERIFY(!form->OkButton->Dimmed()); // the add list holds Chime
            Click(form->OkButton);
        }, "TSoundForm");
        QCOMPARE(OpenSoundLibrary(f.App->SoundLibrary(), sounds), int(TSoundForm::srOk));
        QVERIFY(*answered);
        QCOMPARE(sounds.Count(), 1);
        QCOMPARE(sounds.Item(0)->FName, QStringLiteral("Chime"));
        QCOMPARE(sounds.Item(0)->FPath, QStringLiteral("deflib\\sound\\chime.wav"));
        QCOMPARE(f.App->SoundLibrary().AddList().Count(), 0);
        SetSoundPlayer(nullptr);
        f.Main().close();
    }

    // Without the built-in library's folder F8 says so and nothing else happens.
    void aMissingLibraryIsReported()
    {
        TEditorFixture f;
        QVERIFY(f.Started);
        const QString missing = f.Root() + QStringLiteral("no such library/");
        Settings().searchLibrary = missing;
        QStringList texts;
        const auto answered = AnswerNextModal([&texts](QWidget *box) {
            texts << box->windowTitle();
            for (const QLabel *label : box->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().isEmpty())
                    texts << label->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(&f.Main(), Qt::Key_F8);
        QVERIFY(*answered);
        QVERIFY2(texts.contains(QStringLiteral("Can not find ") + missing), qPrintable(texts.join('|')));
        QVERIFY(!f.App->SoundMagazineForm().isVisible());
        QCOMPARE(SoundMagazine().Count(), 0);
        f.Main().close();
    }

    // More than nine groups bring the arrows; each moves eight groups and
    // selects the first one shown.
    void theGroupArrows_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<QList<int>>("offsetsDown"); // after one and two presses of the down arrow
        QTest::newRow("9 groups, no arrows") << 9 << QList<int>{};
        QTest::newRow("10 groups") << 10 << QList<int>{8, 8};
        QTest::newRow("17 groups") << 17 << QList<int>{8, 16};
    }
    void theGroupArrows()
    {
        QFETCH(int, groups);
        QFETCH(QList<int>, offsetsDown);
        TEditorFixture f;
        QVERIFY(f.Started);
        SetSoundPlayer(&FPlayer);
        LoadSoundList(WriteSoundList(f.Root(), groups));
        TSoundForm form(&f.Main());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        PressTab(form.CategoryTabs[TSoundForm::scVoice]);
        QCOMPARE(form.Groups().size(), groups);
        QCOMPARE(form.UpArrow->isVisible(), !offsetsDown.isEmpty());
        QCOMPARE(form.DownArrow->isVisible(), !offsetsDown.isEmpty());
        // every shown line can be clicked; nine fit the panel
        ClickGroup(&form, QStringLiteral("Group 09"));
        QCOMPARE(form.CurrentGroup(), QStringLiteral("Group 09"));
        QCOMPARE(Lines(form.SoundListBox), QStringList{"Chime 9"});
        for (int offset : offsetsDown) {
            Click(form.DownArrow);
            QCOMPARE(form.ScrollOffset(), offset);
            QCOMPARE(form.CurrentGroup(), form.Groups().at(offset));
        }
        if (!offsetsDown.isEmpty()) {
            Click(form.UpArrow);
            QCOMPARE(form.ScrollOffset(), offsetsDown.last() - 8);
            QCOMPARE(form.CurrentGroup(), form.Groups().at(form.ScrollOffset()));
        }
        form.hide();
        LoadSoundList();
        SetSoundPlayer(nullptr);
        f.Main().close();
    }

    // The image and animation windows' Library button names the library of
    // the window's kind and opens the search engine on it.
    void libraryButtonsOpenTheSearchEngine_data()
    {
        QTest::addColumn<int>("kind"); // 0 image, 1 background, 2 animation
        QTest::addColumn<QString>("library");
        QTest::newRow("image") << 0 << "Image Library";
        QTest::newRow("background") << 1 << "Background Library";
        QTest::newRow("animation") << 2 << "Animation Library";
    }
    void libraryButtonsOpenTheSearchEngine()
    {
        QFETCH(int, kind);
        QFETCH(QString, library);
        TEditorFixture f;
        QVERIFY(f.Started);
        TMagazineForm *form = &f.App->ImageMagazineForm();
        if (kind == 2)
            form = &f.App->AnimMagazineForm();
        else
            f.App->ImageMagazineForm().SetKind(kind == 1 ? TImageMagazineForm::mkBackground : TImageMagazineForm::mkImage);
        QString caption, searchTitle;
        TModalScript script;
        script.Then(form->windowTitle(), [&](QWidget *window) {
            TCloseAfter close{window};
            caption = form->LibraryButton->Caption;
            Click(form->LibraryButton);
            QTest::keyClick(window, Qt::Key_Escape);
        });
        const auto answered = AnswerNextModal([&searchTitle](QWidget *window) {
            searchTitle = static_cast<TStdOrvitForm *>(window)->TitleLabel->text();
            QTest::keyClick(window, Qt::Key_Escape);
        }, "TSEMainForm");
        form->ShowMagazine();
        QCOMPARE(script.Left(), QStringList());
        QVERIFY(*answered);
        QCOMPARE(caption, library);
        QCOMPARE(searchTitle, library);
        f.Main().close();
    }

    // Item > Replace opens the item's magazine on its picture; Close keeps
    // it, Insert hands the picked name (and an animation's frames) to the
    // item, with one undo step and the use counts moved.
    void replaceHandsThePickedNameToTheItem_data()
    {
        QTest::addColumn<bool>("animation");
        QTest::newRow("image item") << false;
        QTest::newRow("animation item") << true;
    }
    void replaceHandsThePickedNameToTheItem()
    {
        QFETCH(bool, animation);
        TEditorFixture f;
        QVERIFY(f.Started);
        QTemporaryDir source;
        const auto picture = [&source](const QString &name, QRgb colour) {
            QImage image(16, 12, QImage::Format_RGB32);
            image.fill(colour);
            const QString path = source.filePath(name);
            image.save(path);
            return path;
        };
        TScriptedQuestions questions;
        TMagazine &magazine = animation ? AnimMagazine() : ImageMagazine();
        if (animation)
            QCOMPARE(ImportAnimationFiles({picture("walk1.bmp", qRgb(200, 0, 0)), picture("walk2.bmp", qRgb(0, 0, 200)),
                                           picture("run1.bmp", qRgb(0, 0, 200)), picture("run2.bmp", qRgb(0, 200, 0)),
                                           picture("run3.bmp", qRgb(200, 0, 0))},
                                          questions)
                         .size(),
                     2);
        else
            QCOMPARE(ImportImageFiles({picture("walk.bmp", qRgb(200, 0, 0)), picture("run.bmp", qRgb(0, 0, 200))}, questions)
                         .size(),
                     2);
        TItemBase *item = animation ? InsertAnimItem(f.Doc(), QStringLiteral("walk"), 2)
                                    : InsertImageItem(f.Doc(), QStringLiteral("walk"));
        QVERIFY(item);
        const auto *shown = dynamic_cast<const TItemImage *>(item->FGfx);
        QVERIFY(shown);
        const QString undoBefore = f.Doc().History().UndoCaption();
        const QString title = animation ? QStringLiteral("Animation Magazine") : QStringLiteral("Image Magazine");

        TModalScript script;
        QStringList preselected;
        script.Then(title, [&](QWidget *window) {
            TCloseAfter close{window};
            preselected = SelectedLines(static_cast<TMagazineForm *>(window)->ObjectListBox);
            QTest::keyClick(window, Qt::Key_Escape);
        });
        script.Then(title, [&](QWidget *window) {
            TCloseAfter close{window};
            auto *form = static_cast<TMagazineForm *>(window);
            ClickLine(form->ObjectListBox, QStringLiteral("run"));
            Click(form->InsertButton);
        });
        QAction *replace = f.Main().Action(QStringLiteral("MIItemReplace"));
        f.Main().UpdateMenus();
        QVERIFY(replace->isEnabled());
        replace->trigger();
        QCOMPARE(preselected, QStringList{"walk"});
        QCOMPARE(shown->FMediaName, QStringLiteral("walk"));
        QCOMPARE(f.Doc().History().UndoCaption(), undoBefore);
        replace->trigger();
        QCOMPARE(script.Left(), QStringList());
        QCOMPARE(f.Doc().Card().SelectedItem, item);
        QCOMPARE(shown->FMediaName, QStringLiteral("run"));
        if (animation)
            QCOMPARE(static_cast<const TItemAnim *>(shown)->FFrameCount, 3);
        QCOMPARE(f.Doc().History().UndoCaption(), QStringLiteral("&Undo replace item"));
        QCOMPARE(magazine.FindRecord(QStringLiteral("run"))->FTimesUsed, 1);
        QCOMPARE(magazine.FindRecord(QStringLiteral("walk"))->FTimesUsed, 0);
    }

    // Many large pictures: the progress window comes up, and its Cancel
    // stops before the next file. What was imported is whole (file and
    // record alike), nothing else is in the folder or the magazine file.
    void aCancelledImportLeavesOnlyWholeFiles()
    {
        TEditorFixture f;
        QVERIFY(f.Started);
        ReductionNotification() = false;
        QTemporaryDir source;
        QStringList files;
        QRandomGenerator random(7);
        for (int i = 0; i < 16; ++i) {
            QImage image(900, 700, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] = 0xFF000000u | (random.generate() & 0x00FFFFFFu);
            }
            files << source.filePath(QStringLiteral("photo%1.png").arg(QChar(char16_t(u'a' + i))));
            QVERIFY(image.save(files.last()));
        }
        TImageMagazineForm &images = f.App->ImageMagazineForm();

        int doneWhenCancelled = -1;
        QTimer watcher;
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto *progress = images.findChild<QProgressDialog *>(QStringLiteral("ImportProgress"));
            if (!progress || !progress->isVisible() || doneWhenCancelled >= 0)
                return;
            doneWhenCancelled = progress->value();
            Click(progress->findChild<QPushButton *>());
        });
        TModalScript script;
        script.Then(QStringLiteral("Image Magazine"), [&](QWidget *window) {
            TCloseAfter close{window};
            auto *form = static_cast<TImageMagazineForm *>(window);
            QTimer::singleShot(0, [&files] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QStringList quoted;
                for (const QString &file : files)
                    quoted << QLatin1Char('"') + file + QLatin1Char('"');
                edit->setText(quoted.join(QLatin1Char(' ')));
                QTest::keyClick(edit, Qt::Key_Return);
            });
            watcher.start();
            Click(form->ImportButton);
            watcher.stop();
            QTest::keyClick(form, Qt::Key_Escape);
        });
        images.SetKind(TImageMagazineForm::mkImage);
        images.ShowMagazine();
        QCOMPARE(script.Left(), QStringList());
        QVERIFY2(doneWhenCancelled >= 1, "the progress window never showed");

        TMagazine &magazine = ImageMagazine();
        const QStringList names = magazine.ListedNames();
        QVERIFY2(names.size() >= doneWhenCancelled && names.size() < files.size(), qPrintable(names.join(',')));
        QStringList expected, bitmaps;
        for (qsizetype i = 0; i < names.size(); ++i) {
            expected << QStringLiteral("photo%1").arg(QChar(char16_t(u'a' + i)));
            bitmaps << expected.last() + QStringLiteral(".bmp");
        }
        QCOMPARE(names, expected);
        QCOMPARE(QDir(magazine.Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList{"ImageMagazine.INI"} + bitmaps);
        for (const QString &name : names) {
            const auto *record = dynamic_cast<const TImageDB *>(magazine.FindRecord(name));
            QVERIFY(record);
            const QString file = magazine.Folder() + record->FFileName;
            QCOMPARE(QFileInfo(file).size(), qint64(record->FFileSize));
            const QImage written(file);
            QCOMPARE(written.size(), QSize(900, 700));
            QCOMPARE(written.format(), QImage::Format_Indexed8);
        }
        magazine.LoadMagazine();
        QCOMPARE(magazine.ListedNames(), names);
        CloseWithoutSaving(script, f);
    }
};

QTEST_MAIN(TestEditorSoundLibrary)
#include "test_editor_soundlibrary.moc"
