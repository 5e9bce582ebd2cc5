// The template wizard without windows: the template list file, the question
// tree of the installation file, the templates the answers select, the files
// a template needs, and the page sequence of a run.
#include "support/filebytes.h"
#include "support/messagecollector.h"
#include "base/error.h"
#include "wizard/wizardrun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A question tree with its broken cases: the second answer's second place
// names a template the list lacks, the event question has no answers, the
// third answer leads nowhere.
const char *const FixtureIni = R"(; wizard fixture
[EDITOR]
PlayTimer=40
[Wizard/Q]
Title=What is your banner for?
Info=Pick the closest one.
[Wizard/Q/1 Sale]
Title=A sale
Info=Prices and offers
[Wizard/Q/1 Sale/Q]
Title=Where will it run?
Info=The place on the page
[Wizard/Q/1 Sale/Q/1 Top]
Title=At the top
[Wizard/Q/1 Sale/Q/1 Top/C]
Sale top=
Everything=
[Wizard/Q/1 Sale/Q/2 Side]
Title=Beside the text
[Wizard/Q/1 Sale/Q/2 Side/C]
Broken=
[Wizard/Q/2 Event]
Title=An event
[Wizard/Q/2 Event/Q]
Title=Nobody answers this
[Wizard/Q/3 Nowhere]
Title=Leads nowhere
[Wizard/C/Sale top]
Spring Sale=
Big Sale=
[Wizard/C/Everything]
big sale=
Concert=
[Wizard/C/Broken]
Spring Sale=
No Such Template=
)";

// Big Sale's picture and Concert's project file are missing.
const char *const FixtureTemplates = "Templates of the fixture\r\n"
                                     "Template: Spring Sale\r\n"
                                     "Spring sale, 728 x 90\r\n"
                                     "Sale\\Spring.orv\r\n"
                                     "Sale\\Spring.png\r\n"
                                     "\r\n"
                                     "Template: Concert\r\n"
                                     "A concert\r\n"
                                     "Concert.orv\r\n"
                                     "Concert.png\r\n"
                                     "Template: Big Sale\r\n"
                                     "Everything must go\r\n"
                                     "big.orv\r\n"
                                     "Missing.png\r\n";

class TWizardFixture
{
public:
    TWizardFixture()
    {
        WriteBytes(Root() + "Sitelarks.ini", FixtureIni);
        WriteBytes(Root() + "Data/Templates.txt", FixtureTemplates);
        for (const char *file : {"Sale/Spring.orv", "Sale/Spring.png", "Big.orv", "Concert.png"})
            WriteBytes(Library() + file, "stand-in");
        Ini = std::make_shared<TIniFile>();
        Ini->Load(Root() + "Sitelarks.ini");
    }
    QString Root() const { return FDir.path() + '/'; }
    QString Library() const { return Root() + "lib/"; }
    std::unique_ptr<TWizardProcess> Process(bool showAll = false) const
    {
        return std::make_unique<TWizardProcess>(Library(), Root() + "Data/Templates.txt", Ini, showAll);
    }

    std::shared_ptr<TIniFile> Ini;

private:
    QTemporaryDir FDir;
};

QStringList Names(const QList<const TWizardTemplate *> &templates)
{
    QStringList names;
    for (const TWizardTemplate *t : templates)
        names << t->TemplateName;
    return names;
}

// Shows the pages by a script of steps "Page Result [argument]":
//   "Question Next 0,0"       answers 0 and then 0 (MoveOn) and leaves with Next
//   "Templates Next Concert"  chooses the template and leaves with Next
// A page shown out of the script's order fails the test.
class TScriptedPages : public TWizardPages
{
public:
    explicit TScriptedPages(const QStringList &script) : FScript(script) {}

    TWizardPageResult ShowPage(TWizardPage page, TWizardProcess &process) override
    {
        static const QStringList pageNames = {"Welcome", "Question", "Templates", "Details"};
        const QString name = pageNames[int(page)];
        Shown << name;
        if (FScript.isEmpty()) {
            Failure = "page " + name + " shown after the end of the script";
            return TWizardPageResult::Cancel;
        }
        const QStringList step = FScript.takeFirst().split(' ');
        if (step[0] != name) {
            Failure = "page " + name + " shown instead of " + step[0];
            return TWizardPageResult::Cancel;
        }
        const QString argument = step.mid(2).join(' ');
        if (page == TWizardPage::Question && !argument.isEmpty())
            for (const QString &answer : argument.split(','))
                process.MoveOn(answer.toInt());
        if (page == TWizardPage::Templates && !argument.isEmpty())
            process.Chosen = process.FindTemplate(argument);
        if (step[1] == "Next")
            return TWizardPageResult::Next;
        return step[1] == "Back" ? TWizardPageResult::Back : TWizardPageResult::Cancel;
    }

    QStringList Shown;
    QString Failure;

private:
    QStringList FScript;
};

} // namespace

class TestWizard : public QObject
{
    Q_OBJECT

private slots:
    void templateLines_data();
    void templateLines();
    void missingTemplateFileIsAnError();
    void questionPaths_data();
    void questionPaths();
    void goingBack();
    void listedTemplatesSorted();
    void templateFiles_data();
    void templateFiles();
    void pageSequence_data();
    void pageSequence();
};

void TestWizard::templateLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // name|description|project|picture per template
    QTest::newRow("two templates among other lines")
        << "Our templates\nTemplate: Sale\nBig sale\nSale.orv\nSale.png\n; note\nTemplate: Event\nA party\n"
           "Ev\\Party.orv\nEv\\Party.png\n"
        << QStringList{"Sale|Big sale|Sale.orv|Sale.png", "Event|A party|Ev\\Party.orv|Ev\\Party.png"};
    QTest::newRow("CR LF and blanks trimmed") << "Template: Sale  \r\n Big sale\r\nSale.orv \r\nSale.png\r\n"
                                              << QStringList{"Sale|Big sale|Sale.orv|Sale.png"};
    QTest::newRow("no blank after the colon") << "Template:Sale\nd\np.orv\np.png\n"
                                              << QStringList{"Sale|d|p.orv|p.png"};
    QTest::newRow("a template's lines are not read as a start")
        << "Template: A\nTemplate: looks like a start\na.orv\na.png\n"
        << QStringList{"A|Template: looks like a start|a.orv|a.png"};
    QTest::newRow("name among the last three lines skipped") << "Template: A\nd\na.orv\na.png\nTemplate: B\nd\nb.orv"
                                                             << QStringList{"A|d|a.orv|a.png"};
    QTest::newRow("lowercase mark is not a template") << "template: A\nd\na.orv\na.png\n" << QStringList{};
    QTest::newRow("empty file") << "" << QStringList{};
}

void TestWizard::templateLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    WriteBytes(dir.filePath("Templates.txt"), text.toUtf8());
    QStringList got;
    for (const TWizardTemplate &t : ReadTemplateFile(dir.filePath("Templates.txt")))
        got << QStringList{t.TemplateName, t.Description, t.ProjectFileName, t.PictureFileName}.join('|');
    QCOMPARE(got, expected);
}

void TestWizard::missingTemplateFileIsAnError()
{
    TWizardFixture f;
    QFile::remove(f.Root() + "Data/Templates.txt");
    try {
        f.Process();
        QFAIL("no error");
    } catch (const SitelarksError &e) {
        QVERIFY2(e.Text().startsWith("Cannot open ") && e.Text().contains("Templates.txt"), qPrintable(e.Text()));
    }
}

void TestWizard::questionPaths_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions"); // titles shown, the first one included
    QTest::addColumn<bool>("moreQuestions");    // what the last MoveOn answered
    QTest::addColumn<QStringList>("templates"); // selected, in selection order
    QTest::addColumn<QStringList>("messages");
    const QString first = "What is your banner for?";
    QTest::newRow("two categories, a template named by both listed once")
        << QList<int>{0, 0} << QStringList{first, "Where will it run?"} << false
        << QStringList{"Spring Sale", "Big Sale", "Concert"} << QStringList{};
    QTest::newRow("a category naming an unknown template")
        << QList<int>{0, 1} << QStringList{first, "Where will it run?"} << false << QStringList{"Spring Sale"}
        << QStringList{"Error|Can not find the template \"No Such Template\" in the template list"};
    QTest::newRow("a question without answers")
        << QList<int>{1, 0} << QStringList{first, "Nobody answers this"} << false << QStringList{}
        << QStringList{"Error|The question \"Nobody answers this\" has no answers"};
    QTest::newRow("an answer leading nowhere") << QList<int>{2} << QStringList{first} << false << QStringList{}
                                               << QStringList{};
    QTest::newRow("an answer beyond the last") << QList<int>{7} << QStringList{first} << false << QStringList{}
                                               << QStringList{};
}

void TestWizard::questionPaths()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, moreQuestions);
    QFETCH(QStringList, templates);
    QFETCH(QStringList, messages);
    TWizardFixture f;
    TMessageCollector collected;
    auto process = f.Process();
    process->LoadFirstQuestion();
    QStringList shown{process->Current->Title()};
    bool more = false;
    for (int answer : answers) {
        process->CheckCurrentQuestion(); // as the question page does on showing
        more = process->MoveOn(answer);
        if (more)
            shown << process->Current->Title();
    }
    QCOMPARE(shown, questions);
    QCOMPARE(more, moreQuestions);
    QCOMPARE(Names(process->Templates), templates);
    QCOMPARE(collected.Messages, messages);
    QCOMPARE(process->CurrentIndex, int(questions.size()) - 1);
}

void TestWizard::goingBack()
{
    TWizardFixture f;
    auto process = f.Process();
    process->LoadFirstQuestion();
    TWizardQuestion *first = process->Current;
    QCOMPARE(first->Answers.size(), size_t(3));
    QCOMPARE(first->Answers[0]->Title(), QString("A sale"));
    QCOMPARE(first->PreselectedAnswer(), 0);
    QVERIFY(!process->Back()); // from the first question the page is left

    QVERIFY(process->MoveOn(0));
    TWizardQuestion *where = process->Current;
    QVERIFY(!process->MoveOn(0)); // the questions end with the top place
    QCOMPARE(where->Answers[0]->Taken, true);

    // Back and the same answer again: the same second question, its answer kept.
    QVERIFY(process->Back());
    QCOMPARE(process->Current, first);
    QVERIFY(process->MoveOn(0));
    QCOMPARE(process->Current, where);
    QCOMPARE(where->PreselectedAnswer(), 0);
    QCOMPARE(process->History.size(), size_t(2));

    // Back and another answer: what came after it is gone.
    QVERIFY(process->Back());
    QVERIFY(process->MoveOn(1));
    QCOMPARE(process->Current->Title(), QString("Nobody answers this"));
    QCOMPARE(process->History.size(), size_t(2));
    QCOMPARE(process->History[1].first, QString("Question 0"));
    QVERIFY(process->Back());
    QCOMPARE(first->PreselectedAnswer(), 1);
    QCOMPARE(first->Answers[0]->Taken, false);
}

void TestWizard::listedTemplatesSorted()
{
    TWizardFixture f;
    auto process = f.Process();
    QCOMPARE(Names(process->ListedTemplates(true)), QStringList({"Big Sale", "Concert", "Spring Sale"}));
    QCOMPARE(Names(process->ListedTemplates(false)), QStringList{});
    process->LoadFirstQuestion();
    process->MoveOn(0);
    process->MoveOn(1);
    QCOMPARE(Names(process->ListedTemplates(false)), QStringList{"Spring Sale"});
}

void TestWizard::templateFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture"); // below the library; empty: none
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("both there, backslashes and case") << "Spring Sale" << "Sale/Spring.png" << "Sale/Spring.orv"
                                                      << QStringList{};
    QTest::newRow("picture missing") << "Big Sale" << "" << "Big.orv"
                                     << QStringList{"Error|Can not find <lib>Missing.png"};
    QTest::newRow("project file missing") << "Concert" << "Concert.png" << ""
                                          << QStringList{"Error|Can not find <lib>Concert.orv"};
}

void TestWizard::templateFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QString, project);
    QFETCH(QStringList, messages);
    TWizardFixture f;
    TMessageCollector collected;
    auto process = f.Process();
    process->Chosen = process->FindTemplate(name);
    QVERIFY(process->Chosen);
    QCOMPARE(process->PicturePath(*process->Chosen), picture.isEmpty() ? QString() : f.Library() + picture);
    QCOMPARE(process->ResultPath(), project.isEmpty() ? QString() : f.Library() + project);
    for (QString &m : messages)
        m.replace("<lib>", QDir::toNativeSeparators(f.Library()));
    QCOMPARE(collected.Messages, messages);
}

void TestWizard::pageSequence_data()
{
    QTest::addColumn<bool>("templateList"); // started from the template list, else the wizard
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("result"); // below the library; empty: no template
    QTest::addColumn<int>("messages");
    QTest::newRow("questions to a template") << false
        << QStringList{"Welcome Next", "Question Next 0,0", "Templates Next Spring Sale", "Details Next"}
        << "Sale/Spring.orv" << 0;
    QTest::newRow("back from the first question to the welcome page") << false
        << QStringList{"Welcome Next", "Question Back", "Welcome Next", "Question Next 0,1", "Templates Back",
                       "Question Next", "Templates Next Spring Sale", "Details Back", "Templates Next Big Sale",
                       "Details Next"}
        << "Big.orv" << 1;
    QTest::newRow("cancel on the welcome page") << false << QStringList{"Welcome Cancel"} << "" << 0;
    QTest::newRow("cancel on a question") << false << QStringList{"Welcome Next", "Question Cancel 0"} << "" << 0;
    QTest::newRow("missing project file: the last page again")
        << true << QStringList{"Templates Next Concert", "Details Next", "Details Back", "Templates Next Spring Sale",
                               "Details Next"}
        << "Sale/Spring.orv" << 1;
    QTest::newRow("template list: Back stays on the list, Next needs a choice")
        << true << QStringList{"Templates Back", "Templates Next", "Templates Cancel"} << "" << 0;
}

void TestWizard::pageSequence()
{
    QFETCH(bool, templateList);
    QFETCH(QStringList, script);
    QFETCH(QString, result);
    QFETCH(int, messages);
    TWizardFixture f;
    TMessageCollector collected;
    auto process = f.Process(templateList);
    TScriptedPages pages(script);
    const QString path =
        RunWizardPages(pages, *process, templateList ? TWizardStart::TemplateList : TWizardStart::Questions);
    QVERIFY2(pages.Failure.isEmpty(), qPrintable(pages.Failure));
    QCOMPARE(pages.Shown.size(), script.size());
    QCOMPARE(path, result.isEmpty() ? QString() : f.Library() + result);
    QCOMPARE(collected.Messages.size(), messages);
}

QTEST_GUILESS_MAIN(TestWizard)
#include "test_wizard.moc"
