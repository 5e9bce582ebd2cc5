// Imports into the image and animation magazines: format names, the depth
// chosen by colour count, the reduction question, name clashes and the rename
// question, removed records, paste names, flipped twins and strips, frame
// grouping and combined animations.
#include "base/messages.h"
#include "media/animimport.h"
#include "media/imageformat.h"
#include "media/imageimport.h"
#include "media/imageload.h"
#include "media/magazine.h"
#include "base/settings.h"
#include "support/scriptedquestions.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// count distinct colours (never the key).
QImage Colored(int count, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = (y * width + x) % count;
            image.setPixel(x, y, qRgb(i % 256, 10 + i / 256, 200));
        }
    return image;
}

// Columns of distinct colours so a mirror shows.
QImage Striped(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(seed * 40 + x * 3, y * 5, 100 + seed));
    return image;
}

TImageDB *ImageRecord(const QString &name)
{
    return dynamic_cast<TImageDB *>(ImageMagazine().FindRecord(name));
}

TAnimDB *AnimRecord(const QString &name)
{
    return dynamic_cast<TAnimDB *>(AnimMagazine().FindRecord(name));
}

} // namespace

class TestImageImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FTemp;   // the instance temp directory of each test
    std::unique_ptr<QTemporaryDir> FSource; // the user's files
    QList<QPair<QString, QString>> FMessages;
    TMessageHandler FPreviousHandler;

    QString Source(const QString &name) const { return FSource->filePath(name); }
    QString ImageFolder() const { return Settings().InstanceTempDir + QStringLiteral("Image/"); }
    QString AnimFolder() const { return Settings().InstanceTempDir + QStringLiteral("Animation/"); }

    QString Save(const QImage &image, const QString &name, const char *format = nullptr)
    {
        const QString path = Source(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    int ImportAnswering(const QString &path, QList<bool> answers = {}, QStringList *asked = nullptr)
    {
        TScriptedQuestions questions;
        questions.Answers = answers;
        const int index = ImportImageFile(path, questions);
        if (asked)
            *asked = questions.Asked;
        return index;
    }

private slots:
    void init()
    {
        FTemp = std::make_unique<QTemporaryDir>();
        FSource = std::make_unique<QTemporaryDir>();
        Settings().InstanceTempDir = FTemp->path() + QLatin1Char('/');
        Settings().TransparentColor = 0x0000FF00;
        QDir().mkpath(ImageFolder());
        QDir().mkpath(AnimFolder());
        ImageMagazine().LoadMagazine();
        AnimMagazine().LoadMagazine();
        ReductionNotification() = true;
        FMessages.clear();
        FPreviousHandler = SetMessageHandler(
            [this](const QString &title, const QString &text) { FMessages.append({title, text}); });
    }
    void cleanup()
    {
        SetMessageHandler(FPreviousHandler);
        ImageMagazine().LoadMagazine();
        AnimMagazine().LoadMagazine();
    }

    void formatNames_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp") << "bmp" << "Windows BMP.";
        QTest::newRow("gif") << "gif" << "CompuServe GIF";
        QTest::newRow("jpeg") << "jpeg" << "JPEG";
        QTest::newRow("png") << "png" << "CompuServe PNG";
        QTest::newRow("tiff") << "tiff" << "TIFF";
        QTest::newRow("tga") << "tga" << "TARGA.";
        QTest::newRow("webp keeps Qt's name") << "webp" << "webp";
    }
    void formatNames()
    {
        QFETCH(QString, reader);
        QFETCH(QString, name);
        QCOMPARE(FormatName(reader), name);
    }

    void fileInfo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bits");
        QTest::newRow("png") << "a.png" << "PNG" << "CompuServe PNG" << 32;
        QTest::newRow("jpeg") << "a.jpg" << "JPG" << "JPEG" << 32;
        QTest::newRow("bmp 24") << "a.bmp" << "BMP" << "Windows BMP." << 24;
        QTest::newRow("tiff") << "a.tif" << "TIFF" << "TIFF" << 32;
    }
    void fileInfo()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        QFETCH(QString, name);
        QFETCH(int, bits);
        const QString path = Save(Colored(5, 17, 9), file, format.toLatin1().constData());
        TImageFileInfo info;
        QVERIFY(ImageFileInfo(path, info));
        QCOMPARE(info.FormatName, name);
        QCOMPARE(info.Width, 17);
        QCOMPARE(info.Height, 9);
        QCOMPARE(info.BitsPerPixel, bits);
        QCOMPARE(info.FileSize, QFileInfo(path).size());
    }

    void fileInfoOs2Bitmap()
    {
        const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
        if (convert.isEmpty())
            QSKIP("ImageMagick is not installed");
        const QString png = Save(Colored(5, 8, 4), QStringLiteral("os2.png"));
        const QString bmp = Source(QStringLiteral("os2.bmp"));
        QCOMPARE(QProcess::execute(convert, {png, QStringLiteral("BMP2:") + bmp}), 0);
        TImageFileInfo info;
        QVERIFY(ImageFileInfo(bmp, info));
        QCOMPARE(info.FormatName, QStringLiteral("OS/2 BMP v. 1.x."));
        QCOMPARE(info.Width, 8);
    }

    void fileInfoRejectsNonImages()
    {
        QFile file(Source(QStringLiteral("notes.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        TImageFileInfo info;
        QVERIFY(!ImageFileInfo(file.fileName(), info));
        QVERIFY(!ImageFileInfo(Source(QStringLiteral("missing.png")), info));
    }

    void depthByColourCount_data()
    {
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("asked");
        QTest::newRow("1 colour") << 1 << 1 << false;
        QTest::newRow("15 colours") << 15 << 4 << false;
        QTest::newRow("16 colours") << 16 << 8 << false;
        QTest::newRow("200 colours") << 200 << 8 << false;
        QTest::newRow("300 colours") << 300 << 8 << true;
    }
    void depthByColourCount()
    {
        QFETCH(int, colors);
        QFETCH(int, bits);
        QFETCH(bool, asked);
        const QImage picture = Colored(colors);
        const QString path = Save(picture, QStringLiteral("pic.png"));
        QStringList questions;
        const int index = ImportAnswering(path, {}, &questions);
        QVERIFY(index >= 0);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(questions.first(), QStringLiteral("The pixel depth of \"pic\" is higher than 8 bit. \n"
                                                       "If you continue the Import process, it will be reduced to 8 bit."));
        const TImageDB *record = ImageRecord(QStringLiteral("pic"));
        QVERIFY(record);
        QCOMPARE(record->FBitsPerPixel, bits);
        const QImage stored(ImageFolder() + QStringLiteral("pic.bmp"));
        QCOMPARE(stored.size(), picture.size());
        if (colors <= 256)
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    QCOMPARE(stored.pixel(x, y) & 0xFFFFFF, picture.pixel(x, y) & 0xFFFFFF);
    }

    void paletteFilesKeepTheirDepth_data()
    {
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("bits");
        QTest::newRow("two colours") << 2 << 1;
        QTest::newRow("ten colours") << 10 << 4;
        QTest::newRow("two hundred colours") << 200 << 8;
    }
    void paletteFilesKeepTheirDepth()
    {
        QFETCH(int, colors);
        QFETCH(int, bits);
        // A palette PNG whose entry 1 is see-through: it takes the key colour
        // and keeps its index; no question, no reduction.
        QImage picture(20, 5, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < colors; ++i)
            table.append(i == 1 ? qRgba(9, 9, 9, 0) : qRgb(i, 100, 50));
        picture.setColorTable(table);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 20; ++x)
                picture.setPixel(x, y, uint((x + y * 20) % colors));
        const QString path = Save(picture, QStringLiteral("palette.png"));
        QStringList asked;
        QVERIFY(ImportAnswering(path, {}, &asked) >= 0);
        QVERIFY(asked.isEmpty());
        QCOMPARE(ImageRecord(QStringLiteral("palette"))->FBitsPerPixel, bits);
        const QImage stored(ImageFolder() + QStringLiteral("palette.bmp"));
        QCOMPARE(stored.format(), bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 20; ++x) {
                const int index = (x + y * 20) % colors;
                if (stored.format() == QImage::Format_Indexed8) // Qt orders a mono table its own way
                    QCOMPARE(stored.pixelIndex(x, y), index);
                QCOMPARE(stored.pixel(x, y) & 0xFFFFFF, index == 1 ? 0x00FF00u : table[index] & 0xFFFFFF);
            }
    }

    void tooLargeToLoad()
    {
        const QString path = Save(Colored(2, 1200, 1200), QStringLiteral("huge.png"));
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(1); // MB
        const int index = ImportAnswering(path);
        QImageReader::setAllocationLimit(limit);
        QCOMPARE(index, -1);
        QCOMPARE(FMessages.size(), 1);
        QCOMPARE(FMessages.first(), qMakePair(QStringLiteral("Error"),
                                              QStringLiteral("Not enough memory to load image \"huge\".")));
        QCOMPARE(ImageMagazine().Count(), 0);
    }

    void recordFields()
    {
        const QString path = Save(Colored(3, 12, 7), QStringLiteral("cat.png"));
        const int index = ImportAnswering(path);
        QVERIFY(index >= 0);
        const TImageDB *record = dynamic_cast<TImageDB *>(ImageMagazine().Item(index));
        QVERIFY(record);
        QCOMPARE(record->FOrigin, QFileInfo(path).absoluteFilePath());
        QCOMPARE(record->FFormatName, QStringLiteral("CompuServe PNG"));
        QCOMPARE(record->FFileName, QStringLiteral("cat.bmp"));
        QCOMPARE(record->FName, QStringLiteral("cat"));
        QCOMPARE(record->FClassName, QStringLiteral("TImageDB"));
        QCOMPARE(record->FFileSize, QFileInfo(ImageFolder() + QStringLiteral("cat.bmp")).size());
        QCOMPARE(record->FWidth, 12);
        QCOMPARE(record->FHeight, 7);
        QCOMPARE(record->FBitsPerPixel, 4);
        QVERIFY(record->FFlipName.isEmpty());
        QVERIFY(!record->FRemoved);
        QCOMPARE(ImageMagazine().ListedNames(), QStringList{QStringLiteral("cat")});
    }

    void transparentPixelsGoToIndexZero()
    {
        QImage picture(6, 2, QImage::Format_ARGB32);
        picture.fill(qRgba(200, 10, 10, 255));
        picture.setPixel(0, 0, qRgba(0, 255, 0, 255)); // the key itself
        picture.setPixel(1, 0, qRgba(50, 50, 50, 0));  // see-through
        const QString path = Save(picture, QStringLiteral("key.png"));
        QVERIFY(ImportAnswering(path) >= 0);
        QImageReader reader(ImageFolder() + QStringLiteral("key.bmp"));
        const QImage stored = reader.read();
        QCOMPARE(stored.format(), QImage::Format_Indexed8);
        QCOMPARE(stored.color(0) & 0xFFFFFF, 0x00FF00u);
        QCOMPARE(stored.pixelIndex(0, 0), 0);
        QCOMPARE(stored.pixelIndex(1, 0), 0);
        QVERIFY(stored.pixelIndex(2, 0) != 0);
    }

    void reductionQuestionCancelAndSwitch()
    {
        const QString path = Save(Colored(300), QStringLiteral("photo.png"));
        TScriptedQuestions questions;
        questions.Answers = {false};
        QCOMPARE(ImportImageFile(path, questions), -1);
        QCOMPARE(questions.Asked.size(), 1);
        QVERIFY(!QFile::exists(ImageFolder() + QStringLiteral("photo.bmp")));
        QCOMPARE(ImageMagazine().Count(), 0);
        QVERIFY(ReductionNotification());

        // "Do not notify again" turns the question off for the rest of the run.
        questions.CheckDoNotNotify = true;
        questions.Answers = {true};
        QVERIFY(ImportImageFile(path, questions) >= 0);
        QVERIFY(!ReductionNotification());
        const QString second = Save(Colored(400), QStringLiteral("photo2.png"));
        QVERIFY(ImportImageFile(second, questions) >= 0);
        QCOMPARE(questions.Asked.size(), 2);
    }

    void nameClashes()
    {
        const QString path = Save(Colored(3), QStringLiteral("cat.png"));
        QVERIFY(ImportAnswering(path) >= 0);
        QStringList asked;
        QVERIFY(ImportAnswering(path, {true}, &asked) >= 0);
        QCOMPARE(asked, QStringList{QStringLiteral("A file named \"cat.bmp\" already exists. \n"
                                                   "The new file will be named \"cat_2.bmp\" .")});
        QVERIFY(ImageRecord(QStringLiteral("cat_2")));
        QVERIFY(QFile::exists(ImageFolder() + QStringLiteral("cat_2.bmp")));

        QVERIFY(ImportAnswering(path, {true}, &asked) >= 0);
        QVERIFY(asked.first().contains(QStringLiteral("\"cat_3.bmp\"")));

        QCOMPARE(ImportAnswering(path, {false}, &asked), -1); // Cancel
        QVERIFY(!ImageRecord(QStringLiteral("cat_4")));
        QVERIFY(!QFile::exists(ImageFolder() + QStringLiteral("cat_4.bmp")));
        QCOMPARE(ImageMagazine().Count(), 3);
    }

    void clashWithAnimationMagazine()
    {
        auto record = AnimMagazine().NewRecord();
        record->FName = QStringLiteral("Walk");
        record->FFileName = QStringLiteral("Walk.bmp");
        AnimMagazine().AddItemSorted(std::move(record));
        QStringList asked;
        QVERIFY(ImportAnswering(Save(Colored(2), QStringLiteral("walk.png")), {true}, &asked) >= 0);
        QCOMPARE(asked.size(), 1);
        QVERIFY(ImageRecord(QStringLiteral("walk_2")));
    }

    void removedRecordIsReplaced()
    {
        const QString path = Save(Colored(3), QStringLiteral("cat.png"));
        QVERIFY(ImportAnswering(path) >= 0);
        TScriptedQuestions questions;
        QCOMPARE(FlipImage(ImageMagazine(), QStringLiteral("cat"), questions), QStringLiteral("cat_flip"));
        ImageRecord(QStringLiteral("cat"))->FRemoved = true;
        ImageRecord(QStringLiteral("cat_flip"))->FRemoved = true;
        QFile old(ImageFolder() + QStringLiteral("cat.bmp"));
        const qint64 oldSize = old.size();

        const QString bigger = Save(Colored(3, 80, 60), QStringLiteral("other/cat.png"));
        QStringList asked;
        QVERIFY(ImportAnswering(bigger, {}, &asked) >= 0);
        QVERIFY(asked.isEmpty());
        QCOMPARE(ImageMagazine().Count(), 1);
        QVERIFY(!ImageRecord(QStringLiteral("cat"))->FRemoved);
        QCOMPARE(ImageRecord(QStringLiteral("cat"))->FWidth, 80);
        QVERIFY(QFileInfo(ImageFolder() + QStringLiteral("cat.bmp")).size() != oldSize);
        QVERIFY(!QFile::exists(ImageFolder() + QStringLiteral("cat_flip.bmp")));
    }

    void removedRecordKeepsTwinInUse()
    {
        const QString path = Save(Colored(3), QStringLiteral("cat.png"));
        QVERIFY(ImportAnswering(path) >= 0);
        TScriptedQuestions questions;
        FlipImage(ImageMagazine(), QStringLiteral("cat"), questions);
        ImageRecord(QStringLiteral("cat"))->FRemoved = true;
        ImageRecord(QStringLiteral("cat_flip"))->FTimesUsed = 1;

        QVERIFY(ImportAnswering(path) >= 0);
        QVERIFY(QFile::exists(ImageFolder() + QStringLiteral("cat_flip.bmp")));
        QVERIFY(ImageRecord(QStringLiteral("cat_flip")));
        QVERIFY(ImageRecord(QStringLiteral("cat_flip"))->FFlipName.isEmpty());
        QVERIFY(ImageRecord(QStringLiteral("cat"))->FFlipName.isEmpty());
    }

    void sanitisedAndIgnoredPaths()
    {
        QVERIFY(ImportAnswering(Save(Colored(2), QStringLiteral("My pic (2).png"))) >= 0);
        QVERIFY(ImageRecord(QStringLiteral("My_pic__2_")));
        QVERIFY(QFile::exists(ImageFolder() + QStringLiteral("My_pic__2_.bmp")));

        // A file of the magazine folder itself is not imported again.
        QCOMPARE(ImportAnswering(ImageFolder() + QStringLiteral("My_pic__2_.bmp")), -1);
        QCOMPARE(ImageMagazine().Count(), 1);
    }

    void loadErrorLeavesMagazineAlone()
    {
        QFile file(Source(QStringLiteral("broken.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n broken");
        file.close();
        QCOMPARE(ImportAnswering(file.fileName()), -1);
        QCOMPARE(FMessages.size(), 1);
        QCOMPARE(FMessages.first().first, QStringLiteral("Error"));
        QCOMPARE(FMessages.first().second, QStringLiteral("Error loading image \"broken\"."));
        QCOMPARE(ImageMagazine().Count(), 0);
        QVERIFY(QDir(ImageFolder()).entryList(QDir::Files).isEmpty());
    }

    void saveErrorIsReported()
    {
        QDir(ImageFolder()).removeRecursively();
        QCOMPARE(ImportAnswering(Save(Colored(2), QStringLiteral("cat.png"))), -1);
        QCOMPARE(FMessages.size(), 1);
        QCOMPARE(FMessages.first().second, QStringLiteral("Error saving image \"cat\"."));
        QCOMPARE(ImageMagazine().Count(), 0);
    }

    void pasteNames()
    {
        TScriptedQuestions questions;
        const int first = PasteImage(Colored(4), questions);
        const int second = PasteImage(Colored(5), questions);
        QVERIFY(first >= 0 && second >= 0);
        QVERIFY(ImageRecord(QStringLiteral("Image(1)")));
        QVERIFY(ImageRecord(QStringLiteral("Image(2)")));
        QCOMPARE(ImageRecord(QStringLiteral("Image(1)"))->FOrigin, ImageFolder() + QStringLiteral("Image(1).bmp"));
        QCOMPARE(ImageRecord(QStringLiteral("Image(1)"))->FFormatName, QStringLiteral("Windows BMP."));

        QCOMPARE(PasteImage(QImage(), questions), -1);
        QCOMPARE(FMessages.last(), qMakePair(QStringLiteral("Error"),
                                             QStringLiteral("Error while pasting image from Clipboard")));
    }

    void flipImage()
    {
        const QImage picture = Striped(9, 4, 1);
        QVERIFY(ImportAnswering(Save(picture, QStringLiteral("cat.png"))) >= 0);
        TScriptedQuestions questions;
        QCOMPARE(FlipImage(ImageMagazine(), QStringLiteral("cat"), questions), QStringLiteral("cat_flip"));
        QCOMPARE(ImageRecord(QStringLiteral("cat"))->FFlipName, QStringLiteral("cat_flip"));
        QCOMPARE(ImageRecord(QStringLiteral("cat_flip"))->FFlipName, QStringLiteral("cat"));
        QCOMPARE(ImageRecord(QStringLiteral("cat_flip"))->FFileName, QStringLiteral("cat_flip.bmp"));
        QVERIFY(ImageMagazine().ListedNames().contains(QStringLiteral("cat_flip")));
        const QImage flipped(ImageFolder() + QStringLiteral("cat_flip.bmp"));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x)
                QCOMPARE(flipped.pixel(x, y) & 0xFFFFFF, picture.pixel(8 - x, y) & 0xFFFFFF);

        // A twin already there: no new file, no new record.
        const int count = ImageMagazine().Count();
        QCOMPARE(FlipImage(ImageMagazine(), QStringLiteral("cat"), questions), QStringLiteral("cat_flip"));
        QCOMPARE(FlipImage(ImageMagazine(), QStringLiteral("cat_flip"), questions), QStringLiteral("cat"));
        QCOMPARE(ImageMagazine().Count(), count);
        QVERIFY(!QFile::exists(ImageFolder() + QStringLiteral("cat_flip_flip.bmp")));
        QVERIFY(FlipImage(ImageMagazine(), QStringLiteral("nobody"), questions).isEmpty());
    }

    void flipDoesNotOverwriteAnotherMedium()
    {
        QVERIFY(ImportAnswering(Save(Striped(5, 3, 1), QStringLiteral("cat.png"))) >= 0);
        QVERIFY(ImportAnswering(Save(Colored(2, 7, 7), QStringLiteral("cat_flip.png"))) >= 0);
        const qint64 size = QFileInfo(ImageFolder() + QStringLiteral("cat_flip.bmp")).size();
        TScriptedQuestions questions;
        QCOMPARE(FlipImage(ImageMagazine(), QStringLiteral("cat"), questions), QStringLiteral("cat_flip_2"));
        QCOMPARE(QFileInfo(ImageFolder() + QStringLiteral("cat_flip.bmp")).size(), size);
        QCOMPARE(ImageRecord(QStringLiteral("cat"))->FFlipName, QStringLiteral("cat_flip_2"));
    }

    void flipStrip_data()
    {
        QTest::addColumn<bool>("indexed");
        QTest::newRow("true colour") << false;
        QTest::newRow("palette") << true;
    }
    void flipStrip()
    {
        QFETCH(bool, indexed);
        // Three 4x2 frames, each with its own colours; one spare column.
        QImage strip(13, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 13; ++x)
                strip.setPixel(x, y, qRgb(x * 10, y * 50, 7));
        if (indexed)
            strip = strip.convertToFormat(QImage::Format_Indexed8);
        const QImage flipped = FlipAnimationStrip(strip, 3, 4, 2);
        QCOMPARE(flipped.size(), strip.size());
        for (int f = 0; f < 3; ++f)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    QCOMPARE(flipped.pixel(f * 4 + x, y), strip.pixel(f * 4 + 3 - x, y));
        QCOMPARE(flipped.pixel(12, 1), strip.pixel(12, 1));
    }

    void frameBaseNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("base");
        QTest::newRow("digits") << "/pics/walk12.bmp" << "walk";
        QTest::newRow("one digit") << "walk2.bmp" << "walk";
        QTest::newRow("no digit") << "/pics/walker.bmp" << "NONE";
        QTest::newRow("digits only") << "/pics/12.bmp" << "";
        QTest::newRow("inner digits") << "a1b2.png" << "a1b";
        QTest::newRow("dotted") << "frame.01.bmp" << "frame.";
        QTest::newRow("no extension") << "anim7" << "anim";
        QTest::newRow("windows path") << "C:\\Pics\\run03.BMP" << "run";
    }
    void frameBaseNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, base);
        QCOMPARE(FrameBaseName(file), base);
    }

    void grouping_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("bases");
        QTest::addColumn<QList<QStringList>>("frames");
        QTest::addColumn<QStringList>("invalid");
        QTest::newRow("walk2 picks the whole folder")
            << QStringList{"walk2.bmp"} << QStringList{"walk"}
            << QList<QStringList>{{"walk1.bmp", "walk10.bmp", "walk2.bmp", "WALK3.BMP"}} << QStringList{};
        QTest::newRow("two frames of one group")
            << QStringList{"walk2.bmp", "walk10.bmp"} << QStringList{"walk"}
            << QList<QStringList>{{"walk1.bmp", "walk10.bmp", "walk2.bmp", "WALK3.BMP"}} << QStringList{};
        QTest::newRow("other extension")
            << QStringList{"walk5.png"} << QStringList{"walk"} << QList<QStringList>{{"walk5.png"}} << QStringList{};
        QTest::newRow("logo is invalid")
            << QStringList{"logo.bmp", "run1.bmp", "walker.bmp"} << QStringList{"run"}
            << QList<QStringList>{{"run1.bmp", "run2.bmp"}} << QStringList{"logo", "walker"};
    }
    void grouping()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, bases);
        QFETCH(QList<QStringList>, frames);
        QFETCH(QStringList, invalid);
        for (const char *name : {"walk1.bmp", "walk2.bmp", "walk10.bmp", "WALK3.BMP", "walker.bmp", "walk_4.bmp",
                                 "walk5.png", "logo.bmp", "run1.bmp", "run2.bmp", "running3.bmp"})
            Save(Colored(2, 4, 4), QString::fromLatin1(name));
        QStringList paths;
        for (const QString &name : chosen)
            paths.append(Source(name));
        const TFrameGroups found = GroupFrameFiles(paths);
        QCOMPARE(found.Groups.size(), bases.size());
        for (int g = 0; g < bases.size(); ++g) {
            QCOMPARE(found.Groups[g].FBaseName, bases[g]);
            QStringList names;
            for (const QString &file : found.Groups[g].FFiles)
                names.append(QFileInfo(file).fileName());
            QCOMPARE(names, frames[g]);
        }
        QCOMPARE(found.Invalid, invalid);
    }

    void invalidText_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QStringList{"logo"} << "\"logo\" is not a valid animation file.";
        QTest::newRow("two") << QStringList{"a", "b"} << "\"a\", and \"b\" are not valid animation files.";
        QTest::newRow("three") << QStringList{"a", "b", "c"}
                               << "\"a\", \"b\", and \"c\" are not valid animation files.";
    }
    void invalidText()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QCOMPARE(InvalidAnimationText(names), text);
    }

    void importAnimationFromFrames()
    {
        const QImage a = Striped(8, 6, 1), b = Striped(8, 6, 2), c = Striped(8, 6, 3);
        Save(a, QStringLiteral("walk1.png"));
        Save(b, QStringLiteral("walk2.png"));
        Save(c, QStringLiteral("walk10.png"));
        Save(Colored(2), QStringLiteral("logo.png"));
        TScriptedQuestions questions;
        const QStringList names = ImportAnimationFiles({Source(QStringLiteral("walk2.png")),
                                                        Source(QStringLiteral("logo.png"))}, questions);
        QCOMPARE(names, QStringList{QStringLiteral("walk")});
        QVERIFY(questions.Asked.isEmpty());
        const TAnimDB *record = AnimRecord(QStringLiteral("walk"));
        QVERIFY(record);
        QCOMPARE(record->FClassName, QStringLiteral("TAnimDB"));
        QCOMPARE(record->FFrames, 3);
        QCOMPARE(record->FFrameWidth, 8);
        QCOMPARE(record->FFrameHeight, 6);
        QCOMPARE(record->FWidth, 24);
        QCOMPARE(record->FOrigin, Source(QStringLiteral("walk1.png")));
        QCOMPARE(AnimMagazine().ListedNames(), QStringList{QStringLiteral("walk")});
        // Frames in name order: walk1, walk10, walk2.
        const QImage strip(AnimFolder() + QStringLiteral("walk.bmp"));
        const QImage order[] = {a, c, b};
        for (int f = 0; f < 3; ++f)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(strip.pixel(f * 8 + x, 5) & 0xFFFFFF, order[f].pixel(x, 5) & 0xFFFFFF);
        QCOMPARE(FMessages, (QList<QPair<QString, QString>>{
                                {QStringLiteral("Error"), QStringLiteral("\"logo\" is not a valid animation file.")}}));

        // The flipped strip mirrors each frame and keeps their order.
        QCOMPARE(FlipImage(AnimMagazine(), QStringLiteral("walk"), questions), QStringLiteral("walk_flip"));
        const TAnimDB *twin = AnimRecord(QStringLiteral("walk_flip"));
        QVERIFY(twin);
        QCOMPARE(twin->FFrames, 3);
        QCOMPARE(twin->FFrameWidth, 8);
        QCOMPARE(twin->FFrameHeight, 6);
        const QImage flipped(AnimFolder() + QStringLiteral("walk_flip.bmp"));
        for (int f = 0; f < 3; ++f)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(flipped.pixel(f * 8 + x, 2), strip.pixel(f * 8 + 7 - x, 2));
    }

    void oneFrameAnimationAsks()
    {
        Save(Striped(4, 4, 1), QStringLiteral("solo1.png"));
        TScriptedQuestions questions;
        questions.Answers = {false};
        QVERIFY(ImportAnimationFiles({Source(QStringLiteral("solo1.png"))}, questions).isEmpty());
        QCOMPARE(questions.Asked, QStringList{QStringLiteral("\"solo\" is a one-frame animation. \n"
                                                             "Do you want to import it anyway?")});
        QCOMPARE(AnimMagazine().Count(), 0);
        questions.Answers = {true};
        QCOMPARE(ImportAnimationFiles({Source(QStringLiteral("solo1.png"))}, questions),
                 QStringList{QStringLiteral("solo")});
        QCOMPARE(AnimRecord(QStringLiteral("solo"))->FFrames, 1);
    }

    void framesOfDifferentSizes()
    {
        Save(Striped(8, 6, 1), QStringLiteral("hop1.png"));
        Save(Striped(9, 6, 2), QStringLiteral("hop2.png"));
        TScriptedQuestions questions;
        QVERIFY(ImportAnimationFiles({Source(QStringLiteral("hop1.png"))}, questions).isEmpty());
        QCOMPARE(FMessages.size(), 1);
        QCOMPARE(FMessages.first().second,
                 QStringLiteral("Could not import animation \"hop\" because frames sizes do not match."));
        QCOMPARE(AnimMagazine().Count(), 0);
        QVERIFY(!QFile::exists(AnimFolder() + QStringLiteral("hop.bmp")));
    }

    void animationNameClash()
    {
        QVERIFY(ImportAnswering(Save(Colored(2), QStringLiteral("hop.png"))) >= 0);
        Save(Striped(8, 6, 1), QStringLiteral("hop1.png"));
        Save(Striped(8, 6, 2), QStringLiteral("hop2.png"));
        TScriptedQuestions questions;
        QCOMPARE(ImportAnimationFiles({Source(QStringLiteral("hop1.png"))}, questions),
                 QStringList{QStringLiteral("hop_2")});
        QCOMPARE(questions.Asked, QStringList{QStringLiteral("A file named \"hop.bmp\" already exists. \n"
                                                             "The new file will be named \"hop_2.bmp\" .")});
    }

    void importFinishedStrip()
    {
        const QString path = Save(Striped(30, 10, 1), QStringLiteral("lib strip.bmp"), "BMP");
        TScriptedQuestions questions;
        const int index = ImportAnimation({QStringLiteral("lib strip"), {path}}, false, 3, 10, 10, questions);
        QVERIFY(index >= 0);
        const TAnimDB *record = AnimRecord(QStringLiteral("lib_strip"));
        QVERIFY(record);
        QCOMPARE(record->FFrames, 3);
        QCOMPARE(record->FFrameWidth, 10);
        QCOMPARE(record->FWidth, 30);
        QCOMPARE(record->FFormatName, QStringLiteral("Windows BMP."));
    }
};

QTEST_MAIN(TestImageImport)
#include "test_imageimport.moc"
