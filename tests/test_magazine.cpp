// The magazines: records, magazine files, cleaning, names and use counts, in
// an instance temp directory made for each test.
#include "base/error.h"
#include "media/magazine.h"
#include "base/medianames.h"
#include "base/settings.h"
#include "support/archivefixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Crlf(const QStringList &lines)
{
    return lines.join("\r\n") + "\r\n";
}

std::unique_ptr<TImageDB> Image(const QString &name, const QString &flip = QString(), bool removed = false)
{
    auto r = std::make_unique<TImageDB>();
    r->FOrigin = "C:\\Pics\\" + name + ".png";
    r->FFormatName = "PNG";
    r->FFileName = name + ".bmp";
    r->FName = name;
    r->FFileSize = 1078;
    r->FWidth = 32;
    r->FHeight = 16;
    r->FBitsPerPixel = 8;
    r->FFlipName = flip;
    r->FRemoved = removed;
    return r;
}

std::unique_ptr<TSoundDB> Sound(const QString &name, bool removed = false)
{
    auto r = std::make_unique<TSoundDB>();
    r->FOrigin = "/home/u/" + name + ".wav";
    r->FFormatName = "WAVE";
    r->FFileName = name + ".wav";
    r->FName = name;
    r->FFileSize = 52;
    r->FLength = 3.14;
    r->FSampleRate = 11025;
    r->FBitsPerSample = 8;
    r->FChannels = 1;
    r->FRemoved = removed;
    return r;
}

} // namespace

class TestMagazine : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FTemp;

    QString Dir(const QString &sub) const { return Settings().InstanceTempDir + sub; }
    void Touch(const QString &path) { QVERIFY(WriteFixtureFile(path, BmpBytes(2, 2, Qt::red))); }
    void WriteMagazineFile(const QString &path, const QStringList &lines) { QVERIFY(WriteFixtureFile(path, Crlf(lines).toUtf8())); }

private slots:
    void init()
    {
        FTemp = std::make_unique<QTemporaryDir>();
        QVERIFY(FTemp->isValid());
        Settings() = TSettings();
        Settings().InstanceTempDir = FTemp->path() + "/Tmp1A/";
        for (const char *sub : {"Image", "Animation", "Sound"})
            QVERIFY(QDir().mkpath(Dir(sub)));
    }

    void cleanup()
    {
        for (TMagazine *m : {&ImageMagazine(), &AnimMagazine(), &SoundMagazine()}) {
            while (m->Count())
                m->DeleteRecord(0);
        }
        FTemp.reset();
    }

    void folders()
    {
        TMagazine image(TMagazineKind::Image), anim(TMagazineKind::Anim), sound(TMagazineKind::Sound);
        QCOMPARE(image.Folder(), Dir("Image/"));
        QCOMPARE(anim.Folder(), Dir("Animation/"));
        QCOMPARE(sound.Folder(), Dir("Sound/"));
        QCOMPARE(image.MagazineFilePath(), Dir("Image/ImageMagazine.INI"));
        QCOMPARE(anim.MagazineFilePath(), Dir("Animation/AnimMagazine.INI"));
        QCOMPARE(sound.MagazineFilePath(), Dir("Sound/SoundMagazine.INI"));
        QCOMPARE(image.MagazineFilePath("cat", true), Dir("Image/cat_flip.bmp"));
        QCOMPARE(anim.MagazineFilePath("run", false), Dir("Animation/run.bmp"));
        QCOMPARE(sound.MagazineFilePath("bark", false), Dir("Sound/bark.wav"));
    }

    // --- magazine files ----------------------------------------------------

    void imageRoundTrip()
    {
        TMagazine m(TMagazineKind::Image);
        m.AddItemSorted(Image("dog", "dog_flip"));
        m.AddItemSorted(Image("dog_flip", "dog", true));
        m.SetLastDir("C:\\Pics\\");
        Touch(Dir("Image/dog.bmp"));
        Touch(Dir("Image/dog_flip.bmp"));
        m.SaveMagazine();
        QCOMPARE(ReadText(Dir("Image/ImageMagazine.INI")),
                 Crlf({"ItemDB 0", "C:\\Pics\\dog.png", "PNG", "dog.bmp", "dog", "TImageDB", "1078", "32", "16", "8", "dog_flip", "FALSE",
                       "ItemDB 1", "C:\\Pics\\dog_flip.png", "PNG", "dog_flip.bmp", "dog_flip", "TImageDB", "1078", "32", "16", "8", "dog", "TRUE",
                       "LAST_DIR", "C:\\Pics\\"}));

        TMagazine back(TMagazineKind::Image);
        QSignalSpy changed(&back, &TMagazine::ListChanged);
        back.LoadMagazine();
        QVERIFY(changed.count() >= 1);
        QCOMPARE(back.Count(), 2);
        const auto *dog = dynamic_cast<TImageDB *>(back.Item(0));
        QVERIFY(dog);
        QCOMPARE(dog->FOrigin, QString("C:\\Pics\\dog.png"));
        QCOMPARE(dog->FFormatName, QString("PNG"));
        QCOMPARE(dog->FFileName, QString("dog.bmp"));
        QCOMPARE(dog->FClassName, QString("TImageDB"));
        QCOMPARE(dog->FFileSize, qint64(1078));
        QCOMPARE(dog->FWidth, 32);
        QCOMPARE(dog->FHeight, 16);
        QCOMPARE(dog->FBitsPerPixel, 8);
        QCOMPARE(dog->FFlipName, QString("dog_flip"));
        QVERIFY(!dog->FRemoved);
        QVERIFY(back.Item(1)->FRemoved);
        QCOMPARE(back.ListedNames(), QStringList{"dog"}); // removed records are not listed
        // the directory line is not read back
        QCOMPARE(back.LastDir(), QString());
    }

    void animRoundTrip()
    {
        TMagazine m(TMagazineKind::Anim);
        auto a = std::make_unique<TAnimDB>();
        a->FOrigin = "LIB\\deflib/anim/walk\\o1s1c1.bmp";
        a->FFormatName = "BMP";
        a->FFileName = "walk.bmp";
        a->FName = "walk";
        a->FFileSize = 2000;
        a->FWidth = 90;
        a->FHeight = 20;
        a->FBitsPerPixel = 4;
        a->FFrameWidth = 30;
        a->FFrameHeight = 20;
        a->FFrames = 3;
        m.AddItemSorted(std::move(a));
        Touch(Dir("Animation/walk.bmp"));
        m.SaveMagazine();
        QCOMPARE(ReadText(Dir("Animation/AnimMagazine.INI")),
                 Crlf({"ItemDB 0", "LIB\\deflib/anim/walk\\o1s1c1.bmp", "BMP", "walk.bmp", "walk", "TAnimDB", "2000", "90", "20", "4", "", "FALSE",
                       "30", "20", "3", "LAST_DIR", ""}));
        TMagazine back(TMagazineKind::Anim);
        back.LoadMagazine();
        QCOMPARE(back.Count(), 1);
        const auto *walk = dynamic_cast<TAnimDB *>(back.Item(0));
        QVERIFY(walk);
        QCOMPARE(walk->FFlipName, QString());
        QCOMPARE(walk->FFrameWidth, 30);
        QCOMPARE(walk->FFrameHeight, 20);
        QCOMPARE(walk->FFrames, 3);
        QCOMPARE(walk->FPreviewFrame, 0);
    }

    void soundRoundTrip()
    {
        TMagazine m(TMagazineKind::Sound);
        m.AddItemSorted(Sound("bark"));
        Touch(Dir("Sound/bark.wav"));
        m.SaveMagazine();
        QCOMPARE(ReadText(Dir("Sound/SoundMagazine.INI")),
                 Crlf({"ItemDB 0", "/home/u/bark.wav", "WAVE", "bark.wav", "bark", "TSoundDB", "52", "3.14", "11025", "8", "1", "FALSE",
                       "LAST_DIR", ""}));
        TMagazine back(TMagazineKind::Sound);
        back.LoadMagazine();
        QCOMPARE(back.Count(), 1);
        const auto *bark = dynamic_cast<TSoundDB *>(back.Item(0));
        QVERIFY(bark);
        QCOMPARE(bark->FLength, 3.14);
        QCOMPARE(bark->FSampleRate, 11025);
        QCOMPARE(bark->FBitsPerSample, 8);
        QCOMPARE(bark->FChannels, 1);
        QCOMPARE(bark->FTimesUsed, 0);
    }

    void soundLength_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("hundredths") << 3.14 << "3.14";
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 0.5 << "0.5";
    }

    void soundLength()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(FormatSoundLength(seconds), text);
        QCOMPARE(ParseSoundLength(text), seconds);
        QCOMPARE(ParseSoundLength(QString(text).replace('.', ',')), seconds);
    }

    // A media name that reads like a block header stays a name.
    void nameLikeABlockHeader()
    {
        Touch(Dir("Image/a.bmp"));
        Touch(Dir("Image/b.bmp"));
        TMagazine m(TMagazineKind::Image);
        m.Item(m.AddItemSorted(Image("ItemDB 1")))->FFileName = "a.bmp";
        m.AddItemSorted(Image("b", "ItemDB 2")); // and a flip name
        m.SaveMagazine();
        TMagazine back(TMagazineKind::Image);
        back.LoadMagazine();
        QStringList names = back.ListedNames();
        names.sort();
        QCOMPARE(names, (QStringList{"ItemDB 1", "b"}));
        const auto *b = static_cast<TImageDB *>(back.Item(back.FindItem("b")));
        QCOMPARE(b->FFlipName, QString("ItemDB 2"));
    }

    void blocksStopAtFirstGap()
    {
        Touch(Dir("Image/a.bmp"));
        Touch(Dir("Image/b.bmp"));
        Touch(Dir("Image/d.bmp"));
        auto block = [](int n, const QString &name) {
            return QStringList{"ItemDB " + QString::number(n), "x", "BMP", name + ".bmp", name, "TImageDB", "1", "2", "3", "8", "", "FALSE"};
        };
        WriteMagazineFile(Dir("Image/ImageMagazine.INI"), block(0, "a") + block(1, "b") + block(3, "d") + QStringList{"LAST_DIR", "x"});
        TMagazine m(TMagazineKind::Image);
        m.LoadMagazine();
        QCOMPARE(m.Count(), 2);
        QCOMPARE(m.ListedNames(), (QStringList{"a", "b"}));
    }

    void withoutBlockZeroIsEmpty()
    {
        Touch(Dir("Image/b.bmp"));
        WriteMagazineFile(Dir("Image/ImageMagazine.INI"),
                          {"ItemDB 1", "x", "BMP", "b.bmp", "b", "TImageDB", "1", "2", "3", "8", "", "FALSE", "LAST_DIR", ""});
        TMagazine m(TMagazineKind::Image);
        m.LoadMagazine();
        QCOMPARE(m.Count(), 0);
        // and no file at all
        QVERIFY(QFile::remove(Dir("Image/ImageMagazine.INI")));
        m.LoadMagazine();
        QCOMPARE(m.Count(), 0);
    }

    void missingMediaFileIsSkipped()
    {
        Touch(Dir("Image/Kept.BMP")); // found without regard to case
        WriteMagazineFile(Dir("Image/ImageMagazine.INI"),
                          {"ItemDB 0", "x", "BMP", "C:\\Old\\gone.bmp", "gone", "TImageDB", "1", "2", "3", "8", "", "FALSE",
                           "ItemDB 1", "x", "BMP", "Old\\kept.bmp", "kept", "TImageDB", "1", "2", "3", "8", "", "FALSE"});
        TMagazine m(TMagazineKind::Image);
        m.LoadMagazine();
        QCOMPARE(m.Count(), 1);
        QCOMPARE(m.Item(0)->FName, QString("kept"));
        QCOMPARE(m.Item(0)->FFileName, QString("kept.bmp")); // folder dropped
        QCOMPARE(m.FindMediaFile("kept.bmp"), Dir("Image/Kept.BMP"));
    }

    void oldAnimationBlock()
    {
        Touch(Dir("Animation/run.bmp"));
        Touch(Dir("Animation/fly.bmp"));
        WriteMagazineFile(Dir("Animation/AnimMagazine.INI"),
                          {"ItemDB 0", "x", "BMP", "run.bmp", "run", "TAnimDB", "10", "80", "20", "8", "", "40", "20", "2",
                           "ItemDB 1", "x", "BMP", "fly.bmp", "fly", "TAnimDB", "10", "60", "10", "8", "", "TRUE", "20", "10", "3",
                           "LAST_DIR", ""});
        TMagazine m(TMagazineKind::Anim);
        m.LoadMagazine();
        QCOMPARE(m.Count(), 2);
        const auto *run = static_cast<TAnimDB *>(m.Item(0));
        QCOMPARE(run->FFrameWidth, 40);
        QCOMPARE(run->FFrameHeight, 20);
        QCOMPARE(run->FFrames, 2);
        QVERIFY(!run->FRemoved);
        const auto *fly = static_cast<TAnimDB *>(m.Item(1));
        QCOMPARE(fly->FFrames, 3);
        QVERIFY(fly->FRemoved);
    }

    void badNumberThrows()
    {
        Touch(Dir("Image/a.bmp"));
        WriteMagazineFile(Dir("Image/ImageMagazine.INI"),
                          {"ItemDB 0", "x", "BMP", "a.bmp", "a", "TImageDB", "big", "2", "3", "8", "", "FALSE"});
        TMagazine m(TMagazineKind::Image);
        m.AddItemSorted(Image("old"));
        QString text;
        try {
            m.LoadMagazine();
        } catch (const SitelarksError &e) {
            text = e.Text();
        }
        // The message names the value and the file it is in.
        QCOMPARE(text, "'big' is not a valid integer value in the magazine file " + Dir("Image/ImageMagazine.INI"));
        QCOMPARE(m.Count(), 0);
        QCOMPARE(m.ListedNames(), QStringList());
    }

    void saveIntoMissingFolderThrows()
    {
        QVERIFY(QDir(Dir("Sound")).removeRecursively());
        TMagazine m(TMagazineKind::Sound);
        QVERIFY_THROWS_EXCEPTION(SitelarksError, m.SaveMagazine());
    }

    // --- list order and lookup ---------------------------------------------

    void addItemSorted()
    {
        TMagazine m(TMagazineKind::Image);
        QCOMPARE(m.AddItemSorted(Image("b")), 0);
        QCOMPARE(m.AddItemSorted(Image("a")), 0);
        QCOMPARE(m.AddItemSorted(Image("c")), 2);
        auto second = Image("b");
        second->FOrigin = "second";
        QCOMPARE(m.AddItemSorted(std::move(second)), 2); // after the equal name
        QCOMPARE(m.Item(1)->FOrigin, QString("C:\\Pics\\b.png"));
        QCOMPARE(m.Item(2)->FOrigin, QString("second"));
        QCOMPARE(m.Item(3)->FName, QString("c"));
    }

    void findItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // origin of the record found, empty for none
        QTest::newRow("exact") << "Dog" << "C:\\Pics\\Dog.png";
        QTest::newRow("ASCII case") << "dOG" << "C:\\Pics\\Dog.png";
        QTest::newRow("removed records too") << "GONE" << "C:\\Pics\\gone.png";
        QTest::newRow("non-ASCII case differs") << "ÉCLAIR" << "";
        QTest::newRow("same non-ASCII") << "éclair" << "C:\\Pics\\éclair.png";
        QTest::newRow("none") << "cat" << "";
    }

    void findItem()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        TMagazine m(TMagazineKind::Image);
        m.AddItemSorted(Image("Dog"));
        m.AddItemSorted(Image("gone", QString(), true));
        m.AddItemSorted(Image("éclair"));
        const int index = m.FindItem(name);
        QCOMPARE(index >= 0 ? m.Item(index)->FOrigin : QString(), found);
        QCOMPARE(m.FindRecord(name) != nullptr, !found.isEmpty());
    }

    void libraryOrigin()
    {
        TMagazine m(TMagazineKind::Image);
        const int at = m.AddItemSorted(Image("dog"));
        m.SetLibraryOrigin(at, "deflib/image/dog\\o1s1c1.BMP");
        m.SetLibraryOrigin(-1, "ignored");
        QCOMPARE(m.OriginOf("DOG"), QString("LIB\\deflib/image/dog\\o1s1c1.BMP"));
        QCOMPARE(m.OriginOf("cat"), QString());
    }

    // --- names -------------------------------------------------------------

    void sanitizeName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("import") << "My pic (2)" << "My_pic__2_";
        QTest::newRow("every character") << "a=b;c/d#e?f:g h%i(j)k" << "a_b_c_d_e_f_g_h_i_j_k";
        QTest::newRow("others stay") << "Über-Bild.v2" << "Über-Bild.v2";
    }

    void sanitizeName()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SanitizeName(text), expected);
    }

    void nameOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("windows path") << "C:\\Pics\\My pic (2).bmp" << "My pic (2)";
        QTest::newRow("host path") << "/home/u/cat.PNG" << "cat";
        QTest::newRow("extension text inside the name") << "/p/a.bmp.x.bmp" << "a.bmp.x";
        QTest::newRow("no extension") << "/p/readme" << "readme";
    }

    void nameOnly()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ExtractNameOnly(path), expected);
        QCOMPARE(SanitizeName(ExtractNameOnly("C:\\Pics\\My pic (2).bmp")), QString("My_pic__2_"));
    }

    // --- use counts --------------------------------------------------------

    void changeTimesUsed()
    {
        TMagazine m(TMagazineKind::Image);
        m.AddItemSorted(Image("dog"));
        m.ChangeTimesUsed("dog", -1);
        QCOMPARE(m.Item(0)->FTimesUsed, 0);
        m.ChangeTimesUsed("DOG", 1);
        m.ChangeTimesUsed("dog", 1);
        QCOMPARE(m.Item(0)->FTimesUsed, 2);
        m.Item(0)->FTimesUsed = -5; // a negative count counts as 0
        m.ChangeTimesUsed("dog", 1);
        QCOMPARE(m.Item(0)->FTimesUsed, 1);
        m.ChangeTimesUsed("cat", 1); // no record: nothing
        QCOMPARE(m.Count(), 1);
    }

    void renewedUseRestoresWithTwin()
    {
        TMagazine m(TMagazineKind::Image);
        m.AddItemSorted(Image("cat", "cat_flip", true));
        m.AddItemSorted(Image("cat_flip", "cat", true));
        m.AddItemSorted(Image("dog"));
        m.AddListedName("dog");
        QSignalSpy changed(&m, &TMagazine::ListChanged);
        m.ChangeTimesUsed("cat", 1);
        QVERIFY(!m.Item(0)->FRemoved);
        QVERIFY(!m.Item(1)->FRemoved);
        QCOMPARE(m.Item(0)->FTimesUsed, 1);
        QCOMPARE(m.Item(1)->FTimesUsed, 0);
        QCOMPARE(m.ListedNames(), (QStringList{"dog", "cat", "cat_flip"}));
        QVERIFY(changed.count() >= 1);
    }

    void animationMagazineRestoresTwins()
    {
        TMagazine m(TMagazineKind::Anim);
        auto run = std::make_unique<TAnimDB>();
        run->FName = "run";
        run->FFlipName = "run_flip";
        auto flip = std::make_unique<TAnimDB>();
        flip->FName = "run_flip";
        flip->FFlipName = "run";
        flip->FRemoved = true;
        m.AddItemSorted(std::move(run));
        m.AddItemSorted(std::move(flip));
        m.RestoreItem("run");
        QVERIFY(!m.Item(1)->FRemoved);
        QCOMPARE(m.ListedNames(), QStringList{"run_flip"});
    }

    void soundRestoreHasNoTwins()
    {
        TMagazine m(TMagazineKind::Sound);
        m.AddItemSorted(Sound("bark", true));
        m.ChangeTimesUsed("bark", 1);
        QVERIFY(!m.Item(0)->FRemoved);
        QCOMPARE(m.ListedNames(), QStringList{"bark"});
    }

    // --- cleaning ----------------------------------------------------------

    void cleanImageFolder()
    {
        TMagazine m(TMagazineKind::Image);
        m.AddItemSorted(Image("dog"));
        m.AddItemSorted(Image("gone", QString(), true));
        Touch(Dir("Image/DOG.bmp"));
        Touch(Dir("Image/gone.bmp"));
        Touch(Dir("Image/stray.BMP"));
        Touch(Dir("Image/notes.txt"));
        m.CleanMagazineFolder();
        QCOMPARE(m.Count(), 1);
        QCOMPARE(m.Item(0)->FName, QString("dog"));
        QVERIFY(QFile::exists(Dir("Image/DOG.bmp")));
        QVERIFY(!QFile::exists(Dir("Image/gone.bmp")));
        QVERIFY(!QFile::exists(Dir("Image/stray.BMP")));
        QVERIFY(QFile::exists(Dir("Image/notes.txt")));
        QVERIFY(QFile::exists(Dir("Image/ImageMagazine.INI")));
        TMagazine back(TMagazineKind::Image);
        back.LoadMagazine();
        QCOMPARE(back.Count(), 1);
    }

    void cleanSoundFolderKeepsStrayBitmap()
    {
        TMagazine m(TMagazineKind::Sound);
        m.AddItemSorted(Sound("bark"));
        m.AddItemSorted(Sound("meow", true));
        Touch(Dir("Sound/bark.wav"));
        Touch(Dir("Sound/meow.wav"));
        Touch(Dir("Sound/unnamed.WAV"));
        Touch(Dir("Sound/stray.bmp"));
        m.CleanMagazineFolder();
        QCOMPARE(m.Count(), 1);
        QVERIFY(QFile::exists(Dir("Sound/bark.wav")));
        QVERIFY(!QFile::exists(Dir("Sound/meow.wav")));
        QVERIFY(!QFile::exists(Dir("Sound/unnamed.WAV")));
        QVERIFY(QFile::exists(Dir("Sound/stray.bmp")));
    }

    // --- the card's three magazines ----------------------------------------

    void globalMagazines()
    {
        ImageMagazine().AddItemSorted(Image("pic"));
        auto run = std::make_unique<TAnimDB>();
        run->FName = "run";
        run->FFileName = "run.bmp";
        AnimMagazine().AddItemSorted(std::move(run));
        SoundMagazine().AddItemSorted(Sound("bark"));
        QCOMPARE(MediaKindOf("PIC"), QString("Image"));
        QCOMPARE(MediaKindOf("run"), QString("Anim"));
        QCOMPARE(MediaKindOf("bark"), QString("NotExist"));

        Touch(Dir("Image/pic.bmp"));
        Touch(Dir("Animation/run.bmp"));
        Touch(Dir("Sound/bark.wav"));
        SaveAllMagazines();
        QVERIFY(QFile::exists(Dir("Image/ImageMagazine.INI")));
        QVERIFY(QFile::exists(Dir("Animation/AnimMagazine.INI")));
        QVERIFY(QFile::exists(Dir("Sound/SoundMagazine.INI")));
        LoadAllMagazines();
        QCOMPARE(ImageMagazine().ListedNames(), QStringList{"pic"});
        QCOMPARE(AnimMagazine().ListedNames(), QStringList{"run"});
        QCOMPARE(SoundMagazine().ListedNames(), QStringList{"bark"});
        Touch(Dir("Animation/old.bmp"));
        CleanAllMagazineFolders();
        QVERIFY(!QFile::exists(Dir("Animation/old.bmp")));
        QVERIFY(QFile::exists(Dir("Animation/run.bmp")));
    }
};

QTEST_GUILESS_MAIN(TestMagazine)
#include "test_magazine.moc"
