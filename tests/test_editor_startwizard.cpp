// The editor with its start-up window: at start (ShowStartup on, no card on
// the command line) and on File > New. A person answers the wizard's
// questions, gets a fitting template, changes its text, saves it under a new
// name (never over the template) and publishes it.
#include "support/editorfixture.h"
#include "support/filebytes.h"
#include "support/modalscript.h"
#include "editor/bmpbutton.h"
#include "editor/choicebuttons.h"
#include "editor/startupform.h"
#include "editor/wizardforms.h"
#include "commands/carddocument.h"
#include "document/itembase.h"
#include "document/itemtext.h"
#include "document/scene.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

const QString Example = QStringLiteral(SITELARKS_EXAMPLES_DIR "/02-two-scenes.orv");
const QString ShowStartupOn = QStringLiteral("[EDITOR]\nShowStartup=1\n");

void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Presses choice n (from 1) by its label, then Next.
TModalScript::TAction Choose(int n)
{
    return [n](QWidget *w) {
        Click(w->findChild<QLabel *>(QStringLiteral("ChoiceLabel%1").arg(n)));
        Click(static_cast<TStdOrvitForm *>(w)->OkButton);
    };
}

std::shared_ptr<bool> AnswerFileDialog(const QString &path)
{
    return AnswerNextModal([path](QWidget *dialog) {
        auto *file = static_cast<QFileDialog *>(dialog);
        file->selectFile(path);
        QMetaObject::invokeMethod(file, "accept");
    }, "QFileDialog");
}

TItemText *FirstText(TCardDocument &document)
{
    TScene *scene = document.Card().CurrentScene;
    for (qsizetype i = 0; i < scene->Items.Count(); ++i)
        if (auto *text = dynamic_cast<TItemText *>(scene->ItemAt(i)->FGfx))
            return text;
    return nullptr;
}

} // namespace

class TestEditorStartWizard : public QObject
{
    Q_OBJECT
private slots:
    void fromTheWizardToAPublishedCard();
    void noStartupWindowWithACardOrWhenSwitchedOff_data();
    void noStartupWindowWithACardOrWhenSwitchedOff();
};

void TestEditorStartWizard::fromTheWizardToAPublishedCard()
{
    TModalScript script;
    script.Then("Start up Window", Choose(2));
    script.Then("Welcome", [](QWidget *w) { Click(static_cast<TStdOrvitForm *>(w)->OkButton); });
    script.Then("Question", [](QWidget *w) {
        Choose(1)(w); // a sale
        Choose(1)(w); // across the top of a page
        Choose(2)(w); // lively
    });
    script.Then("Templates", [](QWidget *w) {
        auto *form = static_cast<TWizardTemplatesForm *>(w);
        QCOMPARE(form->List->currentItem()->text(), QString("Spring Sale"));
        Click(form->OkButton);
    });
    script.Then("My Template", [](QWidget *w) { Click(static_cast<TStdOrvitForm *>(w)->OkButton); });
    TEditorFixture f({}, ShowStartupOn);
    QVERIFY(f.Started);
    QCOMPARE(script.Left(), QStringList{});
    TCardDocument &doc = f.Doc();
    QCOMPARE(doc.Card().CardWidth, 728);
    QCOMPARE(doc.Card().CardHeight, 90);
    QVERIFY(f.Main().windowTitle().contains("Untitled"));
    QVERIFY(!doc.IsModified());
    const QString templateFile = doc.TemplateFile;
    const QByteArray original = ReadBytes(templateFile);

    // The person's own words instead of the template's.
    TItemText *text = FirstText(doc);
    QVERIFY(text);
    text->SetLines({QStringLiteral("SUMMER SALE")});
    QVERIFY(doc.IsModified());

    // Save asks for a name: the template is not touched.
    const QString mine = f.Root() + "summer.orv";
    const auto named = AnswerFileDialog(mine);
    f.Main().Action("MIFileSave")->trigger();
    QVERIFY(*named);
    QCOMPARE(doc.ProjectFile, mine);
    QVERIFY(!doc.IsModified());
    QCOMPARE(ReadBytes(templateFile), original);
    QVERIFY(ReadBytes(mine) != original);

    // Published with the new text.
    QDir().mkpath(f.Root() + "web");
    AnswerFileDialog(f.Root() + "web/summer");
    const auto estimated = AnswerNextModal([](QWidget *form) { QTest::keyClick(form, Qt::Key_Return); }, "TStatForm");
    f.Main().Action("MIFileExport")->trigger();
    QVERIFY(*estimated);
    QVERIFY(QFile::exists(f.Root() + "web/summer/summer.html"));
    QVERIFY(ReadBytes(f.Root() + "web/summer/summer.dsc").contains("SUMMER SALE"));

    // File > New shows the start-up window again; Cancel keeps the card.
    TModalScript again;
    again.Then("Start up Window", [](QWidget *w) { Click(static_cast<TStdOrvitForm *>(w)->CancelButton); });
    f.Main().Action("MIFileNew")->trigger();
    QCOMPARE(again.Left(), QStringList{});
    QCOMPARE(doc.ProjectFile, mine);
}

void TestEditorStartWizard::noStartupWindowWithACardOrWhenSwitchedOff_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("user");
    QTest::newRow("a card on the command line") << QStringList{Example} << ShowStartupOn;
    QTest::newRow("debug on the command line") << QStringList{"debug"} << ShowStartupOn;
    QTest::newRow("ShowStartup off") << QStringList{} << QString();
}

void TestEditorStartWizard::noStartupWindowWithACardOrWhenSwitchedOff()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, user);
    TModalScript script;
    script.Then("Start up Window", [](QWidget *w) { Click(static_cast<TStdOrvitForm *>(w)->CancelButton); });
    TEditorFixture f(arguments, user);
    QVERIFY(f.Started);
    QTest::qWait(100);
    QCOMPARE(script.Left(), QStringList{"Start up Window"});
    // File > New: an empty card, no window, when the setting is off.
    if (user.isEmpty()) {
        f.Main().Action("MIFileNew")->trigger();
        QTest::qWait(50);
        QCOMPARE(script.Left(), QStringList{"Start up Window"});
        QCOMPARE(f.Doc().ProjectName, QString("Untitled"));
    }
}

QTEST_MAIN(TestEditorStartWizard)
#include "test_editor_startwizard.moc"
