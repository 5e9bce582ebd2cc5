#include "wizard/pluginhost.h"

#include "base/messages.h"
#include "wizard/wizardplugin.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <vector>

namespace {

const QString Fallback = QStringLiteral("; the built-in wizard is used.");

std::nullopt_t Refuse(const QString &text)
{
    ReportMessage(QStringLiteral("Warning"), text + Fallback);
    return std::nullopt;
}

} // namespace

QString FindWizardPlugin(const QString &pluginDir)
{
    const QDir dir(pluginDir);
    const QStringList names = {
#if defined(Q_OS_WIN)
        QStringLiteral("Wizard.dll"),
#elif defined(Q_OS_MACOS)
        QStringLiteral("libWizard.dylib"), QStringLiteral("Wizard.dylib"),
#endif
        QStringLiteral("Wizard.so"), QStringLiteral("libWizard.so")};
    for (const QString &name : names)
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    return QString();
}

std::optional<QString> RunWizardPlugin(const QString &pluginDir, TWizardPluginForm form,
                                       const QString &libraryDir, const QString &templateFile)
{
    const QString path = FindWizardPlugin(pluginDir);
    if (path.isEmpty())
        return Refuse(QStringLiteral("The wizard library \"Wizard\" is not in %1").arg(QDir::toNativeSeparators(pluginDir)));
    const QString shown = QDir::toNativeSeparators(path);
    QLibrary library(path);
    if (!library.load())
        return Refuse(QStringLiteral("The wizard library %1 could not be loaded (%2)").arg(shown, library.errorString()));
    const char *entry = form == TWizardPluginForm::Start ? "ExecuteExternalWizardStartForm"
                                                         : "ExecuteExternalWizardPickerForm";
    const auto version = reinterpret_cast<TWizardInterfaceProc>(library.resolve("SitelarksWizardInterface"));
    const auto run = reinterpret_cast<TWizardFormProc>(library.resolve(entry));
    if (!version || !run)
        return Refuse(QStringLiteral("The wizard library %1 lacks %2")
                          .arg(shown, QLatin1String(version ? entry : "SitelarksWizardInterface")));
    if (version() != SITELARKS_WIZARD_INTERFACE)
        return Refuse(QStringLiteral("The wizard library %1 is made for another version of the program").arg(shown));

    const QByteArray library8 = libraryDir.toUtf8();
    const QByteArray templates8 = templateFile.toUtf8();
    std::vector<char> result(4096, '\0');
    TWizardPluginCall call{};
    call.StructSize = int(sizeof call);
    call.WizardLibrary = library8.constData();
    call.TemplateFile = templates8.constData();
    call.Result = result.data();
    call.ResultSize = int(result.size());
    run(&call);
    result.back() = '\0';
    const QString chosen = QString::fromUtf8(result.data());
    if (chosen.isEmpty())
        return QString();
    if (!QFileInfo(chosen).isFile()) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not find ") + QDir::toNativeSeparators(chosen));
        return QString();
    }
    return QFileInfo(chosen).absoluteFilePath();
}
