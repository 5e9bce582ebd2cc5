// The wizard plugin: the sample plugin of the build chooses a template in its
// own window; a missing plugin, a file that is no library and a library
// without the forms are refused with a message, and the built-in wizard runs.
#include "support/filebytes.h"
#include "support/messagecollector.h"
#include "support/testenv.h"
#include "wizard/pluginhost.h"
#include "wizard/templatefile.h"
#include "wizard/wizardrun.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QString AppDir()
{
    return QStringLiteral(SITELARKS_APPDIR "/");
}

QString Library()
{
    return AppDir() + "Templates/";
}

// When the plugin's window is up: types the filter (when there is one),
// picks the list entry and presses OK, or Cancel when entry is empty. The
// polling timer belongs to the application, so none is left over at exit.
void AnswerPluginWindow(const QString &filter, const QString &entry, QStringList *seen)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return; // not shown yet
        timer->stop();
        timer->deleteLater();
        if (auto *edit = dialog->findChild<QLineEdit *>("filter"))
            QTest::keyClicks(edit, filter);
        auto *list = dialog->findChild<QListWidget *>("templates");
        for (int i = 0; list && i < list->count(); ++i)
            *seen << list->item(i)->text();
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        const auto found = list ? list->findItems(entry, Qt::MatchExactly) : QList<QListWidgetItem *>();
        if (entry.isEmpty() || found.isEmpty()) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        list->setCurrentItem(found.first());
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    timer->start();
}

// The pages of the built-in wizard: the template list, Cancel.
class TCancelPages : public TWizardPages
{
public:
    TWizardPageResult ShowPage(TWizardPage page, TWizardProcess &) override
    {
        Shown << int(page);
        return TWizardPageResult::Cancel;
    }
    QList<int> Shown;
};

} // namespace

class TestWizardPlugin : public QObject
{
    Q_OBJECT

private slots:
    void pluginOfTheBuildChooses_data();
    void pluginOfTheBuildChooses();
    void unusablePluginsRefused_data();
    void unusablePluginsRefused();
    void settingFallsBackToTheBuiltInWizard();
};

void TestWizardPlugin::pluginOfTheBuildChooses_data()
{
    QTest::addColumn<bool>("startForm");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result"); // below the library; empty: nothing chosen
    QTest::newRow("start form, narrowed to stories") << true << "story" << "Quiet Story" << "Story/QuietStory.orv";
    QTest::newRow("picker form") << false << "" << "Spring Sale" << "Sale/SpringSale.orv";
    QTest::newRow("cancelled") << false << "" << "" << "";
}

void TestWizardPlugin::pluginOfTheBuildChooses()
{
    QFETCH(bool, startForm);
    QFETCH(QString, filter);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    TMessageCollector messages;
    QStringList seen;
    AnswerPluginWindow(filter, entry, &seen);
    const auto chosen = RunWizardPlugin(AppDir(), startForm ? TWizardPluginForm::Start : TWizardPluginForm::Picker,
                                        Library(), TemplateFilePath(AppDir()));
    QCOMPARE(messages.Messages, QStringList{});
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, result.isEmpty() ? QString() : Library() + result);
    // The plugin offers the templates of the template list.
    QStringList names;
    for (const TWizardTemplate &t : ReadTemplateFile(TemplateFilePath(AppDir())))
        if (filter.isEmpty() || t.TemplateName.contains(filter, Qt::CaseInsensitive)
            || t.Description.contains(filter, Qt::CaseInsensitive))
            names << t.TemplateName;
    names.sort();
    seen.sort();
    QCOMPARE(seen, names);
}

void TestWizardPlugin::unusablePluginsRefused_data()
{
    QTest::addColumn<QString>("file");     // what lies in the folder as Wizard.so; empty: nothing
    QTest::addColumn<QString>("message");  // the start of the warning
    QTest::newRow("missing") << "" << "Warning|The wizard library \"Wizard\" is not in ";
    QTest::newRow("not a library") << "text" << "Warning|The wizard library <dir>Wizard.so could not be loaded (";
    QTest::newRow("no forms") << SITELARKS_BROKEN_WIZARD
                              << "Warning|The wizard library <dir>Wizard.so lacks ExecuteExternalWizardPickerForm";
}

void TestWizardPlugin::unusablePluginsRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    if (file == "text")
        WriteBytes(folder + "Wizard.so", "this is not a shared library");
    else if (!file.isEmpty())
        QVERIFY(QFile::copy(file, folder + "Wizard.so"));
    TMessageCollector messages;
    const auto chosen = RunWizardPlugin(folder, TWizardPluginForm::Picker, Library(), TemplateFilePath(AppDir()));
    QVERIFY(!chosen.has_value());
    QCOMPARE(messages.Messages.size(), 1);
    message.replace("<dir>", folder);
    QVERIFY2(messages.Messages[0].startsWith(message), qPrintable(messages.Messages[0]));
    QVERIFY(messages.Messages[0].endsWith("; the built-in wizard is used."));
}

void TestWizardPlugin::settingFallsBackToTheBuiltInWizard()
{
    QTemporaryDir empty;
    QString ini = QString::fromUtf8(ReadBytes(AppDir() + "Sitelarks.ini"));
    ini.replace("WizardInDLL=0", "WizardInDLL=1");
    TTestEnv env(ini);
    QVERIFY(Settings().WizardInDLL);
    TMessageCollector messages;
    TCancelPages pages;
    QCOMPARE(RunTemplateWizard(pages, TWizardStart::TemplateList, empty.path() + '/'), QString());
    QCOMPARE(messages.Messages.size(), 1);
    QVERIFY(messages.Messages[0].startsWith("Warning|"));
    QCOMPARE(pages.Shown, QList<int>{int(TWizardPage::Templates)});

    // With the plugin of the build the pages never show.
    QStringList seen;
    AnswerPluginWindow("", "Open House", &seen);
    QCOMPARE(RunTemplateWizard(pages, TWizardStart::Questions), Library() + "Event/OpenHouse.orv");
    QCOMPARE(pages.Shown.size(), 1);
}

QTEST_MAIN(TestWizardPlugin)
#include "test_wizardplugin.moc"
