#include "editor/filedialogs.h"

#include "base/settings.h"
#include "motion/pathfile.h"
#include "publish/adpackage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// One dialog for every file question: Qt's own, so it looks and behaves the
// same on every desktop (and a test can answer it).
QString Ask(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title, const QString &folder,
            const QString &proposed, const QString &filter, const QString &suffix, bool mustExist)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString ExistingFolder(const QString &folder)
{
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

QString AskProjectOpenPath(QWidget *parent, const QString &projectFile)
{
    return Ask(parent, QFileDialog::AcceptOpen, QStringLiteral("Open a Sitelarks File"),
               ExistingFolder(Settings().CardOpenDir), QFileInfo(projectFile).fileName(),
               QStringLiteral("Sitelarks File (*.orv)"), QStringLiteral("orv"), true);
}

QString AskProjectSavePath(QWidget *parent, const QString &projectFile)
{
    return Ask(parent, QFileDialog::AcceptSave, QStringLiteral("Save Project As"),
               ExistingFolder(Settings().CardSaveDir), QFileInfo(projectFile).fileName(),
               QStringLiteral("Project File (*.orv)"), QStringLiteral("orv"), false);
}

QString AskSnapshotPath(QWidget *parent)
{
    return Ask(parent, QFileDialog::AcceptSave, QStringLiteral("Save screen shot..."),
               ExistingFolder(Settings().HtmlDir), QStringLiteral("ScreenShot"), QStringLiteral("GIF (*.gif)"),
               QStringLiteral("gif"), false);
}

QString AskExportPath(QWidget *parent, const QString &projectName)
{
    const qsizetype dot = projectName.indexOf(u'.');
    return Ask(parent, QFileDialog::AcceptSave, QStringLiteral("Save Export directory ..."),
               ExistingFolder(Settings().HtmlDir), dot < 0 ? QString() : projectName.left(dot), QString(), QString(),
               false);
}

QString AskAdPackagePath(QWidget *parent, const QString &projectName, QString *profileId)
{
    QStringList filters;
    for (const TAdProfile &profile : AdProfiles())
        filters.append(profile.Name + QStringLiteral(" ad package (*.zip)"));
    QFileDialog dialog(parent, QStringLiteral("Export Ad Package..."), ExistingFolder(Settings().HtmlDir));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    const qsizetype dot = projectName.indexOf(u'.');
    if (dot > 0)
        dialog.selectFile(projectName.left(dot) + QStringLiteral(".zip"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    *profileId = AdProfiles().at(chosen < 0 ? 0 : chosen).Id;
    return dialog.selectedFiles().constFirst();
}

QString AskPathSavePath(QWidget *parent)
{
    return Ask(parent, QFileDialog::AcceptSave, PathSaveTitle, ExistingFolder(Settings().PathDir), QString(),
               PathFileFilter, PathFileExtension, false);
}

QString AskPathLoadPath(QWidget *parent)
{
    return Ask(parent, QFileDialog::AcceptOpen, PathLoadTitle, ExistingFolder(Settings().PathDir), QString(),
               PathFileFilter, PathFileExtension, true);
}
