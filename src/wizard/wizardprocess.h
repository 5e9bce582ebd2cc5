#pragma once
// One run of the template wizard: the questions asked so far, the answers
// taken, the templates the answers lead to and the template chosen.
//
//     TWizardProcess process(library, TemplateFilePath(appDir), ini, false);
//     process.LoadFirstQuestion();            // the question page shows Current
//     while (process.MoveOn(answer)) ...      // Next on an answer
//     process.ListedTemplates();              // the template page's list
//     process.Chosen = ...; process.ResultPath();
//
// The windows of the wizard (or a test) show the pages; everything they
// decide is decided here. Problems of the wizard's data (a question without
// answers, a category naming a template the template file lacks, a missing
// picture or project file) are reported through ReportMessage with the title
// "Error"; the run goes on and the person can go back.
#include "wizard/readregistry.h"
#include "wizard/templatefile.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TWizardAnswer
{
public:
    explicit TWizardAnswer(TReadRegistry key) : Key(std::move(key)) {}
    QString Title() const { return Key.ReadString(QStringLiteral("Title")); }
    QString Info() const { return Key.ReadString(QStringLiteral("Info")); }

    TReadRegistry Key;
    bool Taken = false;
};

class TWizardQuestion
{
public:
    // Reads the answers: one per subkey, in the order of the enumeration.
    explicit TWizardQuestion(TReadRegistry key);
    QString Title() const { return Key.ReadString(QStringLiteral("Title")); }
    QString Info() const { return Key.ReadString(QStringLiteral("Info")); }
    // The first answer taken before, else the first one; -1 without answers.
    int PreselectedAnswer() const;

    TReadRegistry Key;
    std::vector<std::unique_ptr<TWizardAnswer>> Answers;
};

class TWizardProcess
{
public:
    // libraryDir: the wizard library ("/"-ended); templateFile: the template
    // list, read now (throws SitelarksError when it cannot be read);
    // installation: the installation file holding the "Wizard" groups.
    TWizardProcess(const QString &libraryDir, const QString &templateFile,
                   std::shared_ptr<const TIniFile> installation, bool showAll);

    // The first question, "Wizard/Q", as History's first entry.
    void LoadFirstQuestion();
    // Reports a question without answers ("Error"); false then.
    bool CheckCurrentQuestion() const;
    // Next on answer `answer` of Current: true when that leads to another
    // question, which is Current now; false when the questions end (the
    // answer's categories have selected Templates, or it leads nowhere).
    bool MoveOn(int answer);
    // Back on the question page: true when an earlier question is Current
    // now, false when the first question was shown (leave the page).
    bool Back();

    // The template page's list, sorted by name: every template when
    // showAll, else those the answers selected.
    QList<const TWizardTemplate *> ListedTemplates(bool showAll) const;
    const TWizardTemplate *FindTemplate(const QString &name) const;
    // The picture of a template in the library; empty, with the message
    // "Can not find " + path, when it does not exist.
    QString PicturePath(const TWizardTemplate &t) const;
    // The project file of Chosen in the library: empty without a choice or
    // with an empty file name, and, with the message "Can not find " + path,
    // when the file does not exist.
    QString ResultPath() const;

    QString LibraryDir() const { return FLibraryDir; }

    std::vector<std::pair<QString, std::unique_ptr<TWizardQuestion>>> History; // "Question n" -> question
    TWizardQuestion *Current = nullptr;
    int CurrentIndex = -1;
    bool ShowAll = false;
    std::vector<std::unique_ptr<TWizardTemplate>> AllTemplates; // file order
    QList<const TWizardTemplate *> Templates;                   // selected; not owned
    const TWizardTemplate *Chosen = nullptr;

private:
    void SelectTemplates(const TWizardAnswer &answer);

    QString FLibraryDir;
    std::shared_ptr<const TIniFile> FInstallation;
};

// The wizard library of the settings: WizardLibrary, taken relative to the
// application directory when it is not absolute, "/"-ended; empty when the
// setting is empty.
QString WizardLibraryDir();
