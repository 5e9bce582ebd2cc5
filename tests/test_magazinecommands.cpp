// Imports into the sound magazine and the delete rules of the magazines:
// the copied file and its record, refused WAV files, the rename question and
// removed names, media in use and flipped twins; the preview and the
// information lines of the magazine windows.
#include "media/combinedimport.h"
#include "media/imageimport.h"
#include "media/magazine.h"
#include "media/mediapreview.h"
#include "media/mediaremove.h"
#include "media/soundimport.h"
#include "base/settings.h"
#include "support/messagecollector.h"
#include "support/scriptedquestions.h"
#include "support/wavfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestMagazineCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FTemp;
    std::unique_ptr<QTemporaryDir> FSource;

    QString SoundFolder() const { return Settings().InstanceTempDir + QStringLiteral("Sound/"); }
    QString Wav(const QString &name, int channels = 1, int rate = 8000, int bits = 8, int samples = 800)
    {
        return WriteTestFile(FSource->path(), name,
                             PcmWav(channels, rate, bits, std::vector<int>(size_t(samples * channels), 128)));
    }

private slots:
    void init()
    {
        FTemp = std::make_unique<QTemporaryDir>();
        FSource = std::make_unique<QTemporaryDir>();
        Settings().InstanceTempDir = FTemp->path() + QLatin1Char('/');
        Settings().TransparentColor = 0x0000FF00;
        for (const char *folder : {"Sound", "Image", "Animation"})
            QDir().mkpath(Settings().InstanceTempDir + QLatin1String(folder));
        SoundMagazine().LoadMagazine();
        ImageMagazine().LoadMagazine();
        AnimMagazine().LoadMagazine();
    }

    void importCopiesTheFileAndRecordsItsFormat_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("samples");
        QTest::addColumn<double>("length");
        QTest::newRow("8-bit mono") << 1 << 8000 << 8 << 4000 << 0.5;
        QTest::newRow("16-bit stereo") << 2 << 22050 << 16 << 22050 << 1.0;
    }
    void importCopiesTheFileAndRecordsItsFormat()
    {
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(int, samples);
        QFETCH(double, length);
        const QString source = Wav(QStringLiteral("Bell Tone.wav"), channels, rate, bits, samples);
        TScriptedQuestions questions;
        const int index = ImportSound(source, questions);
        QVERIFY(index >= 0);
        QVERIFY(questions.Asked.isEmpty());
        auto *record = dynamic_cast<TSoundDB *>(SoundMagazine().Item(index));
        QVERIFY(record);
        QCOMPARE(record->FName, QStringLiteral("Bell_Tone"));
        QCOMPARE(record->FFileName, QStringLiteral("Bell_Tone.wav"));
        QCOMPARE(record->FFormatName, QStringLiteral("WAVE"));
        QCOMPARE(record->FOrigin, QFileInfo(source).absoluteFilePath());
        QCOMPARE(record->FChannels, channels);
        QCOMPARE(record->FSampleRate, rate);
        QCOMPARE(record->FBitsPerSample, bits);
        QCOMPARE(record->FLength, length);
        QFile copy(SoundFolder() + record->FFileName);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QFile original(source);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original.readAll());
        QCOMPARE(record->FFileSize, copy.size());
        QCOMPARE(SoundMagazine().ListedNames(), QStringList{QStringLiteral("Bell_Tone")});
    }

    void aRefusedWavIsReportedAndNotAdded()
    {
        const QString source = WriteTestFile(FSource->path(), QStringLiteral("adpcm.wav"),
                                             WavFile({WavChunk("fmt ", WavFormatBody(2, 1, 8000, 4)),
                                                      WavChunk("data", QByteArray(100, '\0'))}));
        TMessageCollector messages;
        TScriptedQuestions questions;
        QCOMPARE(ImportSound(source, questions), -1);
        QCOMPARE(messages.Messages.size(), 1);
        QVERIFY2(messages.Messages.first().contains(QStringLiteral("adpcm.wav")), qPrintable(messages.Messages.first()));
        QCOMPARE(SoundMagazine().Count(), 0);
        QVERIFY(QDir(SoundFolder()).entryList(QDir::Files).isEmpty());
    }

    void aClashAsksAndKeepsBothOrImportsNothing_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("OK keeps both") << true;
        QTest::newRow("Cancel imports nothing") << false;
    }
    void aClashAsksAndKeepsBothOrImportsNothing()
    {
        QFETCH(bool, answer);
        TScriptedQuestions questions;
        QVERIFY(ImportSound(Wav(QStringLiteral("tune.wav")), questions) >= 0);
        QDir().mkpath(FSource->filePath(QStringLiteral("other")));
        const QString second = Wav(QStringLiteral("other/tune.wav"), 1, 11025, 16, 300);
        questions.Answers = {answer};
        const int index = ImportSound(second, questions);
        QCOMPARE(questions.Asked,
                 QStringList{QStringLiteral("A file named \"tune.wav\" already exists. \nThe new file will be named "
                                            "\"tune_2.wav\" .")});
        QCOMPARE(index >= 0, answer);
        QCOMPARE(SoundMagazine().Count(), answer ? 2 : 1);
        QCOMPARE(QFile::exists(SoundFolder() + QStringLiteral("tune_2.wav")), answer);
        // The first sound is kept in either case.
        auto *first = dynamic_cast<TSoundDB *>(SoundMagazine().FindRecord(QStringLiteral("tune")));
        QVERIFY(first);
        QCOMPARE(first->FSampleRate, 8000);
    }

    void aRemovedNameIsTakenOverWithoutAsking()
    {
        TScriptedQuestions questions;
        QVERIFY(ImportSound(Wav(QStringLiteral("tune.wav")), questions) >= 0);
        bool twinConfirmed = false;
        QVERIFY(DeleteMedium(SoundMagazine(), QStringLiteral("tune"), questions, twinConfirmed));
        QVERIFY(SoundMagazine().ListedNames().isEmpty());
        QDir().mkpath(FSource->filePath(QStringLiteral("b")));
        const int index = ImportSound(Wav(QStringLiteral("b/tune.wav"), 1, 11025), questions);
        QVERIFY(index >= 0);
        QVERIFY(questions.Asked.isEmpty());
        QCOMPARE(SoundMagazine().Count(), 1);
        QCOMPARE(static_cast<TSoundDB *>(SoundMagazine().Item(index))->FSampleRate, 11025);
    }

    void aMediumInUseCannotBeDeletedUntilItIsFree()
    {
        TScriptedQuestions questions;
        QVERIFY(ImportSound(Wav(QStringLiteral("tune.wav")), questions) >= 0);
        TMagazine &sounds = SoundMagazine();
        sounds.ChangeTimesUsed(QStringLiteral("tune"), 1);
        QVERIFY(!CanDeleteMedium(sounds, QStringLiteral("tune")));
        QCOMPARE(CannotDeleteText(sounds, QStringLiteral("tune")),
                 QStringLiteral("\"tune\" is in use and cannot be deleted."));
        bool twinConfirmed = false;
        QVERIFY(!DeleteMedium(sounds, QStringLiteral("tune"), questions, twinConfirmed));
        QVERIFY(!sounds.FindRecord(QStringLiteral("tune"))->FRemoved);
        sounds.ChangeTimesUsed(QStringLiteral("tune"), -1);
        QVERIFY(DeleteMedium(sounds, QStringLiteral("tune"), questions, twinConfirmed));
        // Removed, not gone: the file stays and a use brings it back.
        QVERIFY(QFile::exists(SoundFolder() + QStringLiteral("tune.wav")));
        sounds.ChangeTimesUsed(QStringLiteral("tune"), 1);
        QCOMPARE(sounds.ListedNames(), QStringList{QStringLiteral("tune")});
    }

    void aTwinInUseKeepsItsImageAndOneAnswerCoversTheCommand()
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(qRgb(200, 10, 10));
        picture.setPixel(0, 0, qRgb(0, 0, 200));
        const QString path = FSource->filePath(QStringLiteral("car.png"));
        QVERIFY(picture.save(path));
        TScriptedQuestions questions;
        QVERIFY(ImportImageFile(path, questions) >= 0);
        QCOMPARE(FlipImage(ImageMagazine(), QStringLiteral("car"), questions), QStringLiteral("car_flip"));
        TMagazine &images = ImageMagazine();
        images.ChangeTimesUsed(QStringLiteral("car_flip"), 1);
        QVERIFY(!CanDeleteMedium(images, QStringLiteral("car")));
        QVERIFY(CannotDeleteText(images, QStringLiteral("car")).contains(QStringLiteral("car_flip")));
        images.ChangeTimesUsed(QStringLiteral("car_flip"), -1);

        questions.Asked.clear();
        questions.Answers = {false};
        bool twinConfirmed = false;
        QVERIFY(!DeleteMedium(images, QStringLiteral("car"), questions, twinConfirmed));
        QCOMPARE(questions.Asked, QStringList{RemoveTwinQuestionText(QStringLiteral("car"))});
        QCOMPARE(images.ListedNames().size(), 2);

        questions.Asked.clear();
        QVERIFY(DeleteMedium(images, QStringLiteral("car"), questions, twinConfirmed));
        QVERIFY(!DeleteMedium(images, QStringLiteral("car_flip"), questions, twinConfirmed));
        QCOMPARE(questions.Asked.size(), 1);
        QVERIFY(images.ListedNames().isEmpty());
        QVERIFY(images.FindRecord(QStringLiteral("car_flip"))->FRemoved);
    }
    void aCancelledImportKeepsWhatWasImportedAndNothingHalfWritten()
    {
        const QStringList files{Wav(QStringLiteral("a.wav")), Wav(QStringLiteral("b.wav")), Wav(QStringLiteral("c.wav"))};
        QList<QPair<int, int>> calls;
        TScriptedQuestions questions;
        const QStringList names = ImportSounds(files, questions, [&calls](int done, int total) {
            calls.append({done, total});
            return done < 2;
        });
        QCOMPARE(names, (QStringList{"a", "b"}));
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
        QCOMPARE(QDir(SoundFolder()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.wav", "b.wav"}));
    }

    void theCombinedImportSortsByExactExtensionAndLastDigit()
    {
        const TCombinedFiles sorted =
            SortCombinedImport({"/in/a.bmp", "/in/walk1.bmp", "/in/tune.wav", "/in/TUNE.WAV", "/in/frame7.jpg"});
        QCOMPARE(sorted.Images, (QStringList{"/in/a.bmp", "/in/TUNE.WAV"}));
        QCOMPARE(sorted.Animations, (QStringList{"/in/walk1.bmp", "/in/frame7.jpg"}));
        QCOMPARE(sorted.Sounds, QStringList{"/in/tune.wav"});
    }

    void itemsAddedReports_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("animations");
        QTest::addColumn<int>("sounds");
        QTest::addColumn<QString>("text");
        QTest::newRow("one of each") << 1 << 1 << 1 << "Items added: One image, One animation, One sound.";
        QTest::newRow("only a sound") << 0 << 0 << 1 << "Items added: One sound.";
        QTest::newRow("several, a zero left out") << 3 << 0 << 2 << "Items added: 3 images, 2 sounds.";
        QTest::newRow("nothing") << 0 << 0 << 0 << "No items added.";
    }
    void itemsAddedReports()
    {
        QFETCH(int, images);
        QFETCH(int, animations);
        QFETCH(int, sounds);
        QFETCH(QString, text);
        QCOMPARE(ItemsAddedText(images, animations, sounds), text);
    }

    void thePreviewShowsTheKeyColourAsTheBackground()
    {
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0, 255, 0));
        picture.setPixel(1, 0, qRgb(250, 0, 0));
        const QString path = FSource->filePath(QStringLiteral("dot.png"));
        QVERIFY(picture.save(path));
        TScriptedQuestions questions;
        const int index = ImportImageFile(path, questions);
        QVERIFY(index >= 0);
        auto *record = static_cast<TImageDB *>(ImageMagazine().Item(index));
        const QList<QImage> frames = BuildPreviewList(ImageMagazine(), *record, 0x00C0C0C0);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first().size(), QSize(4, 2));
        QCOMPARE(frames.first().pixel(0, 0), qRgb(0xC0, 0xC0, 0xC0));
        QCOMPARE(frames.first().pixel(1, 0), qRgb(250, 0, 0));
        QCOMPARE(MediaInfoLines(*record),
                 (QStringList{"Times Used: 0", "", "Origin: Import",
                              "Size: " + QString::number(QFileInfo(ImageMagazine().Folder() + "dot.bmp").size())
                                  + " bytes",
                              "Width: 4 pixels", "Height: 2 pixels", "Pixel Depth: 4 bit"}));
    }

    void previewPlaces_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("place");
        QTest::newRow("small stays at its size, centred") << QSize(20, 10) << QRect(30, 35, 20, 10);
        QTest::newRow("exactly the box") << QSize(80, 80) << QRect(0, 0, 80, 80);
        QTest::newRow("wide scaled to the width") << QSize(468, 60) << QRect(0, 35, 80, 10);
        QTest::newRow("tall scaled to the height") << QSize(30, 200) << QRect(34, 0, 12, 80);
    }
    void previewPlaces()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, place);
        QCOMPARE(PreviewRect(picture, 80), place);
    }

    void soundInformationLines()
    {
        TScriptedQuestions questions;
        const int index = ImportSound(Wav(QStringLiteral("tune.wav"), 2, 22050, 16, 11025), questions);
        QVERIFY(index >= 0);
        const TBaseMediaDB &record = *SoundMagazine().Item(index);
        QCOMPARE(MediaInfoLines(record),
                 (QStringList{"Times Used: 0", "", "Origin: Import",
                              "Size: " + QString::number(record.FFileSize) + " bytes", "Length: 0.5 sec",
                              "Channels: 2", "16 bits, 22.05 Khz"}));
    }
};

QTEST_GUILESS_MAIN(TestMagazineCommands)
#include "test_magazinecommands.moc"
