#pragma once
// The start-up window ("Start up Window", "Select work mode:") and what its
// five choices do:
//
//     TStartupWindows windows(mainWindow);          // made once
//     windows.RunStartup(document);                 // at start and on New
//
//   1 "Start from Scratch"      a new empty card
//   2 "Sitelark Wizard"         the wizard's questions, then the template as a new card
//                               (no template: a new empty card)
//   3 "Template List"           every template, then the chosen one as a new card
//   4 "My Sitelarks"            the open dialog, from the CardOpenDir setting
//   5 "Sitelarks Web Updates"   "Data\webSite.html" in the web browser
//
// The tips are the lines of "StartupTips.txt" in the data directory, or the
// built-in ones when the file is missing. Ticking "Don't show this window
// again" turns the user's ShowStartup setting off when the window closes.
#include "editor/stdorvitform.h"
#include "editor/wizardforms.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class TCardDocument;
class TChoiceButtons;

class TStartupForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    explicit TStartupForm(QWidget *parent = nullptr);

    // The tag (1 ... 5) of the selected choice.
    int Choice() const;

    TChoiceButtons *Choices = nullptr;
    QLabel *Tip = nullptr;
    QCheckBox *DontShowAgain = nullptr;

protected:
    void ComposeBackground(QPainter &painter) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QStringList FTips;
};

// The tips of the five choices: the file's lines, the built-in ones without it.
QStringList StartupTips();

class TStartupWindows
{
public:
    explicit TStartupWindows(QWidget *parent = nullptr);

    // Shows the start-up window modally and runs the choice on the
    // document. False when it was cancelled (the card is left as it was).
    bool RunStartup(TCardDocument &document);

    TStartupForm Form;
    TWizardWindows Wizard;

private:
    bool OpenTemplate(TCardDocument &document, const QString &path);

public:
    // What choices 4 and 5 ask of the desktop; tests replace them.
    std::function<QString()> ChooseProjectFile;       // the open dialog; empty: cancelled
    std::function<bool(const QString &path)> OpenPage; // the default browser
    // Opens the card chosen in the dialog (the editor: with the loading
    // window); unset, the document opens it.
    std::function<bool(const QString &path)> OpenProjectFile;
    // Opens a template as a new card (the editor: with the loading window);
    // unset, the document opens it.
    std::function<bool(const QString &path)> OpenTemplateFile;
};
