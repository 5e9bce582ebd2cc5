#include "editor/editorapp.h"
#include "editor/seform.h"

#include "base/datafiles.h"
#include "base/error.h"
#include "base/infobar.h"
#include "base/rendersettings.h"
#include "commands/carddocument.h"
#include "commands/eventediting.h"
#include "commands/savechanges.h"
#include "commands/startup.h"
#include "base/startupchecks.h"
#include "editor/aboutform.h"
#include "editor/bmpbutton.h"
#include "editor/magazineform.h"
#include "editor/soundform.h"
#include "editor/textform.h"
#include "editor/transcolorform.h"
#include "editor/debugform.h"
#include "editor/eventdialogs.h"
#include "editor/filedialogs.h"
#include "editor/loadingbarform.h"
#include "editor/logoform.h"
#include "editor/mainform.h"
#include "editor/savemsgform.h"
#include "editor/messagecalls.h"
#include "editor/msgform.h"
#include "editor/startuplock.h"
#include "editor/startupform.h"
#include "media/qtsoundplayer.h"
#include "media/searchimport.h"
#include "search/searchdata.h"
#include "motion/playback.h"
#include "media/soundplayer.h"

#include <QFileInfo>

#include <cstdio>
#include <QScreen>

// ------------------------------------------------------ general error handler

TEditorApplication::TEditorApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Orvane Software"));
    setApplicationName(QStringLiteral("Sitelarks"));
}

bool TEditorApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SitelarksError &e) {
        ShowUnhandledError(e.Text());
    } catch (const std::exception &e) {
        ShowUnhandledError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void ShowUnhandledError(const QString &text)
{
    ShowMsg(QStringLiteral("Error"), text, MsgOk);
}

// ------------------------------------------------------------------ the run

// The message box's answers, and the save-changes confirmation.
class TEditorQuestions : public TMsgQuestions
{
public:
    explicit TEditorQuestions(QWidget *parent) : FParent(parent) {}
    int ConfirmSaveChanges(const QString &question) override
    {
        return ::ConfirmSaveChanges(FParent, QStringLiteral("Confirm"), question);
    }

private:
    QWidget *FParent;
};

TEditorApp::TEditorApp(const TEditorOptions &options) : FOptions(options) {}

TEditorApp::~TEditorApp()
{
    End();
}

QString TEditorApp::FirstArgument() const
{
    return FOptions.Arguments.size() > 1 ? FOptions.Arguments.at(1) : QString();
}

bool TEditorApp::ArgumentIsCard() const
{
    return FirstArgument().toUpper().endsWith(QStringLiteral(".ORV"));
}

bool TEditorApp::ArgumentIsDebug() const
{
    return FirstArgument().toUpper() == QLatin1String("DEBUG");
}

bool TEditorApp::Start()
{
    // The lock first: a second instance waits here until the first has
    // shown its main window.
    FLock = std::make_unique<TStartupLock>(FOptions.LockFolder);
    FLock->Acquire();
    FMessages = InstallEditorMessageHandlers();
    try {
        InitApplication(FOptions.Location);
    } catch (const SitelarksError &e) {
        // A failed check ends the run with its message; nothing is saved.
        FLock->Release();
        ShowMsg(QStringLiteral("Error"), e.Text(), MsgOk);
        return false;
    }
    FCoreUp = true;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        RenderSettings().PixelsPerInch = qRound(screen->logicalDotsPerInch());
        const QString problem = CheckColorDepth(screen->depth());
        if (!problem.isEmpty()) {
            FLock->Release();
            ShowMsg(QStringLiteral("Error"), problem, MsgOk);
            return false;
        }
    }
    FSound = std::make_unique<TQtSoundPlayer>();
    SetSoundPlayer(FSound.get());

    CreateWindows();
    FMainForm->show();
    // The main window's show handler released the lock (MainWindowShown).
    FLock->Release();
    FStarted = true;
    // A new display mode shows up as a change of the screen.
    for (QScreen *screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, [this, screen] { DisplayChanged(screen->depth()); });
    AutoOpen();
    return true;
}

bool TEditorApp::DisplayChanged(int bitsPerPixel)
{
    if (!DisplayChangeEndsProgram(bitsPerPixel) || !FMainForm)
        return false;
    FMainForm->StopPlaying();
    ShowMsg(QStringLiteral("Warning"), DisplayChangeWarning, MsgOk);
    // Ending here would lose the open card: it may be saved first, and
    // Cancel keeps the editor running (it draws at any depth).
    if (!FMainForm->QuerySaveChanges())
        return false;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
}

void TEditorApp::CreateWindows()
{
    // The splash first, shown and painted at once while the rest is made.
    FSplash = std::make_unique<TLogoForm>();
    FLoading = std::make_unique<TLoadingBarForm>();
    FSplash->show();
    FSplash->repaint();
    FDocument = std::make_unique<TCardDocument>();
    FDocument->NewEmptyProject();
    FMainForm = std::make_unique<TMainForm>(*this, *FDocument);
    FDebug = std::make_unique<TDebugForm>();
    FAbout = std::make_unique<TAboutForm>(FMainForm.get());
    FStartup = std::make_unique<TStartupWindows>(FMainForm.get());
    FStartup->ChooseProjectFile = [this] { return AskProjectOpenPath(FMainForm.get(), FDocument->ProjectFile); };
    FStartup->OpenProjectFile = [this](const QString &path) { return LoadCard(path, true); };
    FStartup->OpenTemplateFile = [this](const QString &path) {
        bool opened = false;
        FLoading->setWindowTitle(QStringLiteral("Loading Project : ") + QFileInfo(path).fileName());
        FLoading->Run([](TLoadingBarForm::TProgress &) {}, [&] { opened = FDocument->OpenTemplate(path); });
        return opened;
    };
    FImageMagazine = std::make_unique<TImageMagazineForm>(FMainForm.get());
    FAnimMagazine = std::make_unique<TAnimMagazineForm>(FMainForm.get());
    FSoundMagazine = std::make_unique<TSoundMagazineForm>(FMainForm.get());
    FTransColor = std::make_unique<TTransColorForm>(FMainForm.get());
    FTextForm = std::make_unique<TTextForm>(FMainForm.get());
    for (TMagazineForm *form : std::initializer_list<TMagazineForm *>{FImageMagazine.get(), FAnimMagazine.get(),
                                                                      FSoundMagazine.get()}) {
        form->Questions = &Questions();
        // Media imported or deleted there are changes to the card: the
        // caption marks them once the window closes.
        connect(form, &QDialog::finished, FMainForm.get(), &TMainForm::SetCaption);
    }
    // The event dialogs pick media in the magazines.
    TEventChoosers choosers = MagazineChoosers(*FImageMagazine, *FAnimMagazine, *FSoundMagazine);
    choosers.ChooseText = TextChooser(*FTextForm);
    FEventDialogs = std::make_unique<TEditorEventDialogs>(*FDocument, choosers, FMainForm.get());
    FEventDialogs->EditEventsForm->Questions = &Questions();
    FDocument->Events().Dialogs = FEventDialogs.get();
    FSearchEngine = std::make_unique<TSEMainForm>(SearchSession(), FMainForm.get());
    ConnectLibraryButtons();
    connect(FMainForm.get(), &TMainForm::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TEditorApp::MainWindowShown()
{
    if (FSplash)
        FSplash->HideSplash();
    // "DEBUG" shows the debug window beside the main window.
    if (FDebug && ArgumentIsDebug())
        FDebug->show();
    if (FLock)
        FLock->Release();
}

bool TEditorApp::LoadCard(const QString &path, bool fromDialog)
{
    bool opened = false;
    FLoading->setWindowTitle(QStringLiteral("Loading Project : ") + QFileInfo(path).fileName());
    // The card is read on the main thread; the window animates meanwhile.
    FLoading->Run([](TLoadingBarForm::TProgress &) {}, [&] { opened = FDocument->OpenProject(path, fromDialog); });
    // The seek that follows every change puts the card's items where frame 0 shows them.
    FDocument->Playback().Seek();
    return opened;
}

void TEditorApp::AutoOpen()
{
    if (ArgumentIsCard())
        FMainForm->OpenCard(FirstArgument());
    else if (FirstArgument().isEmpty() && Settings().ShowStartup)
        FMainForm->RunStartup();
}

int TEditorApp::Run()
{
    if (!Start()) {
        End();
        return 1;
    }
    // For the start-up benchmark: say when the card is shown, and end.
    if (qEnvironmentVariableIsSet("SITELARKS_QUIT_WHEN_SHOWN")) {
        QApplication::processEvents();
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        End();
        return 0;
    }
    const int code = QApplication::exec();
    End();
    return code;
}

void TEditorApp::End()
{
    if (FEnded)
        return;
    FEnded = true;
    if (FStarted && FMainForm) {
        // The placement of the window as it was, then the user values.
        TSettings &s = Settings();
        const QRect frame = FMainForm->normalGeometry();
        s.FormTop = frame.top();
        s.FormLeft = frame.left();
        s.FormWidth = frame.width();
        s.FormHeight = frame.height();
        try {
            SaveUserSettings();
            SaveCustomColors();
        } catch (const SitelarksError &e) {
            ShowMsg(QStringLiteral("Error"), e.Text(), MsgOk);
        }
    }
    // The event dialogs use the magazines and the questions.
    if (FDocument)
        FDocument->Events().Dialogs = nullptr;
    FEventDialogs.reset(); // its windows sit on the main window
    FQuestions.reset();
    FSoundLibrary.reset();
    FSearchEngine.reset();
    FAbout.reset();
    FTextForm.reset();
    FTransColor.reset();
    FSoundMagazine.reset();
    FAnimMagazine.reset();
    FImageMagazine.reset();
    FDebug.reset();
    FStartup.reset(); // its windows sit on the main window
    FMainForm.reset();
    FDocument.reset();
    FLoading.reset();
    FSplash.reset();
    SetSoundPlayer(nullptr);
    FSound.reset();
    if (FCoreUp)
        ShutdownApplication();
    FCoreUp = false;
    FMessages.reset();
    FLock.reset();
}

TQuestions &TEditorApp::Questions()
{
    if (!FQuestions)
        FQuestions = std::make_unique<TEditorQuestions>(FMainForm.get());
    return *FQuestions;
}

void TEditorApp::ShowAbout()
{
    FAbout->ShowAbout();
}

bool TEditorApp::ChooseSound(const QString &current, QString &sound, bool &loop)
{
    return ::ChooseSound(*FSoundMagazine, current, sound, loop);
}

void TEditorApp::ConnectLibraryButtons()
{
    // The image and animation windows open the search engine for their own
    // kind; its OK has put the chosen media into the magazine, which the
    // window then shows selected.
    const auto searchFrom = [this](TMagazineForm *form, std::function<int()> category) {
        connect(form, &TMagazineForm::libraryRequested, this, [this, form, category] {
            const QStringList before = form->Magazine().ListedNames();
            if (ShowSearchEngine(category()) != TStdOrvitForm::mrOk)
                return;
            QStringList added;
            for (const QString &name : form->Magazine().ListedNames())
                if (!before.contains(name))
                    added.append(name);
            form->LoadItems();
            form->SelectNames(added);
        });
    };
    searchFrom(FImageMagazine.get(), [this] {
        return FImageMagazine->Kind() == TImageMagazineForm::mkBackground ? scBackground : scImage;
    });
    searchFrom(FAnimMagazine.get(), [] { return scAnimation; });
    connect(FSoundMagazine.get(), &TMagazineForm::libraryRequested, this, [this] { ShowSoundLibrary(false); });
}

TSoundForm &TEditorApp::SoundLibrary()
{
    if (!FSoundLibrary)
        FSoundLibrary = std::make_unique<TSoundForm>(FMainForm.get());
    return *FSoundLibrary;
}

int TEditorApp::ShowSoundLibrary(bool fromMenu)
{
    // Over the window it is opened from, so that window comes back on top.
    TSoundForm &library = SoundLibrary();
    QWidget *over = fromMenu ? static_cast<QWidget *>(FMainForm.get()) : FSoundMagazine.get();
    if (library.parentWidget() != over)
        library.setParent(over, library.windowFlags());
    TLibItemsCont sounds;
    const int result = OpenSoundLibrary(library, sounds);
    if (result != TSoundForm::srOk)
        return result;
    TSoundMagazineForm &magazine = *FSoundMagazine;
    const QStringList added = ImportFromSearch(magazine.Magazine(), sounds, *magazine.Questions);
    if (!fromMenu) {
        magazine.LoadItems();
        magazine.SelectNames(added);
        return result;
    }
    // Only to see what came in: nothing is to be inserted from here.
    magazine.SelectedName = added.isEmpty() ? QString() : added.last();
    magazine.InsertButton->hide();
    magazine.ShowMagazine();
    magazine.InsertButton->show();
    return result;
}

int TEditorApp::ShowSearchEngine(int category)
{
    return FSearchEngine->Execute(TSearchCategory(category));
}
