// The open card as a project: Save and Open through real ".orv" files, the
// working copy, the save-changes snapshot, the messages of the failure cases
// and the card that stays open when a file cannot be read.
#include "document/actions.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/maskedbitmap.h"
#include "base/messages.h"
#include "document/projectarchive.h"
#include "document/registerclasses.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "media/imageimport.h"
#include "media/magazine.h"
#include "media/mediaremove.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "base/settings.h"
#include "support/filebytes.h"
#include "support/messagecollector.h"
#include "support/samplecard.h"
#include "support/scriptedquestions.h"
#include "support/testenv.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// relative path -> bytes of the card's files in a working copy (the lock
// file and the "."-named folders are the program's, not the card's)
QMap<QString, QByteArray> CardFiles(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(dir).relativeFilePath(it.next());
        if (rel != QLatin1String(WorkingLockFileName) && !rel.startsWith(u'.'))
            files.insert(rel, ReadBytes(dir + rel));
    }
    return files;
}

// The entry names of a project archive, in order.
QStringList ArchiveEntries(const QString &archive)
{
    const QByteArray bytes = ReadBytes(archive);
    QStringList names;
    qsizetype pos = ProjectArchiveHeaderSize;
    while (pos + ArchiveEntryHeaderSize <= bytes.size()) {
        const QList<QByteArray> parts = bytes.mid(pos, ArchiveEntryHeaderSize).split(';');
        names << QString::fromUtf8(parts[0]);
        pos += ArchiveEntryHeaderSize + parts[1].toLongLong();
    }
    return names;
}

QByteArray Crlf(const QStringList &lines)
{
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

TItemBase *ItemAt(const TCard &card, int scene, int item)
{
    return card.SceneAt(scene)->ItemAt(item);
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnv> FEnv;
    std::unique_ptr<TCardDocument> FDoc;
    std::unique_ptr<TMessageCollector> FLog;

    QString Work() const { return Settings().InstanceTempDir; }
    QString Path(const QString &name) const { return FEnv->Root() + name; }

    // The sample card saved as "sample.orv"; answers its path.
    QString SaveSample()
    {
        BuildSampleCard(FDoc->Card());
        const QString path = Path("sample.orv");
        if (!FDoc->SaveAs(path))
            return QString();
        return path;
    }

    // A copy of an archive whose unpacked files were changed by edit.
    QString Repacked(const QString &archive, const QString &name, const std::function<void(const QString &)> &edit)
    {
        const QString dir = Path("repack-" + name + "/");
        QDir().mkpath(dir);
        for (const char *folder : {"Image", "Animation", "Sound"})
            QDir().mkpath(dir + folder);
        UnpackArchive(archive, dir);
        edit(dir);
        const QString path = Path(name + ".orv");
        PackDirectory(dir, path);
        return path;
    }

private slots:
    void init()
    {
        FEnv = std::make_unique<TTestEnv>();
        RegisterDocumentClasses();
        FDoc = std::make_unique<TCardDocument>();
        FDoc->NewEmptyProject();
        FLog = std::make_unique<TMessageCollector>();
    }

    void cleanup()
    {
        FLog.reset();
        FDoc.reset();
        FEnv.reset();
    }

    void newEmptyProjectIsUntitledOverAnEmptyWorkingCopy()
    {
        WriteBytes(Work() + "Image/Stray.bmp", "x");
        WriteBytes(Work() + "preview/index.html", "x");
        QSignalSpy caption(FDoc.get(), &TCardDocument::captionChanged);
        FDoc->NewEmptyProject();
        QCOMPARE(FDoc->ProjectName, QString("Untitled"));
        QVERIFY(FDoc->ProjectFile.isEmpty());
        QCOMPARE(QDir(Work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"Animation", "Image", "Sound", "Temp"}));
        QVERIFY(QDir(Work() + "Image").isEmpty());
        QCOMPARE(FDoc->Card().SceneCount(), 1);
        QVERIFY(!FDoc->IsModified());
        QCOMPARE(caption.count(), 1);
    }

    void saveArchivesTheWorkingCopyWithoutPreviewAndLock()
    {
        BuildSampleCard(FDoc->Card());
        WriteBytes(Work() + "preview/index.html", "<html>");
        const QString path = Path("out/first.orv");
        QDir().mkpath(Path("out"));
        QVERIFY(FDoc->SaveAs(path));
        QVERIFY(FLog->Messages.isEmpty());

        QCOMPARE(FDoc->ProjectFile, path);
        QCOMPARE(FDoc->ProjectName, QString("first.orv"));
        QCOMPARE(Settings().CardSaveDir, Path("out/"));
        QVERIFY(!QFileInfo::exists(Work() + "preview"));
        QCOMPARE(ArchiveEntries(path),
                 (QStringList{"Animation\\AnimMagazine.INI", "Animation\\Runner.bmp", "Card.Dat", "Image\\ImageMagazine.INI",
                              "Image\\Logo.bmp", "Image\\Sky.bmp", "Sound\\Ding.wav", "Sound\\SoundMagazine.INI"}));
        const QByteArray card = ReadBytes(Work() + "Card.Dat");
        QVERIFY(card.startsWith("Ver970609\r\n400\r\n100\r\n2\r\nTScene\r\n  Scene 1\r\n  TStage\r\n"));
        QVERIFY(!FDoc->IsModified());
    }

    void saveWithoutProjectFileAsksForSaveAs()
    {
        QVERIFY(!FDoc->Save());
        QVERIFY(FLog->Messages.isEmpty());
    }

    void openRestoresTheCardLineForLine()
    {
        const QString path = SaveSample();
        QVERIFY(!path.isEmpty());
        const QByteArray savedCard = ReadBytes(Work() + "Card.Dat");
        const QMap<QString, QByteArray> savedFiles = CardFiles(Work());

        FDoc->NewEmptyProject();
        QVERIFY(CardFiles(Work()).isEmpty());
        QSignalSpy changed(FDoc.get(), &TCardDocument::cardChanged);
        QVERIFY(FDoc->OpenProject(path));
        QVERIFY(FLog->Messages.isEmpty());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(FDoc->ProjectName, QString("sample.orv"));
        QCOMPARE(FDoc->ProjectFile, path);
        QVERIFY(!FDoc->IsModified());
        QCOMPARE(CardFiles(Work()), savedFiles);

        QVERIFY(FDoc->SaveAs(Path("again.orv")));
        const QByteArray again = ReadBytes(Work() + "Card.Dat");
        QCOMPARE(QString::fromUtf8(again).split("\r\n"), QString::fromUtf8(savedCard).split("\r\n"));
    }

    void openedCardHasPaintingOrderInstancesAndLinks()
    {
        const QString path = SaveSample();
        FDoc->NewEmptyProject();
        QVERIFY(FDoc->OpenProject(path));
        const TCard &card = FDoc->Card();
        QCOMPARE(card.SceneCount(), 2);
        QCOMPARE(card.CurrentSceneIndex, 0);
        TScene *first = card.SceneAt(0);
        QCOMPARE(first->Items.Count(), 6);
        QStringList names;
        for (qsizetype i = 0; i < first->Items.Count(); ++i)
            names << first->ItemAt(i)->ClassDesc() + ":" + first->ItemAt(i)->DisplayName();
        QCOMPARE(names, (QStringList{"Image:Logo", "Animation:Runner", "Text:Hello 'wor", "Image:2 - Logo", "Image:3 - Logo",
                                     "Text:Back to th"}));
        // Items added by actions sit at their saved places and belong to their actions.
        TItemBase *logo2 = first->ItemAt(3);
        auto *add = dynamic_cast<TActionAddItem *>(logo2->FTimedEvents.At<TTimeActions>(0)->FActions[0]);
        QVERIFY(add);
        QCOMPARE(add->FItem, first->ItemAt(4));
        QCOMPARE(first->ItemAt(4)->FAddedBy, add);
        // Links to items and to a later scene are bound.
        TItemBase *logo = first->ItemAt(0);
        QCOMPARE(logo->FTimedEvents.At<TTimeActions>(0)->FTime, 10 << 16);
        auto *show = dynamic_cast<TActionShowItem *>(logo->FTimedEvents.At<TTimeActions>(0)->FActions[0]);
        QVERIFY(show);
        QCOMPARE(show->FItem, first->ItemAt(1));
        auto *toSecond = dynamic_cast<TActionGotoScene *>(first->ItemAt(2)->FGfx->FUserEvents[0]);
        QVERIFY(toSecond);
        QCOMPARE(toSecond->FScene, card.SceneAt(1));
        auto *toFirst = dynamic_cast<TActionGotoScene *>(card.SceneAt(1)->ItemAt(0)->FGfx->FUserEvents[0]);
        QCOMPARE(toFirst->FScene, first);
        // Text, pictures and magazines come back from the working copy.
        auto *text = dynamic_cast<TItemText *>(first->ItemAt(2)->FGfx);
        QCOMPARE(text->FLines, (QStringList{"  Hello 'world'", "'quoted'", "Grüße"}));
        QCOMPARE(logo->FGfx->GetWidth(), 40);
        QCOMPARE(first->Stage->TileName, QString("Sky"));
        QVERIFY(first->Stage->TilePicture);
        QCOMPARE(first->Stage->TilePicture->FrameWidth(), 16);
        QCOMPARE(ImageMagazine().FindRecord("Logo")->FTimesUsed, 3);
        QCOMPARE(AnimMagazine().FindRecord("Runner")->FTimesUsed, 1);
        // The items stand at the current frame: a press on the stage finds them.
        QVERIFY(logo->FShown);
        QCOMPARE(FDoc->Editing().StageHitTest(logo->FPosX, logo->FPosY).Item, logo);
    }

    void isModifiedFollowsChangesSavesAndOpens()
    {
        QVERIFY(!FDoc->IsModified());
        FDoc->Card().CurrentStage()->SetColor(0x00123456);
        QVERIFY(FDoc->IsModified());
        QVERIFY(FDoc->SaveAs(Path("m.orv")));
        QVERIFY(!FDoc->IsModified());
        FDoc->Card().AddScene();
        QVERIFY(FDoc->IsModified());
        QVERIFY(FDoc->OpenProject(Path("m.orv")));
        QVERIFY(!FDoc->IsModified());
        QCOMPARE(FDoc->Card().SceneCount(), 1);
        // New card empties the snapshot, so deleting the last scene asks again.
        FDoc->Card().DeleteScene();
        QVERIFY(FDoc->SavedSnapshot.IsEmpty());
        QVERIFY(FDoc->IsModified());
    }

    // Media imported or deleted are saved with the card: they count as
    // changes, so that quitting asks before they are lost.
    void isModifiedFollowsTheMagazines()
    {
        QVERIFY(!FDoc->IsModified());
        const QString picture = Path("Photo.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        TScriptedQuestions questions;
        QVERIFY(ImportImageFile(picture, questions) >= 0);
        QVERIFY(FDoc->IsModified());
        QVERIFY(FDoc->SaveAs(Path("media.orv")));
        QVERIFY(!FDoc->IsModified());
        QVERIFY(FDoc->OpenProject(Path("media.orv")));
        QVERIFY(ImageMagazine().FindRecord("Photo"));
        QVERIFY(!FDoc->IsModified());
        bool twin = false;
        QVERIFY(DeleteMedium(ImageMagazine(), "Photo", questions, twin));
        QVERIFY(FDoc->IsModified());
        QVERIFY(FDoc->Save());
        QVERIFY(!FDoc->IsModified());
        QVERIFY(FDoc->OpenProject(Path("media.orv")));
        QCOMPARE(ImageMagazine().FindRecord("Photo"), nullptr);
    }

    void snapshotComparesValuesNotIndentation()
    {
        QStringList lines = FDoc->CardSnapshot();
        for (QString &line : lines)
            line.prepend("    ");
        FDoc->SavedSnapshot = TCardSnapshot::OfLines(lines);
        QVERIFY(!FDoc->IsModified());
        lines.removeLast();
        FDoc->SavedSnapshot = TCardSnapshot::OfLines(lines);
        QVERIFY(FDoc->IsModified());
        // The same characters over other lines are another card.
        QVERIFY(TCardSnapshot::OfLines({"ab", "c"}) != TCardSnapshot::OfLines({"a", "bc"}));
        QVERIFY(TCardSnapshot::OfLines({" 'a'", "b"}) == TCardSnapshot::OfLines({"a", "  b"}));
    }

    void failedSaveKeepsTheFileAndTheModifiedState()
    {
        const QString path = SaveSample();
        const QByteArray before = ReadBytes(path);
        FDoc->Card().CurrentStage()->SetColor(0x00000001);
        FDoc->ProjectFile = Path("no/such/folder/x.orv");
        QSignalSpy shown(FDoc.get(), &TCardDocument::messageShown);
        QVERIFY(!FDoc->Save());
        QCOMPARE(FLog->Messages,
                 QStringList{"Error|Cannot write " + Path("no/such/folder/x.orv") + ": No such file or directory"});
        QCOMPARE(shown.count(), 1);
        QVERIFY(FDoc->IsModified());
        QCOMPARE(ReadBytes(path), before);
    }

    void rejectedArchiveLeavesTheOpenCardAlone()
    {
        const QString path = SaveSample();
        const QStringList card = FDoc->CardSnapshot();
        const QMap<QString, QByteArray> files = CardFiles(Work());
        const QString junk = Path("junk.orv");
        WriteBytes(junk, "PK\x03\x04 this is a zip file, not a card");

        QVERIFY(!FDoc->OpenProject(junk));
        QCOMPARE(FLog->Messages, QStringList{"Error|Not a Sitelarks Project"});
        QCOMPARE(FDoc->CardSnapshot(), card);
        QCOMPARE(FDoc->ProjectFile, path);
        QCOMPARE(CardFiles(Work()), files);
        // A save after the rejection writes the card with all its media.
        QVERIFY(FDoc->Save());
        QCOMPARE(ArchiveEntries(path).size(), 8);
    }

    void unreadableCardKeepsThePreviousCard_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<int>("truncateAt");
        QTest::newRow("unknown class") << "TItemText" << "TItemFancy" << -1;
        QTest::newRow("number does not parse") << "\r\n    30\r\n" << "\r\n    x30\r\n" << -1;
        QTest::newRow("truncated") << QString() << QString() << 300;
    }
    void unreadableCardKeepsThePreviousCard()
    {
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(int, truncateAt);
        const QString path = SaveSample();
        // The damaged copy also brings its own picture for "Logo".
        const QString damaged = Repacked(path, "damaged", [&](const QString &dir) {
            QByteArray card = ReadBytes(dir + "Card.Dat");
            if (truncateAt >= 0)
                card.truncate(truncateAt);
            else
                QVERIFY(card.contains(find.toUtf8()));
            card.replace(find.toUtf8(), replace.toUtf8());
            WriteBytes(dir + "Card.Dat", card);
            WriteBytes(dir + "Image/Logo.bmp", "not the open card's logo");
        });
        FDoc->Card().SetScene(FDoc->Card().SceneAt(1));
        FDoc->Card().SetCurTimeLine(7);
        const QStringList card = FDoc->CardSnapshot();
        const TCardSnapshot saved = FDoc->SavedSnapshot;
        const QMap<QString, QByteArray> files = CardFiles(Work());
        FLog->Messages.clear();

        QVERIFY(!FDoc->OpenProject(damaged));
        QCOMPARE(FLog->Messages.size(), 1);
        QVERIFY2(FLog->Messages[0].startsWith("Error|") && FLog->Messages[0].size() > 8, qPrintable(FLog->Messages[0]));
        QCOMPARE(FDoc->CardSnapshot(), card);
        QCOMPARE(FDoc->SavedSnapshot, saved);
        QCOMPARE(FDoc->ProjectFile, path);
        QCOMPARE(FDoc->ProjectName, QString("sample.orv"));
        QCOMPARE(FDoc->Card().CurrentSceneIndex, 1);
        QCOMPARE(FDoc->Card().CurrentFrame, 7);
        QCOMPARE(CardFiles(Work()), files);
        QVERIFY(QDir(Work()).entryList({".*"}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        // Still usable: pictures, counts and links as before, and it saves.
        QCOMPARE(ItemAt(FDoc->Card(), 0, 0)->FGfx->GetWidth(), 40);
        QCOMPARE(ImageMagazine().FindRecord("Logo")->FTimesUsed, 3);
        auto *toFirst = dynamic_cast<TActionGotoScene *>(ItemAt(FDoc->Card(), 1, 0)->FGfx->FUserEvents[0]);
        QCOMPARE(toFirst->FScene, FDoc->Card().SceneAt(0));
        QVERIFY(FDoc->Save());
        QCOMPARE(ArchiveEntries(path).size(), 8);
    }

    void openOverANewCardUnpacksStraightIn()
    {
        // Over a new card with no media nothing needs keeping for going back:
        // the card unpacks into the working copy itself, and a damaged one
        // leaves the new card and its empty folders.
        const QString path = SaveSample();
        const QMap<QString, QByteArray> files = CardFiles(Work());
        const QString damaged = Repacked(path, "damaged", [](const QString &dir) {
            QByteArray card = ReadBytes(dir + "Card.Dat");
            card.truncate(300);
            WriteBytes(dir + "Card.Dat", card);
        });
        FDoc->NewEmptyProject();
        const QStringList empty = FDoc->CardSnapshot();
        const QStringList folders{"Animation", "Image", "Sound", "Temp"};
        FLog->Messages.clear();

        QVERIFY(!FDoc->OpenProject(damaged));
        QCOMPARE(FLog->Messages.size(), 1);
        QVERIFY2(FLog->Messages[0].startsWith("Error|"), qPrintable(FLog->Messages[0]));
        QCOMPARE(FDoc->CardSnapshot(), empty);
        QCOMPARE(FDoc->ProjectName, QString("Untitled"));
        QCOMPARE(QDir(Work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), folders);
        for (const char *folder : {"Animation", "Image", "Sound"})
            QVERIFY(QDir(Work() + folder).isEmpty());
        QCOMPARE(ImageMagazine().Count(), 0);

        FLog->Messages.clear();
        QVERIFY(FDoc->OpenProject(path));
        QCOMPARE(FLog->Messages, QStringList());
        QCOMPARE(CardFiles(Work()), files);
        QVERIFY(QDir(Work()).entryList({".*"}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        QCOMPARE(ImageMagazine().FindRecord("Logo")->FTimesUsed, 3);
    }

    void headerOnlyArchiveGivesANewCard_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("header only") << QByteArray("Ver970609");
        QTest::newRow("shorter than a header") << QByteArray("Ver97");
        QTest::newRow("old header only") << QByteArray("Ver970518");
    }
    void headerOnlyArchiveGivesANewCard()
    {
        QFETCH(QByteArray, bytes);
        SaveSample();
        const QString path = Path("empty.orv");
        WriteBytes(path, bytes);
        QVERIFY(!FDoc->OpenProject(path));
        QCOMPARE(FLog->Messages, QStringList{"Error|Error reading file."});
        QCOMPARE(FDoc->Card().SceneCount(), 1);
        QVERIFY(FDoc->Card().SceneAt(0)->Items.IsEmpty());
        QVERIFY(FDoc->ProjectName.isEmpty());
        QCOMPARE(FDoc->ProjectFile, path);
        const QStringList media = CardFiles(Work()).keys().filter(QRegularExpression("\\.(bmp|wav)$"));
        QVERIFY2(media.isEmpty(), qPrintable(media.join(", ")));
        QVERIFY(!FDoc->IsModified());
    }

    // An archive cut off in an entry's data or in an entry header: the card
    // opens without what was lost, and says so.
    void cutOffArchiveOpensWithAWarning_data()
    {
        QTest::addColumn<int>("into"); // bytes kept of the sound's entry (its header first)
        QTest::newRow("in the data") << ArchiveEntryHeaderSize + 100;
        QTest::newRow("in the header") << 40;
    }
    void cutOffArchiveOpensWithAWarning()
    {
        QFETCH(int, into);
        const QByteArray whole = ReadBytes(SaveSample());
        const qsizetype sound = whole.indexOf("Sound\\Ding.wav;");
        QVERIFY(sound > 0);
        const QString path = Path("cut.orv");
        WriteBytes(path, whole.left(sound + into));
        FLog->Messages.clear();
        QVERIFY(FDoc->OpenProject(path));
        const QStringList lost{"Sound\\Ding.wav"};
        QCOMPARE(FDoc->UnreadEntries, lost);
        QCOMPARE(FLog->Messages, QStringList{"Warning|" + path
                                             + " is damaged; the card opens without what could not be read: "
                                               "Sound\\Ding.wav"});
        QVERIFY(!QFile::exists(Work() + "Sound/Ding.wav"));
        QVERIFY(QFile::exists(Work() + "Image/Logo.bmp"));
        QCOMPARE(FDoc->Card().SceneCount(), 2);
        // A whole card opened afterwards has nothing missing.
        QVERIFY(FDoc->OpenProject(Path("sample.orv")));
        QCOMPARE(FDoc->UnreadEntries, QStringList());
    }

    void cardFileOfAnotherKind_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::newRow("shorter than 10 bytes") << QByteArray("Ver970609");
        QTest::newRow("other header") << QByteArray("Ver990101\r\n468\r\n120\r\n1\r\n");
    }
    void cardFileOfAnotherKind()
    {
        QFETCH(QByteArray, card);
        const QString path = Path("odd.orv");
        WriteBytes(path, "Ver970609" + QByteArray("Card.Dat;" + QByteArray::number(card.size()) + ";").leftJustified(525, ' ') + card);
        QVERIFY(!FDoc->OpenProject(path));
        QCOMPARE(FLog->Messages, QStringList{"Error|The specified file is not a Sitelarks Project file"});
        QCOMPARE(FDoc->Card().SceneCount(), 1);
        QVERIFY(FDoc->ProjectName.isEmpty());
    }

    void cardFileIsFoundWithoutRegardToCase()
    {
        const QString path = SaveSample();
        const QString upper = Repacked(path, "upper", [](const QString &dir) { QFile::rename(dir + "Card.Dat", dir + "CARD.DAT"); });
        FDoc->NewEmptyProject();
        QVERIFY(FDoc->OpenProject(upper));
        QCOMPARE(FDoc->Card().SceneCount(), 2);
        QVERIFY(FDoc->Save());
        QCOMPARE(ArchiveEntries(upper).filter("card", Qt::CaseInsensitive), QStringList{"Card.Dat"});
    }

    void oldLayoutOpensAndSavesInTheCurrentLayout()
    {
        const QByteArray card = Crlf({"Ver970518", "300", "80", "1", "TScene", "  Scene 1", "  TStage",
                                      "    16777215", "    ", "    0", "    8388608", "    3", "    0",
                                      "  1", "  TItemBase", "    0", "    1", "    150", "    40", "    0",
                                      "    -1", "    0", "    5", "    0", "    1", "    TItemText",
                                      "    1", "    TActionGotoURL", "      0", "      http://old.example.com/", "      0",
                                      "      deflib/cursors/00", "      1", "      'Old text'", "      255", "      Arial",
                                      "      12", "      1", "      2", "      0",
                                      "      TTimeActions", "        0", "        0"});
        const QString path = Path("old.orv");
        WriteBytes(path, "Ver970518" + QByteArray("Card.Dat;" + QByteArray::number(card.size()) + ";").leftJustified(525, ' ') + card);

        QVERIFY(FDoc->OpenProject(path));
        QVERIFY(FLog->Messages.isEmpty());
        QCOMPARE(FDoc->Card().CardWidth, 300);
        TItemBase *item = ItemAt(FDoc->Card(), 0, 0);
        auto *text = dynamic_cast<TItemText *>(item->FGfx);
        QVERIFY(text);
        QCOMPARE(text->FLines, QStringList{"Old text"});
        QCOMPARE(text->Font.Name, QString("Arial"));
        QCOMPARE(text->TextAlign, quint8(2));
        auto *url = dynamic_cast<TActionGotoURL *>(text->FUserEvents[0]);
        QCOMPARE(url->FURL, QString("http://old.example.com/"));
        QCOMPARE(url->FFrame, QString("_self"));

        QVERIFY(FDoc->Save());
        const QStringList saved = QString::fromUtf8(ReadBytes(Work() + "Card.Dat")).split("\r\n");
        QCOMPARE(saved.mid(0, 8), (QStringList{"Ver970609", "300", "80", "1", "TScene", "  Scene 1", "  TStage",
                                               "    " + QString::number(Settings().TransparentColor)}));
        QVERIFY(ReadBytes(path).startsWith("Ver970609"));
        const QStringList snapshot = FDoc->CardSnapshot();
        FDoc->NewEmptyProject();
        QVERIFY(FDoc->OpenProject(path));
        QCOMPARE(FDoc->CardSnapshot(), snapshot);
    }

    void commandLineOpenSetsOpenFolderOnlyFromTheDialog()
    {
        const QString path = SaveSample();
        Settings().CardOpenDir.clear();
        QVERIFY(FDoc->OpenProject(path));
        QCOMPARE(Settings().CardOpenDir, QDir::currentPath() + "/");
        QVERIFY(FDoc->OpenProject(path, true));
        QCOMPARE(Settings().CardOpenDir, FEnv->Root());
    }

    void missingProjectFileIsReported()
    {
        SaveSample();
        const QStringList card = FDoc->CardSnapshot();
        QVERIFY(!FDoc->OpenProject(Path("nowhere.orv")));
        QCOMPARE(FLog->Messages.size(), 1);
        QVERIFY(FLog->Messages[0].startsWith("Error|Cannot open"));
        QCOMPARE(FDoc->CardSnapshot(), card);
        QVERIFY(!FDoc->OpenProject(QString()));
    }
};

QTEST_MAIN(TestProject)
#include "test_project.moc"
