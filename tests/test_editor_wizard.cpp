// The start-up window and the wizard's windows, driven with mouse events on
// the real widgets: the choices and their tips, the "don't show again"
// switch, a path of answers to a template that opens untitled, the template
// list, and missing template files shown in the message box.
#include "editor/bmpbutton.h"
#include "editor/choicebuttons.h"
#include "editor/messagecalls.h"
#include "editor/msgform.h"
#include "editor/startupform.h"
#include "editor/wizardforms.h"
#include "commands/carddocument.h"
#include "document/registerclasses.h"
#include "support/filebytes.h"
#include "support/modalscript.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

namespace {

void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

template <class T> T *As(QWidget *w)
{
    auto *form = qobject_cast<T *>(w);
    if (!form)
        qFatal("unexpected window %s", qPrintable(w->windowTitle()));
    return form;
}

// Presses choice n (from 1) by its label, then the window's Next/OK.
TModalScript::TAction Choose(int n)
{
    return [n](QWidget *w) {
        auto *form = static_cast<TStdOrvitForm *>(w);
        Click(form->findChild<QLabel *>(QStringLiteral("ChoiceLabel%1").arg(n)));
        Click(form->OkButton);
    };
}

TModalScript::TAction Press(const char *button)
{
    return [button](QWidget *w) { Click(w->findChild<TBmpButton *>(QLatin1String(button))); };
}

} // namespace

class TestEditorWizard : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        FEnv = std::make_unique<TTestEnv>();
        RegisterDocumentClasses();
        FMessages = InstallEditorMessageHandlers();
        FDocument = std::make_unique<TCardDocument>();
        FDocument->NewEmptyProject();
    }
    void cleanup()
    {
        FDocument.reset();
        FMessages.reset();
        FEnv.reset();
    }

    void choicesShowTheirTips();
    void cancelLeavesTheCard();
    void dontShowAgainTurnsShowStartupOff();
    void answersLeadToATemplateThatOpensUntitled();
    void templateListShowsEveryTemplate();
    void missingFilesAreSaidAndThePersonGoesBack();
    void mySitelarksCancelledLeavesTheCard();

private:
    std::unique_ptr<TTestEnv> FEnv;
    std::unique_ptr<TEditorMessageHandlers> FMessages;
    std::unique_ptr<TCardDocument> FDocument;
};

void TestEditorWizard::choicesShowTheirTips()
{
    TStartupForm form;
    form.show();
    QCOMPARE(form.windowTitle(), QString("Start up Window"));
    QCOMPARE(form.TitleLabel->text(), QString("Select work mode:"));
    QCOMPARE(form.Choice(), 1);
    QVERIFY(form.Choices->Button(0)->Pressed());
    QCOMPARE(form.Tip->text(), QString("Make your own Sitelark"));
    // No StartupTips.txt in the build: the built-in tips.
    Click(form.Choices->Label(3));
    QCOMPARE(form.Choice(), 4);
    QCOMPARE(form.Tip->text(), QString("Open an existing Sitelarks file"));
    QVERIFY(form.Choices->Button(3)->Pressed());
    QVERIFY(!form.Choices->Button(0)->Pressed());
    QCOMPARE(form.Choices->Label(3)->palette().color(QPalette::WindowText), QColor(174, 253, 4));
    QCOMPARE(form.Choices->Label(0)->palette().color(QPalette::WindowText), QColor(254, 191, 0));
    Click(form.Choices->Button(4));
    QCOMPARE(form.Choice(), 5);
    QVERIFY(form.Tip->text().startsWith("Go to the Sitelarks Web site"));
}

void TestEditorWizard::cancelLeavesTheCard()
{
    FDocument->Card().CardWidth = 300; // a change nobody saved
    TStartupWindows windows;
    TModalScript script;
    script.Then("Start up Window", Press("Cancel"));
    QVERIFY(!windows.RunStartup(*FDocument));
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(FDocument->Card().CardWidth, 300);
}

void TestEditorWizard::dontShowAgainTurnsShowStartupOff()
{
    Settings().ShowStartup = true;
    TStartupWindows windows;
    TModalScript script;
    script.Then("Start up Window", [](QWidget *w) {
        auto *form = As<TStartupForm>(w);
        QVERIFY(!form->DontShowAgain->isChecked());
        Click(form->DontShowAgain);
        Click(form->OkButton);
    });
    QVERIFY(windows.RunStartup(*FDocument));
    QCOMPARE(Settings().ShowStartup, false);
    SaveUserSettings();
    QVERIFY(QString::fromUtf8(ReadBytes(FEnv->Location().UserIniPath)).contains("\nShowStartup=0\n"));
}

void TestEditorWizard::answersLeadToATemplateThatOpensUntitled()
{
    TStartupWindows windows;
    TModalScript script;
    script.Then("Start up Window", Choose(2));
    script.Then("Welcome", Press("Ok"));
    script.Then("Question", [](QWidget *w) {
        auto *form = As<TWizardQuestionForm>(w);
        QCOMPARE(form->TitleLabel->text(), QString("What is your banner for?"));
        QCOMPARE(form->Answers->Count(), 4);
        QCOMPARE(form->Answers->Selected(), 0);
        QVERIFY(!form->Tip->text().isEmpty());
        Choose(2)(w); // an event
    });
    script.Then("Question", [](QWidget *w) {
        auto *form = As<TWizardQuestionForm>(w);
        QCOMPARE(form->TitleLabel->text(), QString("Where will it run?"));
        Click(form->BackButton); // back to the first question, the answer kept
        QCOMPARE(form->TitleLabel->text(), QString("What is your banner for?"));
        QCOMPARE(form->Answers->Selected(), 1);
        Click(form->OkButton);
        Choose(2)(w); // in a column beside the text
    });
    script.Then("Question", [](QWidget *w) {
        QCOMPARE(As<TWizardQuestionForm>(w)->TitleLabel->text(), QString("How lively should it be?"));
        Choose(2)(w); // lively
    });
    script.Then("Templates", [](QWidget *w) {
        auto *form = As<TWizardTemplatesForm>(w);
        QVERIFY(!form->ShowAllBox->isVisible());
        QVERIFY(!form->BackButton->Dimmed());
        QCOMPARE(form->List->count(), 1);
        QCOMPARE(form->List->currentItem()->text(), QString("Concert Night"));
        QVERIFY(!form->Picture->pixmap().isNull());
        QVERIFY(form->Tip->text().contains("300 x 600"));
        Click(form->OkButton);
    });
    script.Then("My Template", [](QWidget *w) {
        auto *form = As<TWizardDetailsForm>(w);
        QVERIFY(!form->Picture->pixmap().isNull());
        Click(form->OkButton); // Finish
    });
    QVERIFY(windows.RunStartup(*FDocument));
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(FDocument->Card().CardWidth, 300);
    QCOMPARE(FDocument->Card().CardHeight, 600);
    QCOMPARE(FDocument->ProjectName, QString("Untitled"));
    QCOMPARE(FDocument->ProjectFile, QString());
    QVERIFY(!FDocument->IsModified());
    QVERIFY(FDocument->TemplateFile.endsWith("Templates/Event/ConcertNight.orv"));
}

void TestEditorWizard::templateListShowsEveryTemplate()
{
    TStartupWindows windows;
    TModalScript script;
    script.Then("Start up Window", Choose(3));
    script.Then("Templates", [](QWidget *w) {
        auto *form = As<TWizardTemplatesForm>(w);
        QVERIFY(form->ShowAllBox->isVisible());
        QVERIFY(form->ShowAllBox->isChecked());
        QVERIFY(form->BackButton->Dimmed());
        QCOMPARE(form->List->height(), 173);
        QStringList names;
        for (int i = 0; i < form->List->count(); ++i)
            names << form->List->item(i)->text();
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        QCOMPARE(names.size(), ReadTemplateFile(TemplateFilePath(Settings().ApplicationDir)).size());
        const auto item = form->List->findItems("Weekend Offer", Qt::MatchExactly).value(0);
        QTest::mouseClick(form->List->viewport(), Qt::LeftButton, Qt::NoModifier,
                          form->List->visualItemRect(item).center());
        QCOMPARE(form->List->currentItem()->text(), QString("Weekend Offer"));
        Click(form->OkButton);
    });
    script.Then("My Template", Press("Ok"));
    QVERIFY(windows.RunStartup(*FDocument));
    QCOMPARE(script.Left(), QStringList{});
    QCOMPARE(FDocument->Card().CardWidth, 300);
    QCOMPARE(FDocument->Card().CardHeight, 250);
    QCOMPARE(FDocument->ProjectName, QString("Untitled"));
}

void TestEditorWizard::missingFilesAreSaidAndThePersonGoesBack()
{
    // A library where one template lacks its picture and another its project.
    QTemporaryDir library;
    const QString lib = library.path() + "/";
    for (const TWizardTemplate &t : ReadTemplateFile(TemplateFilePath(Settings().ApplicationDir)))
        for (const QString &file : {t.ProjectFileName, t.PictureFileName}) {
            const QString from = WizardLibraryFile(Settings().ApplicationDir + "Templates/", file);
            const QString to = lib + QString(file).replace('\\', '/');
            QDir().mkpath(QFileInfo(to).absolutePath());
            QVERIFY(QFile::copy(from, to));
        }
    QVERIFY(QFile::remove(lib + "Product/AppPromo.png"));
    QVERIFY(QFile::remove(lib + "Sale/FlashSale.orv"));
    Settings().WizardLibrary = lib;
    FDocument->Card().CardWidth = 333;

    TStartupWindows windows;
    TModalScript script;
    QStringList said;
    auto note = [&said](QWidget *w) {
        said << As<TMsgForm>(w)->TitleLabel->text();
        Click(static_cast<TStdOrvitForm *>(w)->OkButton);
    };
    // "App Promo" comes first in the list, so its missing picture is said at once.
    script.Then("Start up Window", Choose(3));
    script.Then("Error", note);
    script.Then("Templates", [](QWidget *w) {
        auto *form = As<TWizardTemplatesForm>(w);
        QCOMPARE(form->List->currentItem()->text(), QString("App Promo"));
        QVERIFY(form->Picture->pixmap().isNull());
        form->List->setCurrentItem(form->List->findItems("Flash Sale", Qt::MatchExactly).value(0));
        QVERIFY(!form->Picture->pixmap().isNull());
        Click(form->OkButton);
    });
    script.Then("My Template", Press("Ok"));
    script.Then("Error", note); // Finish without the project file: the last page again
    script.Then("My Template", Press("Back"));
    script.Then("Error", note);
    script.Then("Templates", Press("Cancel"));
    QVERIFY(windows.RunStartup(*FDocument));
    QCOMPARE(script.Left(), QStringList{});
    const QString picture = "Can not find " + QDir::toNativeSeparators(lib + "Product/AppPromo.png");
    QCOMPARE(said, QStringList({picture, "Can not find " + QDir::toNativeSeparators(lib + "Sale/FlashSale.orv"),
                                picture}));
    QCOMPARE(FDocument->Card().CardWidth, 333); // the template list cancelled: the card as it was
}

void TestEditorWizard::mySitelarksCancelledLeavesTheCard()
{
    FDocument->Card().CardWidth = 200;
    TStartupWindows windows;
    int asked = 0;
    windows.ChooseProjectFile = [&asked] {
        ++asked;
        return QString();
    };
    TModalScript script;
    script.Then("Start up Window", Choose(4));
    QVERIFY(windows.RunStartup(*FDocument));
    QCOMPARE(asked, 1);
    QCOMPARE(FDocument->Card().CardWidth, 200);
}

QTEST_MAIN(TestEditorWizard)
#include "test_editor_wizard.moc"
