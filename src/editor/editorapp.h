#pragma once
// TEditorApp: the editor's run. It brings the program up in its fixed order
// (the start-up lock, the core with its settings, checks and data lists, the
// screen's values for the stage drawing, every window once, the main window
// shown, the lock released, the card of the command line opened), owns every
// window for the whole run, and on the way out saves the window placement
// and the user values and takes the core down. Windows reach each other
// through it.
//
//     TEditorApplication qt(argc, argv);  // the general error handler
//     TEditorApp app({qt.arguments()});
//     return app.Run();
#include "base/settings.h"

#include <QApplication>
#include <QObject>
#include <QStringList>

#include <memory>

class TAboutForm;
class TAnimMagazineForm;
class TImageMagazineForm;
class TSoundMagazineForm;
class TSoundForm;
class TTransColorForm;
class TTextForm;
class TCardDocument;
class TDebugForm;
class TLoadingBarForm;
class TLogoForm;
class TEditorEventDialogs;
class TEditorQuestions;
class TQuestions;
class TEditorMessageHandlers;
class TMainForm;
class TQtSoundPlayer;
class TSEMainForm;
class TStartupLock;
class TStartupWindows;

// The Qt application with the program's general error handler: an error
// that no command handled is shown in the message box and the program goes
// on with the next input.
class TEditorApplication : public QApplication
{
public:
    TEditorApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows an error no command handled ("Error" box, OK button).
void ShowUnhandledError(const QString &text);

struct TEditorOptions
{
    QStringList Arguments;          // the program's arguments, the program's name first
    TSettingsLocation Location;     // where the settings are (tests: a temporary folder)
    QString LockFolder;             // the start-up lock's folder (default: the temporary folder)
};

class TEditorApp : public QObject
{
    Q_OBJECT
public:
    explicit TEditorApp(const TEditorOptions &options);
    ~TEditorApp() override;

    // Start-up up to the card of the command line. False when a start-up
    // check failed: its message was shown and nothing will be saved.
    bool Start();
    // Start, the message loop, End; the process exit code.
    int Run();
    // Saves the placement and the user values (only after a start-up that
    // succeeded) and takes the core down. Runs once; the destructor calls it.
    void End();

    bool Started() const { return FStarted; }
    TCardDocument &Document() { return *FDocument; }
    TMainForm &MainForm() { return *FMainForm; }
    TLogoForm &Splash() { return *FSplash; }
    TLoadingBarForm &LoadingBar() { return *FLoading; }
    TAboutForm &About() { return *FAbout; }
    TDebugForm &DebugForm() { return *FDebug; }
    TEditorEventDialogs &EventDialogs() { return *FEventDialogs; }
    // The start-up window and the wizard's windows.
    TStartupWindows &Startup() { return *FStartup; }
    TImageMagazineForm &ImageMagazineForm() { return *FImageMagazine; }
    TAnimMagazineForm &AnimMagazineForm() { return *FAnimMagazine; }
    TSoundMagazineForm &SoundMagazineForm() { return *FSoundMagazine; }
    TTransColorForm &TransColorForm() { return *FTransColor; }
    TTextForm &TextForm() { return *FTextForm; }
    // The sound choice of the event dialogs: the sound magazine with current
    // pre-selected; true on Insert with the name and whether it loops.
    bool ChooseSound(const QString &current, QString &sound, bool &loop);
    TSEMainForm &SearchEngine() { return *FSearchEngine; }
    // The sound library window, made on first use.
    TSoundForm &SoundLibrary();
    // The sound library window; on OK its sounds are copied into the sound
    // magazine. From the Libraries menu (fromMenu) the sound magazine then
    // shows what was added, without its Insert button. The window's result
    // (1 OK, 2 Cancel, 3 library missing).
    int ShowSoundLibrary(bool fromMenu);

    // The first argument, the card to open or "DEBUG" (empty for none).
    QString FirstArgument() const;
    // The first argument names a card (".orv" in any letter case).
    bool ArgumentIsCard() const;
    bool ArgumentIsDebug() const;

    // The core's questions, answered by the editor's message box and its
    // save-changes confirmation.
    TQuestions &Questions();

    // The main window was shown: the splash goes, the lock is released.
    void MainWindowShown();
    // The display changed to a mode of that depth: below 16 bits per pixel
    // the editor warns, offers to save the card and ends (true then).
    bool DisplayChanged(int bitsPerPixel);
    // "&About ...".
    void ShowAbout();
    // The Libraries menu's "&Image", "&Background", "&Animation": the search
    // engine window for that category (0 animation, 1 image, 2 background);
    // its OK has imported the chosen objects into the magazine.
    int ShowSearchEngine(int category);
    // Opens a project file with the loading window up while it is read;
    // fromDialog: the path came from the open dialog.
    bool LoadCard(const QString &path, bool fromDialog = false);

private:
    void CreateWindows();
    void ConnectLibraryButtons();
    void AutoOpen();

    TEditorOptions FOptions;
    std::unique_ptr<TStartupLock> FLock;
    std::unique_ptr<TEditorMessageHandlers> FMessages;
    std::unique_ptr<TEditorQuestions> FQuestions;
    std::unique_ptr<TQtSoundPlayer> FSound;
    std::unique_ptr<TLogoForm> FSplash;
    std::unique_ptr<TLoadingBarForm> FLoading;
    std::unique_ptr<TCardDocument> FDocument;
    std::unique_ptr<TMainForm> FMainForm;
    std::unique_ptr<TDebugForm> FDebug;
    std::unique_ptr<TAboutForm> FAbout;
    std::unique_ptr<TEditorEventDialogs> FEventDialogs;
    std::unique_ptr<TStartupWindows> FStartup;
    std::unique_ptr<TImageMagazineForm> FImageMagazine;
    std::unique_ptr<TAnimMagazineForm> FAnimMagazine;
    std::unique_ptr<TSoundMagazineForm> FSoundMagazine;
    std::unique_ptr<TTransColorForm> FTransColor;
    std::unique_ptr<TTextForm> FTextForm;
    std::unique_ptr<TSEMainForm> FSearchEngine;
    std::unique_ptr<TSoundForm> FSoundLibrary;
    bool FCoreUp = false;
    bool FStarted = false;
    bool FEnded = false;
};
