#pragma once
// Process-wide settings. Installation values are read from "Sitelarks.ini" in
// the application directory (never written); user values come from the user's
// INI file and are written back once at exit.
//
// Installation file groups: [EDITOR], [DIRECTORY], [JAVA], [SEARCHENGINE] and
// one [LIBRARIES/<name>] group per media library; user file group: [EDITOR].
// Integers and colours are decimal (or 0x hex), booleans 0/1 (true/false is
// accepted too); backslashes in values stand for "/".
#include <QString>
#include <QStringList>
#include "base/colors.h"

struct TSettings
{
    // --- installation values (read only) ---
    bool SearchEnabled = false;
    QString helpFileName;
    QString HelpFile;               // data dir + helpFileName when that is set, else empty
    bool ContextSensitiveHelp = false;
    QString HtmlTemplate;           // after loading: application dir + "Data/" + value
    int ExtraFrames = 1000;
    int PlayTimer = 40;
    int DiskSpaceError = 50000;
    int TextMaxLines = 20;
    int TextMaxLength = 200;
    bool StopResetFrame = false;
    bool PlayFromFrame = false;
    int DragStartDist = 5;
    int UndoMaxCount = 10;
    int SecondsWarningLevel1 = 20;
    int SecondsWarningLevel2 = 40;
    int ByteRateM14 = 1024;
    int ByteRateM28 = 2048;
    int ByteRateM33 = 1024;
    int MAgicNumber = 0;
    bool ShowStartup = false;
    bool WizardInDLL = false;
    QString WizardLibrary;
    int SlideShowTimer = 0;
    int FadeOutGrad = 0;
    int ActivateSlideShow = 0;
    int ClickTimer = 0;
    int HistoryLimit = 0;
    QString searchLibrary, searchPreview, searchJava; // resolved like Data when set

    // --- directories (host separators, each ending in "/") ---
    QString ApplicationDir;
    QString DataDir;
    QString InterfaceDir;
    QString InstanceTempDir;

    // --- media libraries: four parallel lists (directories end in "/") ---
    QStringList LibraryNames;
    QStringList LibraryDirs;
    QStringList PreviewDirs;
    QStringList JavaDirs;

    // --- user values (read at start, written back at exit) ---
    TColor StdBackColor = 0x029F576F;
    TColor StdBorderColor = 0x0250051A;
    TColor StageColor = 0x00FFFFFF;
    TColor TransparentColor = 0x0000FF00;
    TColor BorderColor = 0x00800000;
    bool BorderVisible = false;
    int BorderWidth = 3;
    int StageWidth = 468;
    int StageHeight = 120;
    int TileStyle = 0;
    bool StageProportions = false;
    QString FontName = QStringLiteral("Times New Roman");
    int FontAlign = 0;
    int FontSize = 18;
    TColor FontColor = 0;
    int FontSpacing = 0;
    int FontStyle = 0;
    int AnimTempo = 3;
    int AnimLoop = 0;
    int PathLoop = -1;
    int PathDirType = 0;
    int PathSpeed = 5;
    int FormTop = 65;
    int FormLeft = 80;
    int FormWidth = 640;
    int FormHeight = 480;
    QString CardOpenDir, CardSaveDir, PathDir, HtmlDir, ImageDir, AnimDir, SoundDir, ImportDir;
    // The start-up window's "don't show again" switch makes ShowStartup a
    // user value: read from the user file when it holds one (over the
    // installation's), written back after the values above once chosen.
    bool ShowStartupChosen = false;
};

// The one settings object of the process.
TSettings &Settings();

// Where the settings come from. Empty members take the defaults given here;
// tests point all of them into a temporary folder.
struct TSettingsLocation
{
    QString ApplicationDir;  // the program's folder; default: the executable's folder
    QString InstallIniPath;  // default: ApplicationDir + "Sitelarks.ini" (read only)
    QString UserIniPath;     // default: the user's config folder, "Orvane Software/Sitelarks.ini"
    QString TempParentDir;   // parent of the instance temp dirs; default: QDir::tempPath() + "/Sitelarks-<uid>/"
};

// The parent of the instance temp dirs inside a temporary folder:
// folder + "/Sitelarks-<uid>/" (one per user of the machine).
QString TempParentIn(const QString &folder);

// The location with every empty member replaced by its default; directories
// end in "/".
TSettingsLocation CompleteLocation(const TSettingsLocation &location);

// Sets every setting to its default (InstanceTempDir is kept) and reads both
// INI files. A value of the
// wrong kind throws SitelarksError("Invalid data type for 'Name'"), a number
// beyond 32 bits "Failed to get data for 'Name'"; HtmlTemplate is completed
// even then. The location is kept for SaveUserSettings().
void LoadSettings(const TSettingsLocation &location = {});

// The completed location of the last LoadSettings().
const TSettingsLocation &SettingsLocation();

// Writes the user values into the [EDITOR] group of the user INI file, in a
// fixed order; other groups and keys of the file are kept. Throws
// SitelarksError("Failed to set data for 'StdBackColor'") when the file cannot
// be written (nothing is written then).
void SaveUserSettings();

// A directory value of the installation file: kept when absolute (or holding
// a drive colon), else taken relative to appDir; "\" become "/", the result
// ends in "/". An empty value gives appDir itself.
QString ResolveDirectory(const QString &appDir, const QString &value);
