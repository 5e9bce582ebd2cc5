#include "editor/wizardforms.h"

#include "editor/bmpbutton.h"
#include "editor/choicebuttons.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int WizardWidth = 500;

void Caption(TBmpButton *button, const QString &caption)
{
    button->SetBitmaps(QStringLiteral("\\StdWin\\Single"), QStringLiteral("\\StdWin\\SingleR"),
                       QStringLiteral("\\StdWin\\SingleC"), QStringLiteral("\\StdWin\\SingleD"));
    button->Caption = caption;
    button->DrawCaption = true;
}

} // namespace

// ------------------------------------------------------------------ frame

TWizardForm::TWizardForm(const QString &caption, bool withBack, const QString &okCaption, QWidget *parent)
    : TStdOrvitForm(parent)
{
    setWindowTitle(caption);
    if (!okCaption.isEmpty())
        Caption(OkButton, okCaption);
    if (withBack) {
        BackButton = new TBmpButton(this);
        BackButton->setObjectName(QStringLiteral("Back"));
        Caption(BackButton, tr("< Back"));
        BackButton->Color = OkButton->Color;
        BackButton->ColorRoll = OkButton->ColorRoll;
        BackButton->ColorPressed = OkButton->ColorPressed;
        BackButton->ColorDimmed = OkButton->ColorDimmed;
        connect(BackButton, &TBmpButton::clicked, this, [this] {
            if (!BackButton->Dimmed())
                BackClick();
        });
    }
}

void TWizardForm::ComposeBackground(QPainter &painter)
{
    TStdOrvitForm::ComposeBackground(painter);
    PaintChoicePanel(painter, width(), BottomCurveOrigin.y());
}

void TWizardForm::DrawBottomCurve(QPainter &painter)
{
    TStdOrvitForm::DrawBottomCurve(painter);
    // The Single pictures are wider than OK and Cancel: Next sits at the
    // curve's right end, Back left of Cancel.
    OkButton->move(BottomCurveOrigin + QPoint(97, 2));
    if (BackButton)
        BackButton->move(BottomCurveOrigin + QPoint(-55, 2));
}

QLabel *TWizardForm::PanelLabel(const QString &text, QRect where, bool bold)
{
    auto *label = new QLabel(text, this);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    label->setGeometry(where);
    return label;
}

QPixmap FittedPicture(const QString &path, QSize area)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return QPixmap();
    return picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------- welcome

TWizardWelcomeForm::TWizardWelcomeForm(QWidget *parent) : TWizardForm(tr("Welcome"), false, QString(), parent)
{
    SetClientSize(420, 220);
    SetTitle(tr("Welcome to the Sitelark Wizard!"));
    PanelLabel(tr("Click OK to proceed or CANCEL to start from scratch"), QRect(26, 54, 370, 40), true)
        ->setObjectName(QStringLiteral("HelpLine"));
    PanelLabel(tr("A few questions about your banner lead you to templates that fit it."), QRect(26, 96, 370, 40));
}

// --------------------------------------------------------------- question

TWizardQuestionForm::TWizardQuestionForm(QWidget *parent) : TWizardForm(tr("Question"), true, tr("Next >"), parent)
{
    SetClientSize(WizardWidth, 400);
    HelpLine = PanelLabel(QString(), QRect(26, 44, WizardWidth - 52, 22));
    HelpLine->setObjectName(QStringLiteral("HelpLine"));
    Answers = new TChoiceButtons(this);
    Tip = PanelLabel(QString(), QRect(40, 268, WizardWidth - 80, 20));
    Tip->setObjectName(QStringLiteral("Tip"));
    connect(Answers, &TChoiceButtons::selected, this, [this](int i) {
        if (FProcess && FProcess->Current && i < int(FProcess->Current->Answers.size()))
            ShowTip(Tip, FProcess->Current->Answers[size_t(i)]->Info());
    });
}

void TWizardQuestionForm::Prepare(TWizardProcess &process)
{
    FProcess = &process;
    ShowQuestion();
}

void TWizardQuestionForm::ShowQuestion()
{
    TWizardQuestion *question = FProcess->Current;
    SetTitle(question->Title());
    HelpLine->setText(question->Info());
    QStringList captions;
    for (const auto &answer : question->Answers)
        if (captions.size() < 4) // room for four
            captions << answer->Title();
    Answers->SetChoices(captions, QPoint(40, 70), 50);
    ShowTip(Tip, QString());
    Answers->Select(question->PreselectedAnswer());
    OkButton->SetDimmed(captions.isEmpty());
    // Said once the page shows: a question nobody can answer.
    if (question->Answers.empty())
        QTimer::singleShot(0, this, [this] {
            if (FProcess)
                FProcess->CheckCurrentQuestion();
        });
}

void TWizardQuestionForm::OkClick()
{
    if (!FProcess || Answers->Selected() < 0)
        return;
    if (FProcess->MoveOn(Answers->Selected()))
        ShowQuestion();
    else
        done(mrOk);
}

void TWizardQuestionForm::BackClick()
{
    if (FProcess && FProcess->Back())
        ShowQuestion();
    else
        done(mrBack);
}

// -------------------------------------------------------------- templates

TWizardTemplatesForm::TWizardTemplatesForm(QWidget *parent) : TWizardForm(tr("Templates"), true, tr("Next >"), parent)
{
    SetClientSize(WizardWidth, 420);
    SetTitle(tr("Select a Template"));
    ShowAllBox = new QCheckBox(tr("Show all Templates"), this);
    ShowAllBox->setObjectName(QStringLiteral("ShowAll"));
    QPalette palette = ShowAllBox->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    ShowAllBox->setPalette(palette);
    ShowAllBox->move(24, 44);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("Templates"));
    Tip = PanelLabel(QString(), QRect(236, 70, 240, 20));
    Tip->setObjectName(QStringLiteral("Tip"));
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setAlignment(Qt::AlignCenter);
    Picture->setGeometry(16, 258, 468, 60);
    connect(ShowAllBox, &QCheckBox::toggled, this, [this] { Fill(); });
    connect(List, &QListWidget::currentRowChanged, this, [this] { ShowChosen(); });
    connect(List, &QListWidget::itemDoubleClicked, this, [this] { OkClick(); });
}

void TWizardTemplatesForm::Prepare(TWizardProcess &process)
{
    FProcess = &process;
    const QSignalBlocker quiet(ShowAllBox);
    ShowAllBox->setVisible(process.ShowAll);
    ShowAllBox->setChecked(process.ShowAll);
    List->setGeometry(24, process.ShowAll ? 70 : 48, 200, process.ShowAll ? 173 : 148);
    BackButton->SetDimmed(process.ShowAll);
    Fill();
}

void TWizardTemplatesForm::Fill()
{
    FListed = FProcess->ListedTemplates(ShowAllBox->isChecked());
    const QSignalBlocker quiet(List);
    List->clear();
    for (const TWizardTemplate *t : FListed)
        List->addItem(t->TemplateName);
    if (!FListed.isEmpty())
        List->setCurrentRow(0);
    ShowChosen();
}

void TWizardTemplatesForm::ShowChosen()
{
    const int row = List->currentRow();
    FProcess->Chosen = row >= 0 && row < FListed.size() ? FListed[row] : nullptr;
    OkButton->SetDimmed(!FProcess->Chosen);
    ShowTip(Tip, FProcess->Chosen ? FProcess->Chosen->Description : QString());
    Picture->clear();
    if (FProcess->Chosen) {
        const QString path = FProcess->PicturePath(*FProcess->Chosen); // says so when it is missing
        if (!path.isEmpty())
            Picture->setPixmap(FittedPicture(path, Picture->size()));
    }
}

void TWizardTemplatesForm::OkClick()
{
    if (FProcess && FProcess->Chosen)
        done(mrOk);
}

// ---------------------------------------------------------------- details

TWizardDetailsForm::TWizardDetailsForm(QWidget *parent) : TWizardForm(tr("My Template"), true, tr("Finish"), parent)
{
    SetClientSize(WizardWidth, 340);
    SetTitle(tr("Modifying your Template"));
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setAlignment(Qt::AlignCenter);
    Picture->setGeometry(16, 46, 468, 60);
    PanelLabel(tr("MODIFYING YOUR TEMPLATE:"), QRect(26, 116, 440, 20), true);
    const QStringList hints = {tr("Double-click the texts you wish to modify or replace."),
                               tr("Double-click the graphics you wish to replace."),
                               tr("Double-click the \"insert your logo here\" image to import your own logo."),
                               tr("Right-click the items you wish to remove.")};
    for (int i = 0; i < hints.size(); ++i)
        PanelLabel(hints[i], QRect(36, 140 + 28 * i, 430, 26));
}

void TWizardDetailsForm::Prepare(TWizardProcess &process)
{
    Picture->clear();
    if (!process.Chosen)
        return;
    const QString path = WizardLibraryFile(process.LibraryDir(), process.Chosen->PictureFileName);
    if (QFileInfo(path).isFile())
        Picture->setPixmap(FittedPicture(path, Picture->size()));
}

// ---------------------------------------------------------------- windows

TWizardWindows::TWizardWindows(QWidget *parent)
    : Welcome(new TWizardWelcomeForm(parent)), Question(new TWizardQuestionForm(parent)),
      Templates(new TWizardTemplatesForm(parent)), Details(new TWizardDetailsForm(parent))
{
}

TWizardWindows::~TWizardWindows()
{
    delete Welcome;
    delete Question;
    delete Templates;
    delete Details;
}

TWizardPageResult TWizardWindows::ShowPage(TWizardPage page, TWizardProcess &process)
{
    TWizardForm *form = nullptr;
    switch (page) {
    case TWizardPage::Welcome: form = Welcome; break;
    case TWizardPage::Question: Question->Prepare(process); form = Question; break;
    case TWizardPage::Templates: Templates->Prepare(process); form = Templates; break;
    case TWizardPage::Details: Details->Prepare(process); form = Details; break;
    }
    const int result = form->exec();
    if (result == TStdOrvitForm::mrOk)
        return TWizardPageResult::Next;
    return result == TWizardForm::mrBack ? TWizardPageResult::Back : TWizardPageResult::Cancel;
}
