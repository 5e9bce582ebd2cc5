#include "base/settings.h"

#include "base/error.h"
#include "base/textfile.h"
#include "base/findfile.h"
#include "base/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <limits>
#include <utility>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

TSettingsLocation &CurrentLocation()
{
    static TSettingsLocation location;
    return location;
}

QString WithSlash(QString dir)
{
    dir = QDir::fromNativeSeparators(dir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString Slashes(QString value)
{
    return value.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Reads typed values from one group of an INI file, with the error texts of a
// registry read.
class TReader
{
public:
    TReader(const TIniFile &ini, const QString &group) : FIni(ini), FGroup(group) {}

    void String(const char *name, QString &value) const
    {
        if (const auto text = FIni.Value(FGroup, QLatin1String(name)))
            value = *text;
    }

    void Integer(const char *name, int &value) const
    {
        if (const auto text = FIni.Value(FGroup, QLatin1String(name)))
            value = ParseInteger(name, *text);
    }

    void Color(const char *name, TColor &value) const
    {
        if (const auto text = FIni.Value(FGroup, QLatin1String(name)))
            value = static_cast<TColor>(ParseInteger(name, *text));
    }

    // Registry booleans are numbers whose low byte decides; QSettings' own
    // true/false is accepted as well.
    void Boolean(const char *name, bool &value) const
    {
        const auto text = FIni.Value(FGroup, QLatin1String(name));
        if (!text)
            return;
        const QString t = text->trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            value = false;
        else
            value = (ParseInteger(name, t) & 0xFF) != 0;
    }

private:
    // A signed 32-bit value; an unsigned one above 0x7FFFFFFF wraps as a
    // DWORD would.
    static int ParseInteger(const char *name, const QString &text)
    {
        static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
        static const QRegularExpression hex(QStringLiteral("^0[xX][0-9a-fA-F]+$"));
        const QString t = text.trimmed();
        bool ok = false;
        qlonglong number = 0;
        if (decimal.match(t).hasMatch())
            number = t.toLongLong(&ok, 10);
        else if (hex.match(t).hasMatch())
            number = t.mid(2).toLongLong(&ok, 16);
        else
            throw SitelarksError(QStringLiteral("Invalid data type for '%1'").arg(QLatin1String(name)));
        if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<quint32>::max())
            throw SitelarksError(QStringLiteral("Failed to get data for '%1'").arg(QLatin1String(name)));
        return static_cast<int>(static_cast<quint32>(number));
    }

    const TIniFile &FIni;
    QString FGroup;
};

// Folders of a library named in "libs.txt": the library's own folder below
// the application directory, with its preview and applet variants inside.
void AppendNamedLibrary(TSettings &s, const QString &name)
{
    const QString dir = ResolveDirectory(s.ApplicationDir, name);
    s.LibraryNames.append(name);
    s.LibraryDirs.append(dir);
    s.PreviewDirs.append(FindFileNoCase(dir, QStringLiteral("Preview/")));
    s.JavaDirs.append(FindFileNoCase(dir, QStringLiteral("JavaLib/")));
}

void ReadLibraryNameFile(TSettings &s)
{
    QFile file(FindFileNoCase(s.DataDir, QStringLiteral("libs.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = DecodeTextFile(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            AppendNamedLibrary(s, name);
    }
}

QString ResolveOptional(const QString &appDir, const QString &value)
{
    return value.isEmpty() ? QString() : ResolveDirectory(appDir, value);
}

// Steps that need the installation file; the caller completes HtmlTemplate
// whatever happens here.
void ReadInstallation(TSettings &s, const TIniFile &install, const TSettingsLocation &location,
                      QString &htmlTemplate)
{
    const TReader editor(install, QStringLiteral("EDITOR"));
    const TReader directory(install, QStringLiteral("DIRECTORY"));

    QString searchEnabled;
    editor.String("SearchEnabled", searchEnabled);
    s.SearchEnabled = !searchEnabled.isEmpty();
    editor.String("helpFileName", s.helpFileName);
    editor.Boolean("ContextSensitiveHelp", s.ContextSensitiveHelp);
    QString appDir;
    directory.String("ApplicationDir", appDir);
    appDir = Slashes(appDir);
    if (appDir.isEmpty())
        s.ApplicationDir = location.ApplicationDir;
    else
        s.ApplicationDir = WithSlash(QDir(location.ApplicationDir).absoluteFilePath(appDir));

    // The instance temp directory lives under the user's temporary folder and
    // is created by the start-up after the settings (see startup.h).

    const QString app = s.ApplicationDir;
    s.InterfaceDir = app + QStringLiteral("Inter/");
    s.DataDir = FindFileNoCase(app, QStringLiteral("Data/"));
    s.CardOpenDir = app + QStringLiteral("My Sitelarks");
    s.CardSaveDir = app + QStringLiteral("My Sitelarks");
    s.PathDir = app + QStringLiteral("Paths");
    s.HtmlDir = app + QStringLiteral("My HTML Files");
    s.ImageDir = app + QStringLiteral("Sample Media/Images");
    s.AnimDir = app + QStringLiteral("Sample Media/Animation");
    s.SoundDir = app + QStringLiteral("Sample Media/Sound");
    s.ImportDir = app + QStringLiteral("Sample Media");

    TReader(install, QStringLiteral("JAVA")).String("HtmlTemplate", htmlTemplate);
    editor.Integer("ExtraFrames", s.ExtraFrames);
    editor.Integer("PlayTimer", s.PlayTimer);
    editor.Integer("DiskSpaceError", s.DiskSpaceError);
    editor.Integer("TextMaxLines", s.TextMaxLines);
    editor.Integer("TextMaxLength", s.TextMaxLength);
    editor.Boolean("StopResetFrame", s.StopResetFrame);
    editor.Boolean("PlayFromFrame", s.PlayFromFrame);
    editor.Integer("DragStartDist", s.DragStartDist);
    editor.Integer("UndoMaxCount", s.UndoMaxCount);
    editor.Integer("SecondsWarningLevel1", s.SecondsWarningLevel1);
    editor.Integer("SecondsWarningLevel2", s.SecondsWarningLevel2);
    editor.Integer("ByteRateM14", s.ByteRateM14);
    editor.Integer("ByteRateM28", s.ByteRateM28);
    editor.Integer("ByteRateM33", s.ByteRateM33);
    editor.Integer("MAgicNumber", s.MAgicNumber);
    editor.Boolean("ShowStartup", s.ShowStartup);
    editor.Boolean("WizardInDLL", s.WizardInDLL);

    if (const auto data = install.Value(QStringLiteral("DIRECTORY"), QStringLiteral("Data")))
        s.DataDir = ResolveDirectory(app, *data);
    ReadLibraryNameFile(s);

    const TReader search(install, QStringLiteral("SEARCHENGINE"));
    search.Integer("SlideShowTimer", s.SlideShowTimer);
    search.Integer("FadeOutGrad", s.FadeOutGrad);
    search.Integer("ActivateSlideShow", s.ActivateSlideShow);
    search.Integer("ClickTimer", s.ClickTimer);
    search.Integer("HistoryLimit", s.HistoryLimit);
    directory.String("searchLibrary", s.searchLibrary);
    directory.String("searchPreview", s.searchPreview);
    directory.String("searchJava", s.searchJava);
    s.searchLibrary = ResolveOptional(app, s.searchLibrary);
    s.searchPreview = ResolveOptional(app, s.searchPreview);
    s.searchJava = ResolveOptional(app, s.searchJava);

    const QString libraries = QStringLiteral("LIBRARIES");
    if (install.HasGroup(libraries)) {
        s.LibraryNames.clear();
        s.LibraryDirs.clear();
        s.PreviewDirs.clear();
        s.JavaDirs.clear();
        for (const QString &name : install.ChildGroups(libraries)) {
            const TReader lib(install, libraries + QLatin1Char('/') + name);
            QString library, preview, java;
            lib.String("Library", library);
            lib.String("Preview", preview);
            lib.String("JavaLib", java);
            s.LibraryNames.append(name);
            s.LibraryDirs.append(ResolveDirectory(app, library));
            s.PreviewDirs.append(ResolveDirectory(app, preview));
            s.JavaDirs.append(ResolveDirectory(app, java));
        }
    }

    directory.String("WizardLibrary", s.WizardLibrary);
    s.WizardLibrary = Slashes(s.WizardLibrary);
}

void ReadUser(TSettings &s, const TIniFile &user)
{
    const TReader r(user, QStringLiteral("EDITOR"));
    r.Color("StdBackColor", s.StdBackColor);
    r.Color("StdBorderColor", s.StdBorderColor);
    r.Color("StageColor", s.StageColor);
    r.Color("TransparentColor", s.TransparentColor);
    r.Color("BorderColor", s.BorderColor);
    r.Boolean("BorderVisible", s.BorderVisible);
    r.Integer("BorderWidth", s.BorderWidth);
    r.Integer("StageWidth", s.StageWidth);
    r.Integer("StageHeight", s.StageHeight);
    r.Integer("TileStyle", s.TileStyle);
    r.Boolean("StageProportions", s.StageProportions);
    r.String("FontName", s.FontName);
    r.Integer("FontAlign", s.FontAlign);
    r.Integer("FontSize", s.FontSize);
    r.Color("FontColor", s.FontColor);
    r.Integer("FontSpacing", s.FontSpacing);
    r.Integer("FontStyle", s.FontStyle);
    r.Integer("AnimTempo", s.AnimTempo);
    r.Integer("AnimLoop", s.AnimLoop);
    r.Integer("PathLoop", s.PathLoop);
    r.Integer("PathDirType", s.PathDirType);
    r.Integer("PathSpeed", s.PathSpeed);
    r.Integer("FormTop", s.FormTop);
    r.Integer("FormLeft", s.FormLeft);
    r.Integer("FormWidth", s.FormWidth);
    r.Integer("FormHeight", s.FormHeight);
    const std::pair<const char *, QString *> dirs[] = {
        {"CardOpenDir", &s.CardOpenDir}, {"CardSaveDir", &s.CardSaveDir}, {"PathDir", &s.PathDir},
        {"HtmlDir", &s.HtmlDir},         {"ImageDir", &s.ImageDir},       {"AnimDir", &s.AnimDir},
        {"SoundDir", &s.SoundDir},       {"ImportDir", &s.ImportDir}};
    for (const auto &[name, dir] : dirs) {
        r.String(name, *dir);
        *dir = Slashes(*dir);
    }
    if (user.Value(QStringLiteral("EDITOR"), QStringLiteral("ShowStartup"))) {
        r.Boolean("ShowStartup", s.ShowStartup);
        s.ShowStartupChosen = true;
    }
}

} // namespace

// One folder per user: the temporary folder is shared by every user of the
// machine, and another user's folder cannot be written.
QString TempParentIn(const QString &folder)
{
#ifdef Q_OS_UNIX
    return WithSlash(folder) + QStringLiteral("Sitelarks-%1/").arg(getuid());
#else
    return WithSlash(folder) + QStringLiteral("Sitelarks/");
#endif
}

TSettings &Settings()
{
    static TSettings settings;
    return settings;
}

const TSettingsLocation &SettingsLocation()
{
    return CurrentLocation();
}

TSettingsLocation CompleteLocation(const TSettingsLocation &location)
{
    TSettingsLocation result = location;
    if (result.ApplicationDir.isEmpty())
        result.ApplicationDir = QCoreApplication::applicationDirPath();
    result.ApplicationDir = WithSlash(result.ApplicationDir);
    if (result.InstallIniPath.isEmpty())
        result.InstallIniPath = FindFileNoCase(result.ApplicationDir, QStringLiteral("Sitelarks.ini"));
    // Where QSettings keeps the user's INI file (IniFormat, UserScope) on
    // this platform, without a QSettings object, which would read the file
    // only for LoadSettings to read it again.
    if (result.UserIniPath.isEmpty())
        result.UserIniPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/Orvane Software/Sitelarks.ini");
    if (result.TempParentDir.isEmpty())
        result.TempParentDir = TempParentIn(QDir::tempPath());
    result.TempParentDir = WithSlash(result.TempParentDir);
    return result;
}

QString ResolveDirectory(const QString &appDir, const QString &value)
{
    const QString v = Slashes(value);
    QString result;
    if (QDir::isAbsolutePath(v) || v.contains(QLatin1Char(':')))
        result = v;
    else
        result = FindFileNoCase(appDir, v);
    return WithSlash(result);
}

void LoadSettings(const TSettingsLocation &location)
{
    const TSettingsLocation where = CompleteLocation(location);
    CurrentLocation() = where;

    // The picture pool and the class registry are made on first use.

    TSettings &s = Settings();
    const QString instanceTempDir = s.InstanceTempDir; // owned by the temp directory code
    s = TSettings{};
    s.InstanceTempDir = instanceTempDir;
    s.ApplicationDir = where.ApplicationDir;

    // A missing user file means all user defaults; it is written only when
    // the settings are saved.
    TIniFile install, user;
    install.Load(where.InstallIniPath);
    user.Load(where.UserIniPath);

    QString htmlTemplate;
    auto completeTemplate = [&] {
        s.HtmlTemplate = FindFileNoCase(s.ApplicationDir, QStringLiteral("data/") + Slashes(htmlTemplate));
    };
    try {
        ReadInstallation(s, install, where, htmlTemplate);
        ReadUser(s, user);
        if (s.SearchEnabled) {
            s.LibraryNames.prepend(QStringLiteral("deflib"));
            s.LibraryDirs.prepend(s.searchLibrary);
            s.PreviewDirs.prepend(s.searchPreview);
            s.JavaDirs.prepend(s.searchJava);
        }
        if (!s.helpFileName.isEmpty())
            s.HelpFile = FindFileNoCase(s.DataDir, s.helpFileName);
    } catch (...) {
        completeTemplate();
        throw;
    }
    completeTemplate();
}

void SaveUserSettings()
{
    const TSettings &s = Settings();
    auto number = [](int v) { return QString::number(v); };
    auto color = [](TColor v) { return QString::number(static_cast<qint32>(v)); };
    auto boolean = [](bool v) { return QString(v ? QStringLiteral("1") : QStringLiteral("0")); };
    TIniFile::TValues values = {
        {QStringLiteral("StdBackColor"), color(s.StdBackColor)},
        {QStringLiteral("StdBorderColor"), color(s.StdBorderColor)},
        {QStringLiteral("TransparentColor"), color(s.TransparentColor)},
        {QStringLiteral("StageColor"), color(s.StageColor)},
        {QStringLiteral("BorderColor"), color(s.BorderColor)},
        {QStringLiteral("BorderVisible"), boolean(s.BorderVisible)},
        {QStringLiteral("BorderWidth"), number(s.BorderWidth)},
        {QStringLiteral("StageWidth"), number(s.StageWidth)},
        {QStringLiteral("StageHeight"), number(s.StageHeight)},
        {QStringLiteral("TileStyle"), number(s.TileStyle)},
        {QStringLiteral("StageProportions"), boolean(s.StageProportions)},
        {QStringLiteral("FontName"), s.FontName},
        {QStringLiteral("FontAlign"), number(s.FontAlign)},
        {QStringLiteral("FontSize"), number(s.FontSize)},
        {QStringLiteral("FontColor"), color(s.FontColor)},
        {QStringLiteral("FontSpacing"), number(s.FontSpacing)},
        {QStringLiteral("FontStyle"), number(s.FontStyle)},
        {QStringLiteral("AnimTempo"), number(s.AnimTempo)},
        {QStringLiteral("AnimLoop"), number(s.AnimLoop)},
        {QStringLiteral("PathLoop"), number(s.PathLoop)},
        {QStringLiteral("PathDirType"), number(s.PathDirType)},
        {QStringLiteral("PathSpeed"), number(s.PathSpeed)},
        {QStringLiteral("FormTop"), number(s.FormTop)},
        {QStringLiteral("FormLeft"), number(s.FormLeft)},
        {QStringLiteral("FormWidth"), number(s.FormWidth)},
        {QStringLiteral("FormHeight"), number(s.FormHeight)},
        {QStringLiteral("CardOpenDir"), s.CardOpenDir},
        {QStringLiteral("CardSaveDir"), s.CardSaveDir},
        {QStringLiteral("PathDir"), s.PathDir},
        {QStringLiteral("HtmlDir"), s.HtmlDir},
        {QStringLiteral("ImageDir"), s.ImageDir},
        {QStringLiteral("AnimDir"), s.AnimDir},
        {QStringLiteral("SoundDir"), s.SoundDir},
        {QStringLiteral("ImportDir"), s.ImportDir},
    };
    if (s.ShowStartupChosen)
        values.append({QStringLiteral("ShowStartup"), boolean(s.ShowStartup)});
    const QString path = CompleteLocation(CurrentLocation()).UserIniPath;
    TIniFile ini;
    ini.Load(path);
    ini.SetGroupValues(QStringLiteral("EDITOR"), values);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ini.Save(path))
        throw SitelarksError(QStringLiteral("Failed to set data for '%1'").arg(values.first().first));
}
