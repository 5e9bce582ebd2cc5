// Data files of the data directory, the info-bar texts, the start-up checks
// and the data files of the build's application directory.
#include "base/error.h"
#include "base/messages.h"
#include "base/datafiles.h"
#include "base/findfile.h"
#include "base/infobar.h"
#include "base/settings.h"
#include "base/startupchecks.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Collects the "Error"/"Warning" messages shown while it lives.
class TMessages
{
public:
    TMessages() : FPrevious(SetMessageHandler([this](const QString &t, const QString &m) { FTexts << t + ": " + m; })) {}
    ~TMessages() { SetMessageHandler(FPrevious); }
    const QStringList &Texts() const { return FTexts; }

private:
    QStringList FTexts;
    TMessageHandler FPrevious;
};

QString ThrownText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const SitelarksError &e) {
        return e.Text();
    }
    return QString();
}

// The archive index "name;offset;length" lines of a .rif file, by name.
QMap<QString, QPair<qint64, qint64>> ReadIndex(const QString &path)
{
    QMap<QString, QPair<qint64, qint64>> entries;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    for (const QString &line : SplitTextLines(QString::fromUtf8(f.readAll()))) {
        const QStringList fields = line.split(';');
        entries.insert(fields.value(0), {fields.value(1).toLongLong(), fields.value(2).toLongLong()});
    }
    return entries;
}

QImage ArchiveImage(const QString &base, const QString &name)
{
    const auto index = ReadIndex(base + ".rif");
    if (!index.contains(name))
        return QImage();
    QFile data(base + ".rdf");
    if (!data.open(QIODevice::ReadOnly) || !data.seek(index[name].first))
        return QImage();
    return QImage::fromData(data.read(index[name].second), "BMP");
}

} // namespace

class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadStringList();
    void loadStringListErrors();
    void fontList_data();
    void fontList();
    void colorLine_data();
    void colorLine();
    void badColorLine_data();
    void badColorLine();
    void cursorList();
    void badCursorLine();
    void loadInfoBarDropsComments();
    void infoText_data();
    void infoText();
    void infoTextBadNumber();
    void showInfo();
    void stageSizes();
    void customColors();
    void customColorsWrittenBack();
    void optionalFilesMissing();
    void requiredFiles_data();
    void requiredFiles();
    void requiredFilesIgnoreCase();
    void startupDiskSpace();
    void publishingDiskSpace();
    void findFileNoCase_data();
    void findFileNoCase();
    void appDirPassesChecks();
    void appDirArchives();
    void appDirTemplate();

private:
    // A data directory of its own for the list tests.
    QString Data() const { return FRoot->path() + "/Data/"; }
    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestDataFiles::init()
{
    FRoot = std::make_unique<QTemporaryDir>();
    QDir().mkpath(Data());
    Settings() = TSettings{};
    Settings().ApplicationDir = FRoot->path() + "/";
    Settings().DataDir = Data();
    DataLists() = TDataLists{};
    InfoBar().Reset();
}

void TestDataFiles::cleanup()
{
    FRoot.reset();
}

void TestDataFiles::loadStringList()
{
    // CR LF and LF lines, no extra line for the final line end, Windows-1252
    // when the bytes are not UTF-8.
    WriteFile(Data() + "a.txt", "one\r\ntwo\n\nfour\r\n");
    WriteFile(Data() + "b.txt", "Caf\xe9;\x80");
    QStringList list{"old"};
    LoadStringList(&list, Data() + "a.txt");
    QCOMPARE(list, QStringList({"one", "two", "", "four"}));
    LoadStringList(&list, Data() + "b.txt");
    QCOMPARE(list, QStringList({QString::fromUtf8("Café;€")}));
}

void TestDataFiles::loadStringListErrors()
{
    TMessages messages;
    QStringList list{"old"};
    LoadStringList(&list, Data() + "none.txt");
    LoadStringList(nullptr, Data() + "none.txt");
    QVERIFY(list.isEmpty());
    QCOMPARE(messages.Texts(),
             QStringList({"Error: List file -" + Data() + "none.txt-was not found! Can not load string list!",
                          "Error: Nil destination List! Unableto load string list!"}));
}

void TestDataFiles::fontList_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("tab") << "Arial\tsans-serif\tmore" << "Arial";
    QTest::newRow("no tab") << "Courier New" << "Courier New";
    QTest::newRow("leading tab") << "\tArial" << "";
}

void TestDataFiles::fontList()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QCOMPARE(ParseFontList({line}), QStringList({name}));
}

void TestDataFiles::colorLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("hex");
    QTest::newRow("blue") << "0;0;255" << "$FF0000";
    QTest::newRow("white") << "255;255;255" << "$FFFFFF";
    QTest::newRow("orange") << "255;128;0" << "$0080FF";
    QTest::newRow("black") << "0;0;0" << "$000000";
    QTest::newRow("text after third") << "1;2;3;ignored;x" << "$030201";
    QTest::newRow("blanks") << " 16 ; 32 ; 48 " << "$302010";
}

void TestDataFiles::colorLine()
{
    QFETCH(QString, line);
    QFETCH(QString, hex);
    QCOMPARE(ColorLineToHex(line), hex);
}

void TestDataFiles::badColorLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("word") << "red;0;0" << "'red' is not a valid integer value";
    QTest::newRow("two fields") << "255;0" << "'' is not a valid integer value";
    QTest::newRow("empty line") << "" << "'' is not a valid integer value";
    QTest::newRow("out of range") << "256;0;0" << "Colour value out of range 0-255: '256;0;0'";
}

void TestDataFiles::badColorLine()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    QCOMPARE(ThrownText([&] { ParseColorList({"1;2;3", line}); }), message);
}

void TestDataFiles::cursorList()
{
    const auto cursors = ParseCursorList({"00\t0", "Hand\t12", "wait\t 3"});
    QCOMPARE(cursors.size(), 3);
    QCOMPARE(cursors[0].Name, QString("deflib/cursors/00"));
    QCOMPARE(cursors[0].Number, 0);
    QCOMPARE(cursors[1].Name, QString("deflib/cursors/Hand"));
    QCOMPARE(cursors[1].Number, 12);
    QCOMPARE(cursors[2].Number, 3);

    DataLists().Cursors = cursors;
    QCOMPARE(CursorNumber("deflib/cursors/hand"), 12);
    QCOMPARE(CursorNumber("DEFLIB/CURSORS/WAIT"), 3);
    QCOMPARE(CursorNumber("deflib/cursors/none"), 0);
}

void TestDataFiles::badCursorLine()
{
    QCOMPARE(ThrownText([] { ParseCursorList({"00"}); }), QString("'' is not a valid integer value"));
    QCOMPARE(ThrownText([] { ParseCursorList({"00\tzero"}); }), QString("'zero' is not a valid integer value"));
}

void TestDataFiles::loadInfoBarDropsComments()
{
    WriteFile(Data() + "infobar.txt", "! comment\r\n2004;Stage;Drag items here\r\n\r\n   \t\r\n!2005;x;y\r\n"
                                      "2006;;Plain\r\n");
    QStringList lines;
    LoadInfoBar(&lines, Data() + "infobar.txt");
    QCOMPARE(lines, QStringList({"2004;Stage;Drag items here", "2006;;Plain"}));
}

void TestDataFiles::infoText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("heading") << 10 << "Stage - Drag items here";
    QTest::newRow("empty heading") << 11 << "Just the text";
    QTest::newRow("blank heading") << 12 << "Blank heading";
    QTest::newRow("leading blanks kept") << 13 << "  Stage - Indented";
    QTest::newRow("single separator") << 14 << "All of it";
    QTest::newRow("more separators") << 15 << "Help - one; two; three";
    QTest::newRow("first match wins") << 16 << "First";
    QTest::newRow("number zero") << 0 << "";
    QTest::newRow("unknown") << 99 << "";
    QTest::newRow("number only") << 17 << "";
}

void TestDataFiles::infoText()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    InfoBar().SetLines({"0;Zero;Never shown", "10;Stage;Drag items here", "11;;Just the text",
                        "12;   ;Blank heading", "13;  Stage;Indented", "14;All of it",
                        "15;Help;one; two; three", " 16 ;;First", "16;;Second", "17"});
    QCOMPARE(InfoBar().InfoText(number), text);
}

void TestDataFiles::infoTextBadNumber()
{
    InfoBar().SetLines({"10;A;a", "x;B;b", "20;C;c"});
    QCOMPARE(InfoBar().InfoText(10), QString("A - a")); // found before the bad line
    QCOMPARE(ThrownText([] { InfoBar().InfoText(20); }), QString("'x' is not a valid integer value"));
}

void TestDataFiles::showInfo()
{
    InfoBar().SetLines({"10;Stage;Drag items here", "20;;Other"});
    QStringList captions;
    const TCaptionSetter set = [&](const QString &t) { captions << t; };

    QVERIFY(InfoBar().ShowInfo(set, 10));
    QVERIFY(!InfoBar().ShowInfo(set, 10)); // already shown: caption not rewritten
    QCOMPARE(InfoBar().CurrentInfoNumber(), 10);
    QVERIFY(InfoBar().ShowPlainInfo(set, "Saving..."));
    QCOMPARE(InfoBar().CurrentInfoNumber(), 0);
    QVERIFY(InfoBar().ShowInfo(set, 10)); // shown again after a plain text
    InfoBar().SetPlaying(true);
    QVERIFY(!InfoBar().ShowInfo(set, 20));
    QVERIFY(!InfoBar().ShowPlainInfo(set, "ignored"));
    QCOMPARE(InfoBar().CurrentInfoNumber(), 10);
    InfoBar().SetPlaying(false);
    QVERIFY(InfoBar().ShowInfo(set, 20));
    QCOMPARE(captions, QStringList({"Stage - Drag items here", "Saving...", "Stage - Drag items here", "Other"}));
}

void TestDataFiles::stageSizes()
{
    DataLists().StageSizes = ParseStageSizes(
        {"Full Banner;468;60", "Bad;wide;60", "Zero;0;0", "Custom Banner;0;0", "Twin;468;60", "Name only"});
    const auto &p = DataLists().StageSizes;
    QCOMPARE(p.size(), 6);
    QCOMPARE(p[0].Name, QString("Full Banner"));
    QCOMPARE(p[0].Width, 468);
    QVERIFY(p[0].IsValid());
    QVERIFY(!p[1].IsValid());
    QCOMPARE(p[5].Name, QString("Name only"));
    QVERIFY(!p[5].IsValid());

    QCOMPARE(StageSizeIndex(468, 60), 0);  // the first of two matches
    QCOMPARE(StageSizeIndex(0, 0), 3);     // invalid presets never match
    QCOMPARE(StageSizeIndex(300, 300), 3); // "Custom Banner"
    DataLists().StageSizes.removeAt(3);
    QCOMPARE(StageSizeIndex(300, 300), 4); // without it: the last
    DataLists().StageSizes.clear();
    QCOMPARE(StageSizeIndex(300, 300), -1);
}

void TestDataFiles::customColors()
{
    LoadCustomColors();
    QStringList expected;
    for (char c = 'A'; c <= 'P'; ++c)
        expected << QString("Color%1=FFFFFF").arg(c);
    QCOMPARE(DataLists().CustomColors, expected);
    QCOMPARE(CustomColorValues(), QList<TColor>(16, 0xFFFFFF));

    // A short file is completed with white.
    WriteFile(Data() + "CostumColors.txt", "ColorA=0000FF\r\nColorB=123456\r\n");
    LoadCustomColors();
    QCOMPARE(DataLists().CustomColors.size(), 16);
    QCOMPARE(CustomColorValues().mid(0, 3), QList<TColor>({0x0000FF, 0x123456, 0xFFFFFF}));
}

void TestDataFiles::customColorsWrittenBack()
{
    // The file keeps the name it has on disk.
    WriteFile(Data() + "costumcolors.txt", "ColorA=FFFFFF\n");
    LoadCustomColors();
    QList<TColor> colors(16, 0xFFFFFF);
    colors[0] = 0x0080FF;
    colors[15] = 0x010203;
    SetCustomColorValues(colors);
    QVERIFY(SaveCustomColors());
    QVERIFY(!QFile::exists(Data() + "CostumColors.txt"));
    QFile f(Data() + "costumcolors.txt");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.startsWith("ColorA=0080FF\r\nColorB=FFFFFF\r\n"));
    QVERIFY(text.endsWith("ColorP=010203\r\n"));

    DataLists().CustomColors.clear();
    LoadCustomColors();
    QCOMPARE(CustomColorValues(), colors);
}

void TestDataFiles::optionalFilesMissing()
{
    WriteFile(Data() + "cursor.txt", "00\t0\n");
    WriteFile(Data() + "colors.txt", "255;0;0\n");
    WriteFile(Data() + "infobar.txt", "1;;x\n");
    TMessages messages;
    LoadDataLists();
    QCOMPARE(DataLists().FontNames, QStringList({"Times New Roman"}));
    QVERIFY(DataLists().StageSizes.isEmpty());
    QCOMPARE(DataLists().ColorList, QStringList({"$0000FF"}));
    QCOMPARE(DataLists().Cursors.size(), 1);
    QCOMPARE(InfoBar().InfoText(1), QString("x"));
    QVERIFY(messages.Texts().isEmpty());
}

void TestDataFiles::requiredFiles_data()
{
    QTest::addColumn<int>("missing");
    for (int i = 0; i < RequiredDataFiles().size(); ++i)
        QTest::newRow(qPrintable(RequiredDataFiles()[i])) << i;
    QTest::newRow("none") << -1;
}

void TestDataFiles::requiredFiles()
{
    QFETCH(int, missing);
    const QStringList names = RequiredDataFiles();
    QCOMPARE(names, QStringList({"cursor.txt", "infobar.txt", "fonts.txt", "colors.txt", "htmlTemp.htm",
                                 "inter.rif", "inter.rdf", "cursors.rdf", "cursors.rif"}));
    // Every file after the missing one is missing too: the first one is named.
    for (int i = 0; i < names.size(); ++i)
        if (missing < 0 || i < missing)
            WriteFile(Data() + names[i], "x");
    const QString expected = missing < 0 ? QString()
                                         : "Sitelarks is missing some data files, please reinstall(" + Data()
                                               + names[missing] + ")";
    QCOMPARE(CheckRequiredDataFiles(Data()), expected);
}

void TestDataFiles::requiredFilesIgnoreCase()
{
    for (const QString &name : RequiredDataFiles())
        WriteFile(Data() + name.toUpper(), "x");
    QCOMPARE(CheckRequiredDataFiles(Data()), QString());
    QFile::remove(Data() + "INFOBAR.TXT");
    QCOMPARE(CheckRequiredDataFiles(Data()),
             "Sitelarks is missing some data files, please reinstall(" + Data() + "infobar.txt)");
}

void TestDataFiles::startupDiskSpace()
{
    const QString message = "Sitelarks needs at least 15Mb of disk space to run";
    QVERIFY(FreeDiskBytes(Data()) > StartupMinFreeBytes);
    QCOMPARE(CheckStartupDiskSpace(Data()), QString());
    QCOMPARE(CheckStartupDiskSpace(Data(), std::numeric_limits<qint64>::max()), message);
    // A missing folder is not a small disk.
    QCOMPARE(CheckStartupDiskSpace(FRoot->path() + "/no/such/folder"),
             "The application folder " + FRoot->path() + "/no/such/folder does not exist");
    QCOMPARE(CheckStartupDiskSpace(QString()), message);
}

void TestDataFiles::publishingDiskSpace()
{
    TMessages messages;
    QVERIFY(!CheckDiskSpaceForPublishing(FRoot->path() + "/out/not/yet/made/card.html"));
    QVERIFY(!CheckDiskSpaceForPublishing("card.html"));
    QVERIFY(messages.Texts().isEmpty());
    QVERIFY(CheckDiskSpaceForPublishing(FRoot->path() + "/card.html", std::numeric_limits<qint64>::max()));
    QCOMPARE(messages.Texts(), QStringList({"Error: Not enough disk space for saving Sitelarks"}));
}

void TestDataFiles::findFileNoCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // below the test's folder
    QTest::addColumn<bool>("exists");
    QTest::newRow("exact") << "Data/Fonts.TXT" << "Data/Fonts.TXT" << true;
    QTest::newRow("other case") << "data/FONTS.txt" << "Data/Fonts.TXT" << true;
    QTest::newRow("backslashes") << "DATA\\fonts.txt" << "Data/Fonts.TXT" << true;
    QTest::newRow("missing file, folder matched") << "data/new.txt" << "Data/new.txt" << false;
    QTest::newRow("missing folder") << "Other/x.txt" << "Other/x.txt" << false;
    QTest::newRow("folder with slash") << "DATA/" << "Data/" << true;
    QTest::newRow("missing below a file") << "data/fonts.txt/x" << "Data/Fonts.TXT/x" << false;
}

void TestDataFiles::findFileNoCase()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, exists);
    WriteFile(Data() + "Fonts.TXT", "Arial\n");
    QCOMPARE(FindFileNoCase(FRoot->path(), name), FRoot->path() + "/" + expected);
    QCOMPARE(FindFileNoCase(FRoot->path() + "/", name), FRoot->path() + "/" + expected);
    const QString root = FRoot->path() + "/";
    // Without a folder the whole path is matched, from the root up.
    QCOMPARE(FindFileNoCase(QString(), root + name), root + expected);
    QCOMPARE(FindPathNoCase(root + name), exists ? root + expected : QString());
}

void TestDataFiles::appDirPassesChecks()
{
    TTestEnv env; // throws when a check fails
    QCOMPARE(Settings().DataDir, TTestEnv::AppDir() + "Data/");
    QCOMPARE(CheckRequiredDataFiles(Settings().DataDir), QString());
    const TDataLists &lists = DataLists();
    QCOMPARE(lists.FontNames.mid(0, 3), QStringList({"Times New Roman", "Arial", "Courier New"}));
    QVERIFY(lists.ColorList.size() >= 16);
    QCOMPARE(lists.Cursors.first().Name, QString("deflib/cursors/00"));
    QVERIFY(!InfoBar().InfoText(2004).isEmpty());
    QVERIFY(StageSizeIndex(468, 60) >= 0);
    QCOMPARE(lists.StageSizes[StageSizeIndex(468, 120)].Name, QString("Sitelarks Card"));
    QCOMPARE(lists.StageSizes[StageSizeIndex(1, 1)].Name, QString("Custom Banner"));
    QCOMPARE(Settings().HtmlTemplate, TTestEnv::AppDir() + "Data/htmlTemp.htm");
}

void TestDataFiles::appDirArchives()
{
    const QString data = TTestEnv::AppDir() + "Data/";
    const QImage dummy = ArchiveImage(data + "inter", "dummy.bmp");
    QCOMPARE(dummy.size(), QSize(32, 32));

    // Every cursor of cursor.txt has its bitmap, drawn on the key colour.
    QStringList lines;
    LoadStringList(&lines, data + "cursor.txt");
    const auto cursors = ParseCursorList(lines);
    QVERIFY(cursors.size() >= 6);
    for (const TCursorEntry &cursor : cursors) {
        const QString entry = cursor.Name.section('/', 2).toLower() + ".bmp";
        const QImage image = ArchiveImage(data + "cursors", entry);
        QVERIFY2(!image.isNull(), qPrintable(entry));
        QCOMPARE(image.pixel(31, 31), qRgb(0, 255, 0));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixel(x, y) != qRgb(0, 255, 0);
        QVERIFY2(drawn > 50, qPrintable(entry));
    }
    // The default arrow points at the top-left corner.
    QVERIFY(ArchiveImage(data + "cursors", "00.bmp").pixel(1, 1) != qRgb(0, 255, 0));
    // The data file holds exactly the entries, back to back.
    qint64 next = 0;
    const auto index = ReadIndex(data + "cursors.rif");
    QList<QPair<qint64, qint64>> spans = index.values();
    std::sort(spans.begin(), spans.end());
    for (const auto &span : spans) {
        QCOMPARE(span.first, next);
        next += span.second;
    }
    QCOMPARE(QFileInfo(data + "cursors.rdf").size(), next);
}

void TestDataFiles::appDirTemplate()
{
    QFile f(TTestEnv::AppDir() + "Data/htmlTemp.htm");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = SplitTextLines(QString::fromUtf8(f.readAll()));
    // The description placeholder has a line of its own (the export replaces
    // that whole line), inside the canvas the player draws on.
    QStringList withCard;
    for (const QString &line : lines)
        if (line.contains("[Card description field]"))
            withCard << line.trimmed();
    QCOMPARE(withCard, QStringList({"<param name=\"Card\" value=\"[Card description field]\">"}));
    const QString text = lines.join('\n');
    QVERIFY(text.contains("<meta name=\"ad.size\" content=\"width=[Card width field],height=[Card height field]\">"));
    QVERIFY(text.indexOf("<canvas class=\"sitelarks-card\"") < text.indexOf("[Card description field]"));
    QVERIFY(text.indexOf("[Card description field]") < text.indexOf("</canvas>"));
    QVERIFY(text.indexOf("</canvas>") < text.indexOf("<script src=\"sitelarks-player.js\"></script>"));
    QVERIFY(text.startsWith("<!DOCTYPE html>"));
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "test_datafiles.moc"
