// Settings: defaults, installation and user values, directories, the library
// list, wrong types and the ordered write-back of the user values.
#include "base/error.h"
#include "base/inifile.h"
#include "base/settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every setting as text, by its name.
QMap<QString, QString> SettingTexts()
{
    const TSettings &s = Settings();
    auto b = [](bool v) { return QString(v ? "true" : "false"); };
    auto n = [](qint64 v) { return QString::number(v); };
    auto c = [](TColor v) { return QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0')); };
    return {
        {"SearchEnabled", b(s.SearchEnabled)}, {"helpFileName", s.helpFileName}, {"HelpFile", s.HelpFile},
        {"ContextSensitiveHelp", b(s.ContextSensitiveHelp)}, {"HtmlTemplate", s.HtmlTemplate},
        {"ExtraFrames", n(s.ExtraFrames)}, {"PlayTimer", n(s.PlayTimer)}, {"DiskSpaceError", n(s.DiskSpaceError)},
        {"TextMaxLines", n(s.TextMaxLines)}, {"TextMaxLength", n(s.TextMaxLength)},
        {"StopResetFrame", b(s.StopResetFrame)}, {"PlayFromFrame", b(s.PlayFromFrame)},
        {"DragStartDist", n(s.DragStartDist)}, {"UndoMaxCount", n(s.UndoMaxCount)},
        {"SecondsWarningLevel1", n(s.SecondsWarningLevel1)}, {"SecondsWarningLevel2", n(s.SecondsWarningLevel2)},
        {"ByteRateM14", n(s.ByteRateM14)}, {"ByteRateM28", n(s.ByteRateM28)}, {"ByteRateM33", n(s.ByteRateM33)},
        {"MAgicNumber", n(s.MAgicNumber)}, {"ShowStartup", b(s.ShowStartup)}, {"WizardInDLL", b(s.WizardInDLL)},
        {"WizardLibrary", s.WizardLibrary}, {"SlideShowTimer", n(s.SlideShowTimer)},
        {"FadeOutGrad", n(s.FadeOutGrad)}, {"ActivateSlideShow", n(s.ActivateSlideShow)},
        {"ClickTimer", n(s.ClickTimer)}, {"HistoryLimit", n(s.HistoryLimit)},
        {"searchLibrary", s.searchLibrary}, {"searchPreview", s.searchPreview}, {"searchJava", s.searchJava},
        {"ApplicationDir", s.ApplicationDir}, {"DataDir", s.DataDir}, {"InterfaceDir", s.InterfaceDir},
        {"LibraryNames", s.LibraryNames.join('|')}, {"LibraryDirs", s.LibraryDirs.join('|')},
        {"PreviewDirs", s.PreviewDirs.join('|')}, {"JavaDirs", s.JavaDirs.join('|')},
        {"StdBackColor", c(s.StdBackColor)}, {"StdBorderColor", c(s.StdBorderColor)},
        {"StageColor", c(s.StageColor)}, {"TransparentColor", c(s.TransparentColor)},
        {"BorderColor", c(s.BorderColor)}, {"BorderVisible", b(s.BorderVisible)},
        {"BorderWidth", n(s.BorderWidth)}, {"StageWidth", n(s.StageWidth)}, {"StageHeight", n(s.StageHeight)},
        {"TileStyle", n(s.TileStyle)}, {"StageProportions", b(s.StageProportions)}, {"FontName", s.FontName},
        {"FontAlign", n(s.FontAlign)}, {"FontSize", n(s.FontSize)}, {"FontColor", c(s.FontColor)},
        {"FontSpacing", n(s.FontSpacing)}, {"FontStyle", n(s.FontStyle)}, {"AnimTempo", n(s.AnimTempo)},
        {"AnimLoop", n(s.AnimLoop)}, {"PathLoop", n(s.PathLoop)}, {"PathDirType", n(s.PathDirType)},
        {"PathSpeed", n(s.PathSpeed)}, {"FormTop", n(s.FormTop)}, {"FormLeft", n(s.FormLeft)},
        {"FormWidth", n(s.FormWidth)}, {"FormHeight", n(s.FormHeight)}, {"CardOpenDir", s.CardOpenDir},
        {"CardSaveDir", s.CardSaveDir}, {"PathDir", s.PathDir}, {"HtmlDir", s.HtmlDir}, {"ImageDir", s.ImageDir},
        {"AnimDir", s.AnimDir}, {"SoundDir", s.SoundDir}, {"ImportDir", s.ImportDir},
    };
}

// A fake installation in a temporary folder: "app/" with "app/Data/", the
// installation file "app/Sitelarks.ini" and the user file "user/Sitelarks.ini".
class TFixture
{
public:
    TFixture()
    {
        QDir().mkpath(App() + "Data");
        FLocation.ApplicationDir = App();
        FLocation.InstallIniPath = App() + "Sitelarks.ini";
        FLocation.UserIniPath = Root() + "user/Sitelarks.ini";
        FLocation.TempParentDir = Root() + "tmp/";
    }
    QString Root() const { return FDir.path() + '/'; }
    QString App() const { return Root() + "app/"; }
    const TSettingsLocation &Location() const { return FLocation; }
    void Write(const QString &path, const QString &text) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    void Install(const QString &text) const { Write(FLocation.InstallIniPath, text); }
    void User(const QString &text) const { Write(FLocation.UserIniPath, text); }
    void Load() const { LoadSettings(FLocation); }
    // Loads and returns the error text (empty when none was thrown).
    QString LoadError() const
    {
        try {
            Load();
        } catch (const SitelarksError &e) {
            return e.Text();
        }
        return QString();
    }
    QString UserText() const
    {
        QFile f(FLocation.UserIniPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir FDir;
    TSettingsLocation FLocation;
};

const QString App = QStringLiteral("<app>");

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void userFileWrittenOnlyBySaving();
    void installationValues_data();
    void installationValues();
    void userValues_data();
    void userValues();
    void wrongTypes_data();
    void wrongTypes();
    void templateCompletedAfterError();
    void applicationDir_data();
    void applicationDir();
    void resolveDirectory_data();
    void resolveDirectory();
    void libraryNameFile();
    void librariesGroupReplacesNameFile();
    void emptyLibrariesGroupEmptiesList();
    void builtInLibraryFirst();
    void valuesWrittenByQSettingsAreRead();
    void saveWritesUserValuesInOrder();
    void saveKeepsOtherGroupsAndRoundTrips();
    void saveFailureReported();
    void damagedNamesAreDroppedSoSavingRoundTrips_data();
    void damagedNamesAreDroppedSoSavingRoundTrips();
    void showStartupBecomesAUserValue();
};

void TestSettings::defaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // App stands for the application directory
    const QList<QPair<const char *, const char *>> rows = {
        {"SearchEnabled", "false"}, {"helpFileName", ""}, {"HelpFile", ""}, {"ContextSensitiveHelp", "false"},
        {"HtmlTemplate", "<app>Data/"}, {"ExtraFrames", "1000"}, {"PlayTimer", "40"}, {"DiskSpaceError", "50000"},
        {"TextMaxLines", "20"}, {"TextMaxLength", "200"}, {"StopResetFrame", "false"}, {"PlayFromFrame", "false"},
        {"DragStartDist", "5"}, {"UndoMaxCount", "10"}, {"SecondsWarningLevel1", "20"},
        {"SecondsWarningLevel2", "40"}, {"ByteRateM14", "1024"}, {"ByteRateM28", "2048"}, {"ByteRateM33", "1024"},
        {"MAgicNumber", "0"}, {"ShowStartup", "false"}, {"WizardInDLL", "false"}, {"WizardLibrary", ""},
        {"SlideShowTimer", "0"}, {"FadeOutGrad", "0"}, {"ActivateSlideShow", "0"}, {"ClickTimer", "0"},
        {"HistoryLimit", "0"}, {"searchLibrary", ""}, {"searchPreview", ""}, {"searchJava", ""},
        {"ApplicationDir", "<app>"}, {"DataDir", "<app>Data/"}, {"InterfaceDir", "<app>Inter/"},
        {"LibraryNames", ""}, {"LibraryDirs", ""}, {"PreviewDirs", ""}, {"JavaDirs", ""},
        {"StdBackColor", "0x029f576f"}, {"StdBorderColor", "0x0250051a"}, {"StageColor", "0x00ffffff"},
        {"TransparentColor", "0x0000ff00"}, {"BorderColor", "0x00800000"}, {"BorderVisible", "false"},
        {"BorderWidth", "3"}, {"StageWidth", "468"}, {"StageHeight", "120"}, {"TileStyle", "0"},
        {"StageProportions", "false"}, {"FontName", "Times New Roman"}, {"FontAlign", "0"}, {"FontSize", "18"},
        {"FontColor", "0x00000000"}, {"FontSpacing", "0"}, {"FontStyle", "0"}, {"AnimTempo", "3"},
        {"AnimLoop", "0"}, {"PathLoop", "-1"}, {"PathDirType", "0"}, {"PathSpeed", "5"}, {"FormTop", "65"},
        {"FormLeft", "80"}, {"FormWidth", "640"}, {"FormHeight", "480"}, {"CardOpenDir", "<app>My Sitelarks"},
        {"CardSaveDir", "<app>My Sitelarks"}, {"PathDir", "<app>Paths"}, {"HtmlDir", "<app>My HTML Files"},
        {"ImageDir", "<app>Sample Media/Images"}, {"AnimDir", "<app>Sample Media/Animation"},
        {"SoundDir", "<app>Sample Media/Sound"}, {"ImportDir", "<app>Sample Media"},
    };
    for (const auto &[name, expected] : rows)
        QTest::newRow(name) << QString(name) << QString(expected);
}

void TestSettings::defaults()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TFixture f;
    Settings().PlayTimer = 7; // left over from an earlier load: reset
    Settings().LibraryNames = {"old"};
    f.Load();
    const auto texts = SettingTexts();
    QVERIFY(texts.contains(name));
    QCOMPARE(texts[name], QString(expected).replace(App, f.App()));
}

void TestSettings::userFileWrittenOnlyBySaving()
{
    TFixture f;
    QVERIFY(!QFile::exists(f.Location().UserIniPath));
    f.Load();
    QVERIFY(!QFile::exists(f.Location().UserIniPath)); // reading the settings writes nothing
    SaveUserSettings();
    QVERIFY(QFile::exists(f.Location().UserIniPath));
}

void TestSettings::installationValues_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("SearchEnabled text") << "[EDITOR]\nSearchEnabled=yes" << "SearchEnabled" << "true";
    QTest::newRow("SearchEnabled 0 enables") << "[EDITOR]\nSearchEnabled=0" << "SearchEnabled" << "true";
    QTest::newRow("SearchEnabled empty") << "[EDITOR]\nSearchEnabled=" << "SearchEnabled" << "false";
    QTest::newRow("help file") << "[EDITOR]\nhelpFileName=Help\\Sitelarks.hlp" << "HelpFile"
                               << "<app>Data/Help/Sitelarks.hlp";
    QTest::newRow("bool 1") << "[EDITOR]\nContextSensitiveHelp=1" << "ContextSensitiveHelp" << "true";
    QTest::newRow("bool low byte 0") << "[EDITOR]\nStopResetFrame=256" << "StopResetFrame" << "false";
    QTest::newRow("bool low byte set") << "[EDITOR]\nPlayFromFrame=257" << "PlayFromFrame" << "true";
    QTest::newRow("bool true") << "[EDITOR]\nShowStartup=true" << "ShowStartup" << "true";
    QTest::newRow("bool false") << "[EDITOR]\nWizardInDLL=false" << "WizardInDLL" << "false";
    QTest::newRow("integer") << "[EDITOR]\nPlayTimer=25" << "PlayTimer" << "25";
    QTest::newRow("negative") << "[EDITOR]\nExtraFrames=-3" << "ExtraFrames" << "-3";
    QTest::newRow("hex") << "[EDITOR]\nUndoMaxCount=0x20" << "UndoMaxCount" << "32";
    QTest::newRow("DWORD wraps") << "[EDITOR]\nMAgicNumber=4294967295" << "MAgicNumber" << "-1";
    QTest::newRow("key case ignored") << "[editor]\nbyteratem33=3072" << "ByteRateM33" << "3072";
    QTest::newRow("ByteRateM28") << "[EDITOR]\nByteRateM28=4096" << "ByteRateM28" << "4096";
    QTest::newRow("search engine") << "[SEARCHENGINE]\nHistoryLimit=5" << "HistoryLimit" << "5";
    QTest::newRow("wizard library") << "[DIRECTORY]\nWizardLibrary=C:\\Wizard" << "WizardLibrary"
                                    << "C:/Wizard";
    QTest::newRow("template") << "[JAVA]\nHtmlTemplate=htmlTemp.htm" << "HtmlTemplate" << "<app>Data/htmlTemp.htm";
    QTest::newRow("Data drive") << "[DIRECTORY]\nData=D:\\Media" << "DataDir" << "D:/Media/";
    QTest::newRow("Data relative") << "[DIRECTORY]\nData=Media" << "DataDir" << "<app>Media/";
    QTest::newRow("Data absolute") << "[DIRECTORY]\nData=/srv/data" << "DataDir" << "/srv/data/";
    QTest::newRow("searchLibrary") << "[DIRECTORY]\nsearchLibrary=deflib\\Library" << "searchLibrary"
                                   << "<app>deflib/Library/";
    QTest::newRow("quoted value") << "[EDITOR]\nhelpFileName=\"a, b.hlp\"" << "helpFileName" << "a, b.hlp";
    QTest::newRow("comment lines") << "; note\n[EDITOR]\n# PlayTimer=1\nPlayTimer=2" << "PlayTimer" << "2";
}

void TestSettings::installationValues()
{
    QFETCH(QString, ini);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TFixture f;
    f.Install(ini);
    f.Load();
    QCOMPARE(SettingTexts()[name], expected.replace(App, f.App()));
}

void TestSettings::userValues_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("colour decimal") << "StageColor=255" << "StageColor" << "0x000000ff";
    QTest::newRow("colour hex") << "TransparentColor=0x00FF00FF" << "TransparentColor" << "0x00ff00ff";
    QTest::newRow("palette colour") << "BorderColor=0x02123456" << "BorderColor" << "0x02123456";
    QTest::newRow("bool") << "BorderVisible=1" << "BorderVisible" << "true";
    QTest::newRow("stage width") << "StageWidth=728" << "StageWidth" << "728";
    QTest::newRow("font name") << "FontName=Arial" << "FontName" << "Arial";
    QTest::newRow("path loop") << "PathLoop=3" << "PathLoop" << "3";
    QTest::newRow("window") << "FormHeight=700" << "FormHeight" << "700";
    QTest::newRow("dir kept as written") << "CardOpenDir=/home/me/cards" << "CardOpenDir" << "/home/me/cards";
    QTest::newRow("dir backslashes") << "ImageDir=C:\\Pics\\New" << "ImageDir" << "C:/Pics/New";
}

void TestSettings::userValues()
{
    QFETCH(QString, ini);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TFixture f;
    f.User("[EDITOR]\n" + ini + "\n");
    f.Load();
    QCOMPARE(SettingTexts()[name], expected);
}

void TestSettings::wrongTypes_data()
{
    QTest::addColumn<bool>("installation");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("message");
    QTest::newRow("text for integer") << true << "[EDITOR]\nPlayTimer=fast" << "Invalid data type for 'PlayTimer'";
    QTest::newRow("text for boolean") << true << "[EDITOR]\nContextSensitiveHelp=yes"
                                      << "Invalid data type for 'ContextSensitiveHelp'";
    QTest::newRow("float for integer") << true << "[SEARCHENGINE]\nClickTimer=1.5"
                                       << "Invalid data type for 'ClickTimer'";
    QTest::newRow("beyond 32 bits") << true << "[EDITOR]\nExtraFrames=99999999999"
                                    << "Failed to get data for 'ExtraFrames'";
    QTest::newRow("user colour") << false << "[EDITOR]\nStageColor=white" << "Invalid data type for 'StageColor'";
    QTest::newRow("user integer") << false << "[EDITOR]\nFormTop=" << "Invalid data type for 'FormTop'";
}

void TestSettings::wrongTypes()
{
    QFETCH(bool, installation);
    QFETCH(QString, ini);
    QFETCH(QString, message);
    TFixture f;
    if (installation)
        f.Install(ini);
    else
        f.User(ini);
    QCOMPARE(f.LoadError(), message);
}

void TestSettings::templateCompletedAfterError()
{
    TFixture f;
    f.Install("[JAVA]\nHtmlTemplate=page.htm\n[EDITOR]\nExtraFrames=many\n");
    QCOMPARE(f.LoadError(), QString("Invalid data type for 'ExtraFrames'"));
    QCOMPARE(Settings().HtmlTemplate, f.App() + "Data/page.htm");
}

void TestSettings::applicationDir_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absent") << "" << "<app>";
    QTest::newRow("empty") << "[DIRECTORY]\nApplicationDir=" << "<app>";
    QTest::newRow("absolute") << "[DIRECTORY]\nApplicationDir=/opt/sitelarks" << "/opt/sitelarks/";
    QTest::newRow("backslashes") << "[DIRECTORY]\nApplicationDir=/opt\\sitelarks\\" << "/opt/sitelarks/";
}

void TestSettings::applicationDir()
{
    QFETCH(QString, ini);
    QFETCH(QString, expected);
    TFixture f;
    f.Install(ini);
    f.Load();
    expected.replace(App, f.App());
    QCOMPARE(Settings().ApplicationDir, expected);
    QCOMPARE(Settings().InterfaceDir, expected + "Inter/");
    QCOMPARE(Settings().CardOpenDir, expected + "My Sitelarks");
}

void TestSettings::resolveDirectory_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("drive") << "D:\\Media" << "D:/Media/";
    QTest::newRow("drive with slash") << "D:\\Media\\" << "D:/Media/";
    QTest::newRow("relative") << "Media" << "<app>Media/";
    QTest::newRow("relative folders") << "Lib\\Images" << "<app>Lib/Images/";
    QTest::newRow("empty") << "" << "<app>";
    QTest::newRow("absolute") << "/srv/media" << "/srv/media/";
    QTest::newRow("existing folder, other case") << "data" << "<app>Data/";
}

void TestSettings::resolveDirectory()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    TFixture f;
    QCOMPARE(ResolveDirectory(f.App(), value), expected.replace(App, f.App()));
}

void TestSettings::libraryNameFile()
{
    TFixture f;
    f.Write(f.App() + "Data/LIBS.TXT", "animals\r\n\r\nsports\r\n");
    f.Load();
    QCOMPARE(Settings().LibraryNames, QStringList({"animals", "sports"}));
    QCOMPARE(Settings().LibraryDirs, QStringList({f.App() + "animals/", f.App() + "sports/"}));
    QCOMPARE(Settings().PreviewDirs, QStringList({f.App() + "animals/Preview/", f.App() + "sports/Preview/"}));
    QCOMPARE(Settings().JavaDirs, QStringList({f.App() + "animals/JavaLib/", f.App() + "sports/JavaLib/"}));
}

void TestSettings::librariesGroupReplacesNameFile()
{
    TFixture f;
    f.Write(f.App() + "Data/libs.txt", "fromfile\n");
    f.Install("[LIBRARIES/zoo]\nLibrary=Zoo\\Lib\nPreview=/media/zoo/prev\nJavaLib=E:\\zoo\n"
              "[LIBRARIES]\nanimals\\Library=Animals\n");
    f.Load();
    QCOMPARE(Settings().LibraryNames, QStringList({"animals", "zoo"}));
    QCOMPARE(Settings().LibraryDirs, QStringList({f.App() + "Animals/", f.App() + "Zoo/Lib/"}));
    QCOMPARE(Settings().PreviewDirs, QStringList({f.App(), "/media/zoo/prev/"}));
    QCOMPARE(Settings().JavaDirs, QStringList({f.App(), "E:/zoo/"}));
}

void TestSettings::emptyLibrariesGroupEmptiesList()
{
    TFixture f;
    f.Write(f.App() + "Data/libs.txt", "fromfile\n");
    f.Install("[LIBRARIES]\n");
    f.Load();
    QVERIFY(Settings().LibraryNames.isEmpty());
    QVERIFY(Settings().LibraryDirs.isEmpty());
}

void TestSettings::builtInLibraryFirst()
{
    TFixture f;
    f.Install("[EDITOR]\nSearchEnabled=1\n[DIRECTORY]\nsearchLibrary=deflib\\Library\nsearchPreview=/p\n"
              "searchJava=deflib/JavaLib\n[LIBRARIES/extra]\nLibrary=X\n");
    f.Load();
    QCOMPARE(Settings().LibraryNames, QStringList({"deflib", "extra"}));
    QCOMPARE(Settings().LibraryDirs, QStringList({f.App() + "deflib/Library/", f.App() + "X/"}));
    QCOMPARE(Settings().PreviewDirs.first(), QString("/p/"));
    QCOMPARE(Settings().JavaDirs.first(), f.App() + "deflib/JavaLib/");
}

void TestSettings::valuesWrittenByQSettingsAreRead()
{
    TFixture f;
    {
        QSettings qs(f.Location().InstallIniPath, QSettings::IniFormat);
        qs.setValue("DIRECTORY/Data", "D:\\Media");
        qs.setValue("EDITOR/helpFileName", "a, b; c.hlp");
        qs.setValue("LIBRARIES/zoo/Library", "Zoo");
    }
    f.Load();
    QCOMPARE(Settings().DataDir, QString("D:/Media/"));
    QCOMPARE(Settings().helpFileName, QString("a, b; c.hlp"));
    QCOMPARE(Settings().LibraryNames, QStringList({"zoo"}));
}

void TestSettings::saveWritesUserValuesInOrder()
{
    TFixture f;
    f.Load();
    SaveUserSettings();
    QStringList keys;
    bool inEditor = false;
    for (const QString &line : f.UserText().split('\n')) {
        if (line.startsWith('['))
            inEditor = line == "[EDITOR]";
        else if (inEditor && line.contains('='))
            keys << line.section('=', 0, 0);
    }
    const QStringList expected = {
        "StdBackColor", "StdBorderColor", "TransparentColor", "StageColor", "BorderColor", "BorderVisible",
        "BorderWidth", "StageWidth", "StageHeight", "TileStyle", "StageProportions", "FontName", "FontAlign",
        "FontSize", "FontColor", "FontSpacing", "FontStyle", "AnimTempo", "AnimLoop", "PathLoop", "PathDirType",
        "PathSpeed", "FormTop", "FormLeft", "FormWidth", "FormHeight", "CardOpenDir", "CardSaveDir", "PathDir",
        "HtmlDir", "ImageDir", "AnimDir", "SoundDir", "ImportDir"};
    QCOMPARE(keys, expected);
    QVERIFY(f.UserText().contains("\nStdBackColor=43997039\n"));
    QVERIFY(f.UserText().contains("\nBorderVisible=0\n"));
}

void TestSettings::saveKeepsOtherGroupsAndRoundTrips()
{
    TFixture f;
    f.User("[Wizard]\nQ\\1=Which colour?\n\n[EDITOR]\nFormTop=1\nLastTip=7\n");
    f.Load();
    TSettings &s = Settings();
    s.FontName = "Liberation Sans, Bold \"x\"";
    s.StageColor = 0x02ABCDEF;
    s.BorderVisible = true;
    s.PathLoop = -1;
    s.FormTop = 12;
    s.HtmlDir = f.Root() + "out\\html";
    SaveUserSettings();

    QSettings qs(f.Location().UserIniPath, QSettings::IniFormat);
    QCOMPARE(qs.value("Wizard/Q/1").toString(), QString("Which colour?"));
    QCOMPARE(qs.value("EDITOR/LastTip").toString(), QString("7"));
    QCOMPARE(qs.value("EDITOR/FontName").toString(), s.FontName);

    f.Load();
    QCOMPARE(Settings().FontName, QString("Liberation Sans, Bold \"x\""));
    QCOMPARE(Settings().StageColor, TColor(0x02ABCDEF));
    QCOMPARE(Settings().BorderVisible, true);
    QCOMPARE(Settings().PathLoop, -1);
    QCOMPARE(Settings().FormTop, 12);
    QCOMPARE(Settings().HtmlDir, f.Root() + "out/html");
}

void TestSettings::damagedNamesAreDroppedSoSavingRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saved");
    QTest::newRow("a sub-group holding =") << "[a\\x=y\\b]\nk=v\n[EDITOR]\nW=1\n"
                                            << "[a]\n\n[EDITOR]\nW=1\n";
    QTest::newRow("a key behind / starting with #") << "[S]\n/#k=1\nk=2\n" << "[S]\nk=2\n";
    QTest::newRow("a key behind / starting with ;") << "[S]\n/;k=1\n" << "[S]\n";
    QTest::newRow("a key behind / starting with [") << "[S]\n/[k=]\n" << "[S]\n";
    QTest::newRow("a sub-group starting with #") << "[S]\n#x\\k=1\nx\\#y\\k=2\n" << "[S]\nx\\#y\\k=2\n";
    QTest::newRow("a section of its own holding =") << "[S/a=b]\nk=v\n" << "[S]\n";
}

// A file whose names could not be written back as they were read keeps the
// rest: what it saves loads to what was kept, and saves the same again.
void TestSettings::damagedNamesAreDroppedSoSavingRoundTrips()
{
    QFETCH(QString, text);
    QFETCH(QString, saved);
    TFixture f;
    const QString in = f.Root() + "in.ini", first = f.Root() + "first.ini", second = f.Root() + "second.ini";
    f.Write(in, text);
    TIniFile ini;
    QVERIFY(ini.Load(in));
    QVERIFY(ini.Save(first));
    TIniFile again;
    QVERIFY(again.Load(first));
    QVERIFY(again.Save(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray written = a.readAll();
    QCOMPARE(QString::fromUtf8(written), saved);
    QCOMPARE(b.readAll(), written);
}

void TestSettings::saveFailureReported()
{
    TFixture f;
    f.Write(f.Root() + "blocker", "a file where a folder should be");
    TSettingsLocation location = f.Location();
    location.UserIniPath = f.Root() + "blocker/Sitelarks.ini";
    LoadSettings(location);
    try {
        SaveUserSettings();
        QFAIL("no error");
    } catch (const SitelarksError &e) {
        QCOMPARE(e.Text(), QString("Failed to set data for 'StdBackColor'"));
    }
}

void TestSettings::showStartupBecomesAUserValue()
{
    TFixture f;
    f.Install("[EDITOR]\nShowStartup=1\n");
    f.Load();
    QCOMPARE(Settings().ShowStartup, true);
    SaveUserSettings();
    QVERIFY(!f.UserText().contains("ShowStartup")); // not chosen: the installation decides

    // "Don't show again": written after the other values, and it wins next time.
    Settings().ShowStartup = false;
    Settings().ShowStartupChosen = true;
    SaveUserSettings();
    QVERIFY(f.UserText().contains("\nImportDir=" + Settings().ImportDir + "\nShowStartup=0\n"));
    f.Load();
    QCOMPARE(Settings().ShowStartup, false);
    QCOMPARE(Settings().ShowStartupChosen, true);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
