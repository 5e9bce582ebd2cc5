// The templates the build makes: the shipped questions lead to them, each
// opens, plays and publishes, opens as an untitled card that is never written
// over, and the command line lists them and starts new cards from them.
#include "support/clirun.h"
#include "support/filebytes.h"
#include "support/messagecollector.h"
#include "support/testenv.h"
#include "commands/carddocument.h"
#include "document/registerclasses.h"
#include "wizard/wizardprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

QString AppDir()
{
    return QStringLiteral(SITELARKS_APPDIR "/");
}

QString Library()
{
    return AppDir() + "Templates/";
}

QList<TWizardTemplate> Shipped()
{
    return ReadTemplateFile(TemplateFilePath(AppDir()));
}

QString ProjectOf(const QString &name)
{
    for (const TWizardTemplate &t : Shipped())
        if (t.TemplateName == name)
            return WizardLibraryFile(Library(), t.ProjectFileName);
    return QString();
}

} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void everyAnswerLeadsToTemplates();
    void listedWithTheirSizes();
    void everyTemplateOpensPlaysAndExports_data();
    void everyTemplateOpensPlaysAndExports();
    void templateOpensUntitled();
    void newCardFromTheCommandLine();

private:
    QTemporaryDir FHome;
    TCliRun Run(const QStringList &args) { return RunCli(FHome.path(), args); }
    QString Path(const QString &name) const { return FHome.filePath(name); }
};

void TestTemplates::everyAnswerLeadsToTemplates()
{
    auto ini = std::make_shared<TIniFile>();
    QVERIFY(ini->Load(AppDir() + "Sitelarks.ini"));
    TMessageCollector messages;
    TWizardProcess process(Library(), TemplateFilePath(AppDir()), ini, false);
    process.LoadFirstQuestion();
    QSet<QString> reached;
    int paths = 0;
    QStringList dead;
    // Every answer of every question, depth first, going back as a person would.
    std::function<void(QStringList)> walk = [&](QStringList answers) {
        TWizardQuestion *question = process.Current;
        QVERIFY(!question->Title().isEmpty());
        QVERIFY(question->Answers.size() >= 2 && question->Answers.size() <= 4);
        for (int i = 0; i < int(question->Answers.size()); ++i) {
            const QStringList path = answers + QStringList{question->Answers[size_t(i)]->Title()};
            if (process.MoveOn(i)) {
                walk(path);
                QVERIFY(process.Back());
                QCOMPARE(process.Current, question);
                continue;
            }
            ++paths;
            if (process.Templates.isEmpty())
                dead << path.join(" / ");
            for (const TWizardTemplate *t : process.Templates) {
                reached.insert(t->TemplateName);
                process.Chosen = t;
                QVERIFY(!process.ResultPath().isEmpty());
                QVERIFY(!process.PicturePath(*t).isEmpty());
            }
        }
    };
    walk({});
    QCOMPARE(dead, QStringList{});
    QCOMPARE(messages.Messages, QStringList{});
    QCOMPARE(paths, 4 * 3 * 2); // what for, where, how lively
    QSet<QString> all;
    for (const TWizardTemplate &t : Shipped())
        all.insert(t.TemplateName);
    QCOMPARE(reached, all);
}

void TestTemplates::listedWithTheirSizes()
{
    const TCliRun run = Run({"templates", "--json"});
    QCOMPARE(run.Err, QByteArray());
    QCOMPARE(run.Exit, 0);
    const QJsonArray list = QJsonDocument::fromJson(run.Out).array();
    QCOMPARE(list.size(), Shipped().size());
    QSet<QString> sizes;
    for (const QJsonValue &v : list) {
        const QJsonObject t = v.toObject();
        QVERIFY2(t["problems"].toArray().isEmpty(), qPrintable(t["name"].toString()));
        QVERIFY(!t["description"].toString().isEmpty());
        const QString size = QString("%1 x %2").arg(t["width"].toInt()).arg(t["height"].toInt());
        QVERIFY2(t["description"].toString().contains(size), qPrintable(t["name"].toString()));
        sizes.insert(size);
    }
    const QSet<QString> common = {"728 x 90", "300 x 250", "160 x 600", "320 x 50",
                                  "468 x 60", "468 x 120", "970 x 250", "300 x 600"};
    QVERIFY(sizes.contains(common));

    const TCliRun text = Run({"templates"});
    QCOMPARE(text.Exit, 0);
    QVERIFY(text.Out.contains("Spring Sale"));
    QVERIFY(text.Out.contains("728 x 90"));
}

void TestTemplates::everyTemplateOpensPlaysAndExports_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("scenes");
    for (const TWizardTemplate &t : Shipped())
        QTest::newRow(qPrintable(t.TemplateName))
            << WizardLibraryFile(Library(), t.ProjectFileName) << (t.TemplateName.contains("Story") ? 2 : 1);
}

void TestTemplates::everyTemplateOpensPlaysAndExports()
{
    QFETCH(QString, project);
    QFETCH(int, scenes);
    const TCliRun info = Run({"info", project, "--json"});
    QCOMPARE(info.Err, QByteArray());
    QCOMPARE(info.Exit, 0);

    // Played long enough to pass into the second scene of a story and back.
    const TCliRun trace = Run({"trace", project, "--frames", "260"});
    QCOMPARE(trace.Err, QByteArray());
    QCOMPARE(trace.Exit, 0);
    const QList<QByteArray> lines = trace.Out.trimmed().split('\n');
    QCOMPARE(lines.size(), 261); // the start and 260 ticks
    QSet<QString> visited;
    QSet<QString> moved; // items whose place or animation frame changed while playing
    QMap<QString, QString> firstPlace;
    for (const QByteArray &line : lines) {
        const QJsonObject tick = QJsonDocument::fromJson(line).object();
        visited.insert(tick["scene"].toString());
        for (const QJsonValue &v : tick["items"].toArray()) {
            const QJsonObject item = v.toObject();
            const QString key = tick["scene"].toString() + '/' + item["name"].toString();
            const QString place =
                QString("%1,%2,%3").arg(item["x"].toInt()).arg(item["y"].toInt()).arg(item["anim"].toInt());
            if (!firstPlace.contains(key))
                firstPlace[key] = place;
            else if (firstPlace[key] != place)
                moved.insert(key);
        }
    }
    QCOMPARE(int(visited.size()), scenes);
    QVERIFY2(!moved.isEmpty(), "nothing moves");

    const QString name = QFileInfo(project).completeBaseName();
    const TCliRun publish = Run({"export", project, Path("web/" + name), "--json"});
    QCOMPARE(publish.Exit, 0);
    const QJsonObject estimate = QJsonDocument::fromJson(publish.Out).object();
    QCOMPARE(estimate["scenes"].toInt(), scenes);
    QVERIFY(QFile::exists(Path("web/" + name + "/" + name + ".html")));
    QVERIFY(QFile::exists(Path("web/" + name + "/" + name + ".dsc")));
    QVERIFY(!QDir(Path("web/" + name)).entryList({"*.gif"}).isEmpty());
}

void TestTemplates::templateOpensUntitled()
{
    TTestEnv env;
    RegisterDocumentClasses();
    TMessageCollector messages;
    const QString project = ProjectOf("Spring Sale");
    const QByteArray original = ReadBytes(project);
    const QString openDir = Settings().CardOpenDir;
    TCardDocument document;
    document.NewEmptyProject();
    QVERIFY(document.OpenTemplate(project));
    QCOMPARE(document.ProjectName, QString("Untitled"));
    QCOMPARE(document.ProjectFile, QString());
    QCOMPARE(document.Card().CardWidth, 728);
    QVERIFY(!document.IsModified());     // nothing to save until it changes
    QVERIFY(!document.Save());           // no file yet: the caller asks for a name
    QCOMPARE(Settings().CardOpenDir, openDir);

    QVERIFY(!document.SaveAs(project));  // never over the template
    QCOMPARE(messages.Messages.size(), 1);
    QVERIFY(messages.Messages[0].startsWith("Error|A template is never written over"));
    QCOMPARE(ReadBytes(project), original);

    QTemporaryDir dir;
    QVERIFY(document.SaveAs(dir.filePath("mine.orv")));
    QCOMPARE(document.ProjectName, QString("mine.orv"));
    QCOMPARE(ReadBytes(project), original);
    QCOMPARE(document.TemplateFile, project);
    document.NewEmptyProject();
    QCOMPARE(document.TemplateFile, QString());
}

void TestTemplates::newCardFromTheCommandLine()
{
    const QByteArray original = ReadBytes(ProjectOf("Concert Night"));
    const TCliRun made = Run({"new", Path("concert.orv"), "--template", "concert night"});
    QCOMPARE(made.Err, QByteArray());
    QCOMPARE(made.Exit, 0);
    const TCliRun info = Run({"info", Path("concert.orv")});
    QVERIFY(info.Out.contains("300 x 600 pixels"));
    QCOMPARE(ReadBytes(ProjectOf("Concert Night")), original);

    const TCliRun again = Run({"new", Path("concert.orv")});
    QCOMPARE(again.Exit, 1);
    QVERIFY(again.Err.contains("exists already"));

    const TCliRun unknown = Run({"new", Path("x.orv"), "--template", "No Such"});
    QCOMPARE(unknown.Exit, 1);
    QVERIFY(unknown.Err.contains("There is no template \"No Such\""));
    QVERIFY(!QFile::exists(Path("x.orv")));

    QCOMPARE(Run({"new", Path("empty.orv")}).Exit, 0);
    QVERIFY(Run({"info", Path("empty.orv")}).Out.contains("468 x 120 pixels"));
    QCOMPARE(Run({"new"}).Exit, 2);
}

QTEST_GUILESS_MAIN(TestTemplates)
#include "test_templates.moc"
