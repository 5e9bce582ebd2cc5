#include "editor/startupform.h"

#include "editor/bmpbutton.h"
#include "editor/choicebuttons.h"
#include "base/error.h"
#include "base/findfile.h"
#include "base/messages.h"
#include "base/settings.h"
#include "base/textfile.h"
#include "commands/carddocument.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace {

enum TChoice { chScratch = 1, chWizard, chTemplateList, chMySitelarks, chWebUpdates };


} // namespace

QStringList StartupTips()
{
    QFile file(FindFileNoCase(Settings().DataDir, QStringLiteral("StartupTips.txt")));
    if (file.open(QIODevice::ReadOnly))
        return SplitTextLines(DecodeTextFile(file.readAll()));
    return {QStringLiteral("Make your own Sitelark"), QStringLiteral("Select a Sitelarks Template to modify"),
            QStringLiteral("Browse Template list"), QStringLiteral("Open an existing Sitelarks file"),
            QStringLiteral("Go to the Sitelarks Web site for Template updates and other news")};
}

TStartupForm::TStartupForm(QWidget *parent) : TStdOrvitForm(parent)
{
    setWindowTitle(tr("Start up Window"));
    SetClientSize(420, 380);
    SetTitle(tr("Select work mode:"));
    OkButton->SetBitmaps(QStringLiteral("\\StdWin\\Single"), QStringLiteral("\\StdWin\\SingleR"),
                         QStringLiteral("\\StdWin\\SingleC"), QStringLiteral("\\StdWin\\SingleD"));
    OkButton->Caption = tr("Next >");
    OkButton->DrawCaption = true;
    Choices = new TChoiceButtons(this);
    Choices->SetChoices({tr("Start from Scratch"), tr("Sitelark Wizard"), tr("Template List"), tr("My Sitelarks"),
                         tr("Sitelarks Web Updates")},
                        QPoint(40, 56), 34);
    Tip = new QLabel(this);
    Tip->setObjectName(QStringLiteral("Tip"));
    QPalette white = Tip->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Tip->setPalette(white);
    Tip->setGeometry(40, 232, 340, 20);
    DontShowAgain = new QCheckBox(tr("Don't show this window again"), this);
    DontShowAgain->setObjectName(QStringLiteral("DontShowAgain"));
    DontShowAgain->setPalette(white);
    DontShowAgain->move(40, 270);
    connect(Choices, &TChoiceButtons::selected, this, [this](int i) { ShowTip(Tip, FTips.value(i)); });
}

int TStartupForm::Choice() const
{
    return Choices->Selected() + 1;
}

void TStartupForm::ComposeBackground(QPainter &painter)
{
    TStdOrvitForm::ComposeBackground(painter);
    PaintChoicePanel(painter, width(), BottomCurveOrigin.y());
    // The wide Next picture sits at the curve's right end.
    OkButton->move(BottomCurveOrigin + QPoint(97, 2));
}

void TStartupForm::showEvent(QShowEvent *event)
{
    FTips = StartupTips();
    DontShowAgain->setChecked(!Settings().ShowStartup);
    Choices->Select(0);
    TStdOrvitForm::showEvent(event);
}

void TStartupForm::done(int result)
{
    // The switch counts however the window closes.
    const bool show = !DontShowAgain->isChecked();
    if (show != Settings().ShowStartup) {
        Settings().ShowStartup = show;
        Settings().ShowStartupChosen = true;
    }
    TStdOrvitForm::done(result);
}

TStartupWindows::TStartupWindows(QWidget *parent) : Form(parent), Wizard(parent)
{
    ChooseProjectFile = [parent] {
        return QFileDialog::getOpenFileName(parent, QObject::tr("Open a Sitelarks File"), Settings().CardOpenDir,
                                            QObject::tr("Sitelarks File (*.orv)"));
    };
    OpenPage = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

bool TStartupWindows::OpenTemplate(TCardDocument &document, const QString &path)
{
    return OpenTemplateFile ? OpenTemplateFile(path) : document.OpenTemplate(path);
}

bool TStartupWindows::RunStartup(TCardDocument &document)
{
    if (Form.exec() != TStdOrvitForm::mrOk)
        return false;
    try {
        switch (Form.Choice()) {
        case chScratch:
            document.NewEmptyProject();
            break;
        case chWizard: {
            const QString path = RunTemplateWizard(Wizard, TWizardStart::Questions);
            if (path.isEmpty())
                document.NewEmptyProject(); // no template: start from scratch
            else
                OpenTemplate(document, path);
            break;
        }
        case chTemplateList: {
            const QString path = RunTemplateWizard(Wizard, TWizardStart::TemplateList);
            if (!path.isEmpty())
                OpenTemplate(document, path);
            break;
        }
        case chMySitelarks: {
            const QString path = ChooseProjectFile();
            if (path.isEmpty())
                break;
            if (OpenProjectFile)
                OpenProjectFile(path);
            else
                document.OpenProject(path, true);
            break;
        }
        case chWebUpdates: {
            const QString page = FindFileNoCase(Settings().ApplicationDir, QStringLiteral("Data/webSite.html"));
            if (!QFileInfo(page).isFile())
                ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not find ") + QDir::toNativeSeparators(page));
            else if (!OpenPage(page))
                ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not open ") + QDir::toNativeSeparators(page));
            break;
        }
        }
    } catch (const SitelarksError &e) {
        ReportMessage(QStringLiteral("Error"), e.Text());
    }
    return true;
}
