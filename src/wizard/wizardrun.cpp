#include "wizard/wizardrun.h"

#include "base/messages.h"
#include "base/settings.h"
#include "wizard/pluginhost.h"

#include <QDir>
#include <QFileInfo>

QString RunWizardPages(TWizardPages &pages, TWizardProcess &process, TWizardStart start)
{
    TWizardPage page = start == TWizardStart::Questions ? TWizardPage::Welcome : TWizardPage::Templates;
    for (;;) {
        if (page == TWizardPage::Question && !process.Current)
            process.LoadFirstQuestion();
        const TWizardPageResult result = pages.ShowPage(page, process);
        if (result == TWizardPageResult::Cancel)
            return QString();
        switch (page) {
        case TWizardPage::Welcome:
            if (result == TWizardPageResult::Next)
                page = TWizardPage::Question;
            break;
        case TWizardPage::Question:
            page = result == TWizardPageResult::Next ? TWizardPage::Templates : TWizardPage::Welcome;
            break;
        case TWizardPage::Templates:
            if (result == TWizardPageResult::Next && process.Chosen)
                page = TWizardPage::Details;
            else if (result == TWizardPageResult::Back && start == TWizardStart::Questions)
                page = TWizardPage::Question;
            break;
        case TWizardPage::Details:
            if (result == TWizardPageResult::Back) {
                page = TWizardPage::Templates;
            } else if (process.Chosen) {
                const QString path = process.ResultPath();
                if (!path.isEmpty() || process.Chosen->ProjectFileName.isEmpty())
                    return path;
                // reported; the person can go back and choose another one
            }
            break;
        }
    }
}

QString RunTemplateWizard(TWizardPages &pages, TWizardStart start, const QString &pluginDir)
{
    const TSettings &s = Settings();
    const QString library = WizardLibraryDir();
    if (library.isEmpty() || !QFileInfo(library).isDir()) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not find ") + QDir::toNativeSeparators(library));
        return QString();
    }
    const QString templateFile = TemplateFilePath(s.ApplicationDir);
    if (s.WizardInDLL) {
        const auto form = start == TWizardStart::Questions ? TWizardPluginForm::Start : TWizardPluginForm::Picker;
        if (const auto chosen = RunWizardPlugin(pluginDir.isEmpty() ? s.ApplicationDir : pluginDir, form, library, templateFile))
            return *chosen;
    }
    auto installation = std::make_shared<TIniFile>();
    installation->Load(SettingsLocation().InstallIniPath);
    TWizardProcess process(library, templateFile, installation, start == TWizardStart::TemplateList);
    return RunWizardPages(pages, process, start);
}
