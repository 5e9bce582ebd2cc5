// Publishing a card: the export folder and base name, the page from the
// template, the ".dsc" file, the GIFs with their transparent colour, the
// ".au" sounds, library pictures, the player's files, the free-space check,
// and the Export, Preview and Estimated Performance commands.
#include "support/cardbuilder.h"
#include "support/samplecard.h"
#include "support/scriptedquestions.h"

#include "base/error.h"
#include "base/messages.h"
#include "media/magazine.h"
#include "media/imageload.h"
#include "media/medialib.h"
#include "motion/playback.h"
#include "publish/description.h"
#include "publish/exportcard.h"
#include "publish/htmlexport.h"
#include "publish/publishcommands.h"
#include "commands/stagepicture.h"
#include "commands/carddocument.h"

#include <QTemporaryDir>
#include <QtTest>

#include <gif_lib.h>

#include <memory>

namespace {

// What giflib reads back from a GIF file.
struct TGifInfo
{
    bool Ok = false;
    int Width = 0, Height = 0;
    int TransparentIndex = -1;
    QList<QRgb> Colors;
    QByteArray Pixels; // first frame, one index per pixel
};

TGifInfo ReadGif(const QString &path)
{
    TGifInfo info;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif)
        return info;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        info.Ok = true;
        info.Width = gif->SWidth;
        info.Height = gif->SHeight;
        GraphicsControlBlock gcb;
        if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK)
            info.TransparentIndex = gcb.TransparentColor;
        const SavedImage &frame = gif->SavedImages[0];
        const ColorMapObject *map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        for (int i = 0; map && i < map->ColorCount; ++i)
            info.Colors.append(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
        info.Pixels = QByteArray(reinterpret_cast<const char *>(frame.RasterBits),
                                 frame.ImageDesc.Width * frame.ImageDesc.Height);
    }
    DGifCloseFile(gif, &error);
    return info;
}

QStringList Files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Collects the messages reported while it lives.
struct TMessages
{
    QStringList Texts;
    TMessageHandler Previous;
    TMessages()
    {
        Previous = SetMessageHandler([this](const QString &title, const QString &text) { Texts.append(title + ": " + text); });
    }
    ~TMessages() { SetMessageHandler(Previous); }
};

// A picture with a key-coloured frame around a coloured middle.
void WriteKeyedPicture(const QString &path, int width, int height, QRgb middle)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    for (int y = 2; y < height - 2; ++y)
        for (int x = 2; x < width - 2; ++x)
            image.setPixel(x, y, middle);
    QVERIFY(image.save(path, "BMP"));
}

} // namespace

class TestHtmlExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;
    std::unique_ptr<QTemporaryDir> FOut;

    QString Out(const QString &name = QString()) const { return FOut->path() + u'/' + name; }

private slots:
    void initTestCase() { FEnv = std::make_unique<TCardTestEnv>(); }
    void cleanupTestCase() { FEnv.reset(); }
    void init()
    {
        FOut = std::make_unique<QTemporaryDir>();
        QVERIFY(FOut->isValid());
        Settings().DiskSpaceError = 50000;
    }

    // ------------------------------------------------------------ paths

    void calcFileForExport_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::newRow("the shop example") << "C:\\web\\shop.orv" << "C:/web/shop/" << "C:/web/shop/shop" << "shop";
        QTest::newRow("host path") << "/srv/web/shop.orv" << "/srv/web/shop/" << "/srv/web/shop/shop" << "shop";
        QTest::newRow("two dots") << "/srv/web/a.b.c" << "/srv/web/a.b/" << "/srv/web/a.b/a" << "a";
        QTest::newRow("no extension") << "/srv/web/card" << "/srv/web/card/" << "/srv/web/card/card" << "card";
        QTest::newRow("dot in a folder") << "/srv/v1.2/card" << "/srv/v1.2/card/" << "/srv/v1.2/card/card" << "card";
        QTest::newRow("preview") << "/tmp/Tmp1/preview" << "/tmp/Tmp1/preview/" << "/tmp/Tmp1/preview/preview" << "preview";
    }
    void calcFileForExport()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, base);
        QFETCH(QString, name);
        const TExportPaths paths = CalcFileForExport(path);
        QCOMPARE(paths.Folder, folder);
        QCOMPARE(paths.BasePath, base);
        QCOMPARE(paths.BaseName, name);
    }

    void replaceIllegalHtmlChars()
    {
        QCOMPARE(ReplaceIllegalHtmlChars("a=b;c/d#e?f:g h%i(j)k"), QString("a_b_c_d_e_f_g_h_i_j_k"));
        QCOMPARE(ReplaceIllegalHtmlChars("plain-name.v2"), QString("plain-name.v2"));
    }

    void exportChoice()
    {
        const TExportChoice clean = ChooseExportPath("/srv/web/shop.orv");
        QCOMPARE(clean.Name, QString("shop"));
        QVERIFY(!clean.NeedsConfirmation());
        QCOMPARE(clean.Path, QString("/srv/web/shop.orv"));
        QCOMPARE(clean.Folder, QString("/srv/web/"));

        const TExportChoice odd = ChooseExportPath("/srv/web/spring (new).html");
        QCOMPARE(odd.CleanName, QString("spring__new_"));
        QVERIFY(odd.NeedsConfirmation());
        QCOMPARE(odd.ConfirmationText(), QString("=;/#?: %() are illegal characters for HTML files.\n"
                                                 "The file name will be changed to spring__new_."));
        QCOMPARE(odd.Path, QString("/srv/web/spring__new_.orv"));
        // two dots: the page is named after the first part, in a folder of the first two
        const TExportPaths paths = CalcFileForExport(ChooseExportPath("/srv/web/a.b.c").Path);
        QCOMPARE(paths.Folder, QString("/srv/web/a.b/"));
        QCOMPARE(paths.BaseName, QString("a"));
    }

    // ------------------------------------------------------------ the page

    void pageLines()
    {
        const QStringList page = HtmlPageLines(
            {"<p>[Card width field] x [Card height field] and [Card width field]</p>",
             "  before [Card description field] after", "<i>" + QString(300, u'x') + "[Card height field]"
                                                         + QString(300, u'y') + "</i>",
             "plain"},
            "a/ver970815;1;S;Tom & Jerry <3>", 468, 60);
        QCOMPARE(page.size(), 4);
        QCOMPARE(page[0], QString("<p>468 x 60 and [Card width field]</p>"));
        QCOMPARE(page[1], QString("<param name = \"Card\" value = \"a/ver970815;1;S;Tom &amp; Jerry &lt;3&gt;\">"));
        QCOMPARE(page[2], "<i>" + QString(300, u'x') + "60" + QString(300, u'y') + "</i>");
        QCOMPARE(page[3], QString("plain"));
    }

    void bundledTemplateFits()
    {
        QFile file(Settings().HtmlTemplate);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(Settings().HtmlTemplate));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith("<!DOCTYPE html>"));
        QVERIFY(text.contains("<meta name=\"ad.size\" content=\"width=[Card width field],height=[Card height field]\">"));
        const QStringList lines = text.split(u'\n');
        const qsizetype param = lines.indexOf(QRegularExpression(".*\\[Card description field\\].*"));
        QVERIFY(param > 0);
        // the whole line is replaced: nothing else may stand on it
        QCOMPARE(lines[param].trimmed(), QString("<param name=\"Card\" value=\"[Card description field]\">"));
        // the player draws on the canvas that holds the parameter
        QVERIFY(lines[param - 1].trimmed().startsWith("<canvas class=\"sitelarks-card\" width=\"[Card width field]\" "
                                                      "height=\"[Card height field]\""));
        QVERIFY(lines[param + 1].trimmed().startsWith("</canvas>"));
        // the page names no file that the export does not write: the
        // player's script lies beside the page
        QVERIFY(!text.contains("src=\"classes/"));
        QVERIFY(text.contains("<script src=\"sitelarks-player.js\"></script>"));
        QVERIFY(QFile::exists(TTestEnv::AppDir() + "classes/sitelarks-player.js"));
    }

    // ------------------------------------------------------------ export

    void exportsTheSampleCard()
    {
        TCard card;
        BuildSampleCard(card);
        TExportReport report;
        QVERIFY(ExportCard(card, Out("web/sample.orv"), &report));
        const QString folder = Out("web/sample/");
        QCOMPARE(report.Paths.Folder, folder);

        TExportLists lists;
        const QString description = BuildDescription(card, "sample", lists);
        QCOMPARE(report.Description, description);
        QCOMPARE(FileBytes(folder + "sample.dsc"), description.toUtf8()); // no line end
        const QString page = QString::fromUtf8(FileBytes(folder + "sample.html"));
        QVERIFY(page.contains("<param name = \"Card\" value = \"" + HtmlAttributeValue(description) + "\">\r\n"));
        QVERIFY(page.contains("content=\"width=400,height=100\""));
        QVERIFY(page.contains("width=\"400\" height=\"100\""));
        QVERIFY(!page.contains("[Card"));
        QVERIFY(page.endsWith("</html>\r\n"));

        // every text's measured block follows the description, for the player
        QVERIFY(!lists.TextBoxes.isEmpty());
        QVERIFY(page.contains("<param name = \"Card\" value = \"" + HtmlAttributeValue(description) + "\">\r\n"
                              "<param name = \"TextSizes\" value = \"" + lists.TextBoxes.join(';') + "\">\r\n"));

        // the sound also as the WAV browsers play, the closing item's placeholder as one see-through pixel
        QStringList expected{"Ding.wav", "Ding.wav.au", "Dummy.gif", "Logo.gif", "Runner.gif", "Sky.gif", "sample.dsc", "sample.html"};
        expected += Files(TTestEnv::AppDir() + "classes");
        expected.sort();
        QStringList written = Files(folder);
        written.sort();
        QCOMPARE(written, expected);
        QVERIFY(description.contains(";Dummy.gif;"));
        const QImage dummy(folder + "Dummy.gif");
        QCOMPARE(dummy.size(), QSize(1, 1));
        QCOMPARE(qAlpha(dummy.convertToFormat(QImage::Format_ARGB32).pixel(0, 0)), 0);
        QCOMPARE(FileBytes(folder + "Ding.wav").left(4), QByteArray("RIFF"));

        const QByteArray au = FileBytes(folder + "Ding.wav.au");
        QCOMPARE(au.left(4), QByteArray(".snd"));
        QVERIFY(au.size() > 28 + 500);
    }

    void gifsKeepTheTransparentColour()
    {
        TCard card;
        WriteKeyedPicture(ImageFolder() + "Badge.bmp", 12, 8, qRgb(200, 10, 10));
        AddImageItem(card.SceneAt(0), "Badge", 50, 50);
        QVERIFY(ExportCard(card, Out("badge")));
        const TGifInfo gif = ReadGif(Out("badge/Badge.gif"));
        QVERIFY(gif.Ok);
        QCOMPARE(gif.Width, 12);
        QCOMPARE(gif.Height, 8);
        QVERIFY(gif.TransparentIndex >= 0);
        QCOMPARE(gif.Colors[gif.TransparentIndex] & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
        QCOMPARE(int(uchar(gif.Pixels[0])), gif.TransparentIndex);           // the key-coloured frame
        QVERIFY(int(uchar(gif.Pixels[3 * 12 + 5])) != gif.TransparentIndex); // the middle
        QCOMPARE(gif.Colors[uchar(gif.Pixels[3 * 12 + 5])] & 0xFFFFFF, qRgb(200, 10, 10) & 0xFFFFFF);
    }

    void aKeyOfTheSettingIsTheOneThatTurnsTransparent()
    {
        TCard card;
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 255));
        image.setPixel(2, 2, qRgb(0, 255, 0));
        QVERIFY(image.save(ImageFolder() + "Magenta.bmp", "BMP"));
        AddImageItem(card.SceneAt(0), "Magenta", 50, 50);
        const TColor saved = Settings().TransparentColor;
        Settings().TransparentColor = 0x00FF00FF; // magenta
        QVERIFY(ExportCard(card, Out("magenta")));
        Settings().TransparentColor = saved;
        const TGifInfo gif = ReadGif(Out("magenta/Magenta.gif"));
        QVERIFY(gif.Ok);
        QCOMPARE(int(uchar(gif.Pixels[0])), gif.TransparentIndex);
        QVERIFY(int(uchar(gif.Pixels[2 * 6 + 2])) != gif.TransparentIndex);
    }

    void sharedMediaAreConvertedOnceAndNamesAreMadeSafe()
    {
        TCard card;
        TScene *scene = card.SceneAt(0);
        WritePicture(ImageFolder(), "Logo", 40, 20);
        WritePicture(ImageFolder(), "my sky", 16, 16);
        WritePicture(ImageFolder(), "logo.v2", 10, 10);
        AddImageItem(scene, "Logo", 10, 10);
        AddImageItem(scene, "Logo", 90, 10);
        AddImageItem(scene, "logo.v2", 50, 50);
        scene->Stage->SetBackgroundPicture("my sky");
        TExportReport report;
        QVERIFY(ExportCard(card, Out("safe"), &report));
        QCOMPARE(report.WrittenFiles.count("Logo.gif"), 1);
        QVERIFY(report.Description.contains(";my_sky.gif;"));
        QVERIFY(QFile::exists(Out("safe/my_sky.gif")));
        // a dot in the media name stays in the GIF's name, as the description names it
        QVERIFY(report.Description.contains(";logo.v2.gif;"));
        QVERIFY(ReadGif(Out("safe/logo.v2.gif")).Ok);
        scene->Stage->RemoveBackgroundPicture();
    }

    void soundsBecomeAuFiles()
    {
        TCard card;
        BuildSampleCard(card);
        // a second sound, its name needing the file-name rule
        QVERIFY(QFile::copy(SoundFolder() + "Ding.wav", SoundFolder() + "big bang.wav"));
        TItemBase *logo = card.SceneAt(0)->ItemAt(0);
        AddAction<TActionPlaySound>(logo, AddTimedEvent(logo, 40)->FActions, false)->SetSound("big bang.wav", false);
        // a sound whose file is gone is left out
        AddAction<TActionPlaySound>(logo, AddTimedEvent(logo, 41)->FActions, false)->SetSound("gone.wav", false);
        TExportReport report;
        QVERIFY(ExportCard(card, Out("sounds"), &report));
        QCOMPARE(report.Lists.ExportSoundList, (QStringList{"big bang.wav", "Ding.wav", "gone.wav"}));
        QVERIFY(report.Description.contains(";A;6;1;0;big_bang.wav.au;"));
        QCOMPARE(FileBytes(Out("sounds/big_bang.wav.au")), FileBytes(Out("sounds/Ding.wav.au")));
        QVERIFY(!QFile::exists(Out("sounds/gone.wav.au")));
        QCOMPARE(report.Missing, QStringList{"Sound\\gone.wav"});
        QFile::remove(SoundFolder() + "big bang.wav");
    }

    void libraryPicturesAreTheLibrarysGifs()
    {
        TCard card;
        QVERIFY(LibraryIndexesLoaded());
        const QString star = "deflib/image/star\\o1s1c1.bmp";
        // the magazine's copy differs from the library's picture: it is not used
        WritePicture(ImageFolder(), "star", 48, 48);
        const int index = CreateRecordFor("star");
        ImageMagazine().SetLibraryOrigin(index, star);
        AddImageItem(card.SceneAt(0), "star", 100, 50);
        TExportReport report;
        QVERIFY(ExportCard(card, Out("lib"), &report));
        const QByteArray libraryGif = ExtractLibraryEntry("deflib/image/star\\o1s1c1.gif", lvApplet);
        QVERIFY(!libraryGif.isEmpty());
        QCOMPARE(FileBytes(Out("lib/star.gif")), libraryGif);
        ImageMagazine().DeleteRecord(ImageMagazine().FindItem("star"));
    }

    void libraryProblemsAreReported()
    {
        TCard card;
        WritePicture(ImageFolder(), "nosuch", 8, 8);
        ImageMagazine().SetLibraryOrigin(CreateRecordFor("nosuch"), "deflib/image/nosuch\\o1s1c1.bmp");
        AddImageItem(card.SceneAt(0), "nosuch", 10, 10);
        {
            TMessages messages;
            QVERIFY(ExportCard(card, Out("missing")));
            QCOMPARE(messages.Texts,
                     QStringList{"Error: Could not find library gif. Please make sure your CD is inserted."});
            QVERIFY(!QFile::exists(Out("missing/nosuch.gif")));
        }
        const QString library = Settings().searchLibrary;
        Settings().searchLibrary = Out("no-library/");
        {
            TMessages messages;
            QVERIFY(ExportCard(card, Out("nolib")));
            QCOMPARE(messages.Texts, QStringList{"Error: Can not find " + Out("no-library/")});
            QVERIFY(!QFile::exists(Out("nolib/nosuch.gif")));
        }
        Settings().searchLibrary = library;
        // without the libraries switched on, the picture is converted like any other
        Settings().SearchEnabled = false;
        QVERIFY(ExportCard(card, Out("plain")));
        Settings().SearchEnabled = true;
        QVERIFY(ReadGif(Out("plain/nosuch.gif")).Ok);
        ImageMagazine().DeleteRecord(ImageMagazine().FindItem("nosuch"));
    }

    void notEnoughDiskSpace()
    {
        TCard card;
        TMessages messages;
        QVERIFY(!ExportCard(card, Out("full/card.orv"), nullptr, std::numeric_limits<qint64>::max()));
        QCOMPARE(messages.Texts, QStringList{"Error: Not enough disk space for saving Sitelarks"});
        QVERIFY(!QFileInfo::exists(Out("full")));
    }

    void missingTemplateStopsTheExport()
    {
        TCard card;
        const QString saved = Settings().HtmlTemplate;
        Settings().HtmlTemplate = Out("nowhere.htm");
        QVERIFY_THROWS_EXCEPTION(SitelarksError, ExportCard(card, Out("t/card")));
        Settings().HtmlTemplate = saved;
    }

    void anEarlierExportIsReplaced()
    {
        TCard card;
        QDir().mkpath(Out("again"));
        WriteFileBytes(Out("again/again.html"), "old page");
        WriteFileBytes(Out("again/Gone.gif"), "a picture of an earlier export");
        TExportReport report;
        QVERIFY(ExportCard(card, Out("again"), &report));
        QVERIFY(FileBytes(Out("again/again.html")).startsWith("<!DOCTYPE html>"));
        // nothing of the earlier export stays, and nothing is left beside it
        QStringList written = Files(Out("again"));
        written.sort();
        QStringList expected = report.WrittenFiles;
        expected.sort();
        QCOMPARE(written, expected);
        QCOMPARE(QDir(Out()).entryList({".again*", "again.*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    void aFolderWithOtherFilesIsLeftAlone()
    {
        TCard card;
        QDir().mkpath(Out("mine"));
        WriteFileBytes(Out("mine/mine.html"), "old page");
        WriteFileBytes(Out("mine/notes.txt"), "mine");
        try {
            ExportCard(card, Out("mine"));
            QFAIL("exported into a folder of other files");
        } catch (const SitelarksError &e) {
            QCOMPARE(e.Text(), "Cannot export into " + Out("mine/") + ": " + Out("mine")
                                   + " holds notes.txt, which an export does not write; choose another folder");
        }
        QCOMPARE(FileBytes(Out("mine/notes.txt")), QByteArray("mine"));
        QCOMPARE(FileBytes(Out("mine/mine.html")), QByteArray("old page"));
    }

    void aFailedExportLeavesNothing()
    {
        TCard card;
        QVERIFY(ExportCard(card, Out("kept")));
        const QByteArray page = FileBytes(Out("kept/kept.html"));
        const QString saved = Settings().HtmlTemplate;
        Settings().HtmlTemplate = Out("nowhere.htm");
        QVERIFY_THROWS_EXCEPTION(SitelarksError, ExportCard(card, Out("kept")));
        QVERIFY_THROWS_EXCEPTION(SitelarksError, ExportCard(card, Out("never")));
        Settings().HtmlTemplate = saved;
        // the earlier export is whole, the new one left no folder
        QCOMPARE(FileBytes(Out("kept/kept.html")), page);
        QVERIFY(QFile::exists(Out("kept/kept.dsc")));
        QVERIFY(!QFileInfo::exists(Out("never")));
        QCOMPARE(QDir(Out()).entryList({".kept*", ".never*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    void unconvertedMediaAreListed()
    {
        TCard card;
        WriteFileBytes(ImageFolder() + "Broken.bmp", "BM this is not a picture");
        AddImageItem(card.SceneAt(0), "Broken", 20, 20);
        TMessages messages;
        TExportReport report;
        QVERIFY(ExportCard(card, Out("broken"), &report));
        QCOMPARE(report.Missing, QStringList{"Image\\Broken"});
        QVERIFY(!QFile::exists(Out("broken/Broken.gif")));
        QCOMPARE(messages.Texts, QStringList{"Error: Error loading image \"Broken\"."});
        QFile::remove(ImageFolder() + "Broken.bmp");
    }

    // ------------------------------------------------------------ commands

    void exportCommand()
    {
        TCard card;
        BuildSampleCard(card);
        TScriptedQuestions questions;
        questions.Answers = {false, true}; // declined, then accepted
        QVERIFY(!ExportAsHtml(card, Out("spring (1).orv"), questions));
        QCOMPARE(questions.Asked.size(), 1);
        QVERIFY(Files(FOut->path()).isEmpty() && QDir(FOut->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

        const std::optional<TExportCommandResult> result = ExportAsHtml(card, Out("spring (1).orv"), questions);
        QVERIFY(result);
        QCOMPARE(questions.Asked.size(), 2);
        QCOMPARE(Settings().HtmlDir, Out());
        QVERIFY(QFile::exists(Out("spring__1_/spring__1_.html")));
        QCOMPARE(result->Estimate.SceneCount, 2);
        QCOMPARE(result->Estimate.Totals.Media,
                 QFileInfo(Out("spring__1_/Logo.gif")).size() + QFileInfo(Out("spring__1_/Sky.gif")).size()
                     + QFileInfo(Out("spring__1_/Runner.gif")).size() + QFileInfo(Out("spring__1_/Ding.wav.au")).size()
                     + QFileInfo(Out("spring__1_/Dummy.gif")).size());
        QCOMPARE(result->Estimate.Totals.Page, QFileInfo(Out("spring__1_/spring__1_.html")).size());
        QCOMPARE(result->Estimate.Rows.size(), 3);
        QCOMPARE(result->Estimate.Rating, QString("fast"));
    }

    void previewWritesIntoTheTempFolder()
    {
        TCardDocument document;
        document.NewEmptyProject();
        TCard &card = document.Card();
        AddTextItem(card.SceneAt(0), {"first"}, 50, 50);
        QString opened;
        const QString page = PreviewCard(card, [&](const QString &path) { opened = path; });
        QCOMPARE(page, Settings().InstanceTempDir + "preview/preview.html");
        QCOMPARE(page, PreviewPagePath());
        QCOMPARE(opened, page);
        QVERIFY(QFile::exists(page));
        const QByteArray first = FileBytes(Settings().InstanceTempDir + "preview/preview.dsc");
        QVERIFY(first.startsWith("preview/ver970815;1;"));
        QVERIFY(first.contains(";first;"));

        AddTextItem(card.SceneAt(0), {"second"}, 80, 50);
        QVERIFY(!PreviewCard(card).isEmpty());
        const QByteArray second = FileBytes(Settings().InstanceTempDir + "preview/preview.dsc");
        QVERIFY(second.contains(";second;"));
        QVERIFY(document.ProjectFile.isEmpty());
        QCOMPARE(document.ProjectName, QString("Untitled"));
    }

    void estimatedPerformanceLeavesNothingBehind()
    {
        TCard card;
        BuildSampleCard(card);
        const std::optional<TPerformanceEstimate> estimate = EstimateCardPerformance(card);
        QVERIFY(estimate);
        QVERIFY(estimate->Totals.Media > 0);
        QVERIFY(estimate->Totals.Page > 0);
        QCOMPARE(estimate->Rating, QString("fast"));
        QVERIFY(!QFileInfo::exists(Settings().InstanceTempDir + "XXX"));
    }

    void snapshotOfTheStage()
    {
        TCardDocument document;
        document.NewEmptyProject();
        TCard &card = document.Card();
        card.CardWidth = 60;
        card.CardHeight = 30;
        card.SceneAt(0)->Stage->SetColor(Settings().TransparentColor); // the stage shows through
        WriteKeyedPicture(ImageFolder() + "Red.bmp", 10, 10, qRgb(220, 0, 0));
        TItemBase *item = AddImageItem(card.SceneAt(0), "Red", 30, 15);
        card.SelectedItem = item;
        card.Selection.AddEntry(item, 0);
        document.Playback().Seek();
        Settings().HtmlDir.clear();

        QVERIFY_THROWS_EXCEPTION(SitelarksError, TakeSnapshot(document, Out("shots/ScreenShot.gif"))); // no folder
        QDir().mkpath(Out("shots"));
        const QString gif = TakeSnapshot(document, Out("shots/ScreenShot.gif"));
        QCOMPARE(gif, Out("shots/ScreenShot.gif"));
        QCOMPARE(Settings().HtmlDir, Out("shots/"));
        QVERIFY(card.Selection.IsEmpty());
        QVERIFY(!card.SelectedItem);
        QVERIFY(!QFile::exists(Settings().InstanceTempDir + "ScreenShot.bmp"));
        const TGifInfo info = ReadGif(gif);
        QVERIFY(info.Ok);
        QCOMPARE(info.Width, 60);
        QCOMPARE(info.Height, 30);
        QVERIFY(info.TransparentIndex >= 0);
        QCOMPARE(int(uchar(info.Pixels[0])), info.TransparentIndex);
        const uchar middle = uchar(info.Pixels[15 * 60 + 30]);
        QVERIFY(middle != info.TransparentIndex);
        QCOMPARE(info.Colors[middle] & 0xFFFFFF, qRgb(220, 0, 0) & 0xFFFFFF);
    }

    void snapshotReductionCanBeDeclined()
    {
        TCardDocument document;
        document.NewEmptyProject();
        TCard &card = document.Card();
        QImage many(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                many.setPixel(x, y, qRgb(x * 4, y * 4, 128));
        QVERIFY(many.save(ImageFolder() + "Many.bmp", "BMP"));
        AddImageItem(card.SceneAt(0), "Many", 100, 60);
        document.Playback().Seek();
        ReductionNotification() = true;
        TScriptedQuestions decline;
        decline.Answers = {false};
        QCOMPARE(TakeSnapshot(document, Out("many.gif"), decline), QString());
        QCOMPARE(decline.Asked.size(), 1);
        QVERIFY(!QFile::exists(Out("many.gif")));
        QVERIFY(!TakeSnapshot(document, Out("many.gif")).isEmpty()); // no question: reduced
        QVERIFY(ReadGif(Out("many.gif")).Ok);
    }

private:
    static int CreateRecordFor(const QString &name)
    {
        auto record = std::make_unique<TImageDB>();
        record->FFileName = name + ".bmp";
        record->FName = name;
        record->FFormatName = "BMP";
        return ImageMagazine().AddItemSorted(std::move(record));
    }
};

QTEST_MAIN(TestHtmlExport)
#include "test_htmlexport.moc"
