// Library items saved from a small media library made in a temporary folder.
#include "media/libitems.h"
#include "media/magazine.h"
#include "media/resarchive.h"
#include "media/searchimport.h"
#include "base/settings.h"
#include "support/archivefixture.h"
#include "support/messagecollector.h"
#include "support/scriptedquestions.h"

#include <QTemporaryDir>
#include <QTest>

class TestLibItems : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FRoot;
    QString FDir;
    QByteArray FBark;

    template <class T> static std::unique_ptr<T> Item(const QString &name, const QString &path)
    {
        auto item = std::make_unique<T>();
        item->FName = name;
        item->FPath = path;
        return item;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FRoot.isValid());
        FDir = FRoot.path() + u'/';
        FBark = WavBytes(11025, QByteArray("\x80\xa0\xc0\xa0\x80\x60", 6));
        WriteArchive(FDir + "Lib", "image", {{"dog\\o1s1c1.bmp", Bmp8Bytes(12, 7)}, {"sky.bmp", BmpBytes(5, 4, Qt::blue)}});
        WriteArchive(FDir + "Lib", "anim", {{"walk\\o1s1c1.bmp", Bmp8Bytes(30, 10)}});
        WriteArchive(FDir + "Lib", "sound", {{"bark.wav", FBark}});
        QVERIFY(QDir().mkpath(FDir + "Out"));
    }

    void init()
    {
        ResetResourceArchives();
        TSettings &s = Settings();
        s = TSettings();
        s.SearchEnabled = true;
        s.searchLibrary = FDir + "Lib/";
        s.LibraryNames = {"deflib"};
        s.LibraryDirs = {FDir + "Lib/"};
        s.PreviewDirs = {QString()};
        s.JavaDirs = {QString()};
        LoadLibraryIndexes();
        QVERIFY(LibraryIndexesLoaded());
    }

    void cleanupTestCase() { ResetResourceArchives(); }

    void imageKeepsPaletteDepth()
    {
        auto dog = Item<TLibItemImage>("dog", "deflib/image/dog\\o1s1c1.BMP");
        const QString target = FDir + "Out/dog.bmp";
        QVERIFY(dog->SaveToFile(target));
        const QImage saved(target);
        QCOMPARE(saved.size(), QSize(12, 7));
        QCOMPARE(saved.format(), QImage::Format_Indexed8);
        QImage expected;
        QVERIFY(expected.loadFromData(Bmp8Bytes(12, 7)));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }

    void trueColourImage()
    {
        auto sky = Item<TLibItemImage>("sky", "deflib/image/sky");
        QVERIFY(sky->SaveToFile(FDir + "Out/sky.bmp"));
        const QImage saved(FDir + "Out/sky.bmp");
        QCOMPARE(saved.size(), QSize(5, 4));
        QCOMPARE(saved.pixel(4, 3), qRgb(0, 0, 255));
    }

    void missingImageWritesNothing()
    {
        TMessageCollector messages;
        auto cat = Item<TLibItemImage>("cat", "deflib/image/cat\\o1s1c1.bmp");
        const QString target = FDir + "Out/cat.bmp";
        QVERIFY(!cat->SaveToFile(target));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(messages.Messages, QStringList());
    }

    void animFrameSize_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("frameWidth");
        QTest::newRow("three frames") << 3 << 10;
        QTest::newRow("rounded") << 4 << 8; // 7.5
        QTest::newRow("one frame") << 1 << 30;
        QTest::newRow("no frame count") << 0 << 30;
    }

    void animFrameSize()
    {
        QFETCH(int, frames);
        QFETCH(int, frameWidth);
        auto walk = Item<TLibItemAnim>("walk", "deflib/anim/walk\\o1s1c1.bmp");
        QCOMPARE(walk->FFrames, 1);
        walk->FFrames = frames;
        const QString target = FDir + "Out/walk.bmp";
        QVERIFY(walk->SaveToFile(target));
        QCOMPARE(walk->FFrameWidth, frameWidth);
        QCOMPARE(walk->FFrameHeight, 10);
        QCOMPARE(QImage(target).size(), QSize(30, 10));
    }

    void missingAnimClearsFrameSize()
    {
        auto walk = Item<TLibItemAnim>("walk", "deflib/anim/walk\\o9s1c1.bmp");
        walk->FFrameWidth = 5;
        walk->FFrameHeight = 5;
        QVERIFY(!walk->SaveToFile(FDir + "Out/none.bmp"));
        QCOMPARE(walk->FFrameWidth, 0);
        QCOMPARE(walk->FFrameHeight, 0);
    }

    void soundBytesUnchanged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("extension added") << "deflib/sound/bark";
        QTest::newRow("with extension") << "DEFLIB\\Sound\\Bark.WAV";
    }

    void soundBytesUnchanged()
    {
        QFETCH(QString, path);
        auto bark = Item<TLibItemSound>("bark", path);
        const QString target = FDir + "Out/bark.wav";
        QFile::remove(target);
        QVERIFY(bark->SaveToFile(target));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), FBark);
        auto meow = Item<TLibItemSound>("meow", "deflib/sound/meow");
        QVERIFY(!meow->SaveToFile(FDir + "Out/meow.wav"));
    }

    // The sounds of the sound library window go into the sound magazine as
    // library sounds: the WAV unchanged, the origin the library's, the
    // temporary copy gone; a missing entry is reported and skipped, a name
    // already there asks the rename question.
    void soundsImportIntoTheSoundMagazine_data()
    {
        QTest::addColumn<bool>("keepBoth");
        QTest::newRow("rename answered OK") << true;
        QTest::newRow("rename cancelled") << false;
    }
    void soundsImportIntoTheSoundMagazine()
    {
        QFETCH(bool, keepBoth);
        QTemporaryDir card;
        Settings().InstanceTempDir = card.path() + u'/';
        QVERIFY(QDir().mkpath(card.path() + "/Sound"));
        TMagazine &sounds = SoundMagazine();
        sounds.LoadMagazine();
        TLibItemsCont items;
        items.Add(Item<TLibItemSound>("Bark", "deflib\\sound\\bark.wav"));
        items.Add(Item<TLibItemSound>("Meow", "deflib\\sound\\meow.wav"));
        TScriptedQuestions questions;
        TMessageCollector messages;
        QCOMPARE(ImportFromSearch(sounds, items, questions), QStringList{"Bark"});
        QCOMPARE(messages.Messages.size(), 1);
        QVERIFY2(messages.Messages.first().startsWith("Error|Meow.WAV: "), qPrintable(messages.Messages.first()));
        QVERIFY(questions.Asked.isEmpty());
        const TBaseMediaDB *bark = sounds.FindRecord("Bark");
        QVERIFY(bark);
        QCOMPARE(bark->FOrigin, QStringLiteral("LIB\\deflib\\sound\\bark.wav"));
        QCOMPARE(bark->FFileName, QStringLiteral("Bark.wav"));
        QFile file(sounds.Folder() + "Bark.wav");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), FBark);
        QCOMPARE(QDir(card.path()).entryList(QDir::Files), QStringList());

        questions.Otherwise = keepBoth;
        items.Delete(1);
        const QStringList again = ImportFromSearch(sounds, items, questions);
        QCOMPARE(questions.Asked.size(), 1);
        QCOMPARE(again, keepBoth ? QStringList{"Bark_2"} : QStringList());
        QCOMPARE(sounds.ListedNames(), keepBoth ? (QStringList{"Bark", "Bark_2"}) : QStringList{"Bark"});
        QCOMPARE(QDir(sounds.Folder()).entryList(QDir::Files),
                 keepBoth ? (QStringList{"Bark.wav", "Bark_2.wav"}) : QStringList{"Bark.wav"});
        QCOMPARE(QDir(card.path()).entryList(QDir::Files), QStringList());
        Settings().InstanceTempDir.clear();
        sounds.LoadMagazine();
    }

    void container()
    {
        TLibItemsCont items;
        items.Add(Item<TLibItemImage>("Dog", "deflib/image/dog\\o1s1c1.BMP"));
        items.Add(Item<TLibItemSound>("bark", "deflib/sound/bark.wav"));
        items.Add(Item<TLibItemImage>("Dog", "deflib/image/dog\\o2s1c1.BMP"));
        QCOMPARE(items.Count(), 3);
        QCOMPARE(items.Find("Dog"), items.Item(0));
        QCOMPARE(items.Find("dog"), nullptr); // names compare exactly
        QVERIFY(items.Exists("bark"));
        QVERIFY(!items.Exists("Bark"));
        QVERIFY(items.ExistsPath("deflib/sound/bark.wav"));
        QVERIFY(!items.ExistsPath("deflib/sound/BARK.wav"));
        items.Delete(0);
        QCOMPARE(items.Find("Dog")->FPath, QString("deflib/image/dog\\o2s1c1.BMP"));
        items.Clear();
        QCOMPARE(items.Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLibItems)
#include "test_libitems.moc"
