#pragma once
// The four windows of the template wizard and the start-up window's way of
// running them (TWizardWindows is the editor's TWizardPages):
//
//     TWizardWindows wizard;               // made once, lives for the run
//     const QString path = RunTemplateWizard(wizard, TWizardStart::Questions);
//
// page 0 "Welcome" (OK, Cancel), page 1 "Question" (Back, Cancel, Next),
// page 2 "Templates" (Back, Cancel, Next), page 3 "My Template" (Back,
// Cancel, Finish). The windows only show the run's process and pass the
// person's choices to it (wizard/wizardprocess.h).
#include "editor/stdorvitform.h"
#include "wizard/wizardrun.h"

class QCheckBox;
class QLabel;
class QListWidget;
class TBmpButton;
class TChoiceButtons;

// The frame of the wizard's windows: a dark panel for the content, and a
// Back button beside Cancel when the page has one.
class TWizardForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    static constexpr int mrBack = 3;
    TWizardForm(const QString &caption, bool withBack, const QString &okCaption, QWidget *parent = nullptr);

    TBmpButton *BackButton = nullptr;

protected:
    virtual void BackClick() { done(mrBack); }
    void ComposeBackground(QPainter &painter) override;
    void DrawBottomCurve(QPainter &painter) override;
    // A white label on the dark panel.
    QLabel *PanelLabel(const QString &text, QRect where, bool bold = false);
};

class TWizardWelcomeForm : public TWizardForm
{
    Q_OBJECT
public:
    explicit TWizardWelcomeForm(QWidget *parent = nullptr);
};

class TWizardQuestionForm : public TWizardForm
{
    Q_OBJECT
public:
    explicit TWizardQuestionForm(QWidget *parent = nullptr);
    // Shows the process's current question; the run goes on in the window.
    void Prepare(TWizardProcess &process);

    TChoiceButtons *Answers = nullptr;
    QLabel *HelpLine = nullptr;
    QLabel *Tip = nullptr;

protected:
    void OkClick() override;
    void BackClick() override;

private:
    void ShowQuestion();
    TWizardProcess *FProcess = nullptr;
};

class TWizardTemplatesForm : public TWizardForm
{
    Q_OBJECT
public:
    explicit TWizardTemplatesForm(QWidget *parent = nullptr);
    void Prepare(TWizardProcess &process);

    QCheckBox *ShowAllBox = nullptr;
    QListWidget *List = nullptr;
    QLabel *Picture = nullptr;
    QLabel *Tip = nullptr;

protected:
    void OkClick() override;

private:
    void Fill();
    void ShowChosen();
    TWizardProcess *FProcess = nullptr;
    QList<const TWizardTemplate *> FListed;
};

class TWizardDetailsForm : public TWizardForm
{
    Q_OBJECT
public:
    explicit TWizardDetailsForm(QWidget *parent = nullptr);
    void Prepare(TWizardProcess &process);

    QLabel *Picture = nullptr;
};

class TWizardWindows : public TWizardPages
{
public:
    explicit TWizardWindows(QWidget *parent = nullptr);
    ~TWizardWindows() override;
    TWizardPageResult ShowPage(TWizardPage page, TWizardProcess &process) override;

    TWizardWelcomeForm *Welcome;
    TWizardQuestionForm *Question;
    TWizardTemplatesForm *Templates;
    TWizardDetailsForm *Details;
};

// A template's picture fitted, centred, into an area (468 x 60 in the wizard).
QPixmap FittedPicture(const QString &path, QSize area);
