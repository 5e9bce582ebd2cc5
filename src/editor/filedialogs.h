#pragma once
// The file dialogs of the main window, each with its title, filter, default
// extension and starting folder. They answer the chosen path, empty when the
// person cancelled; the commands take it from there.
#include <QString>

class QWidget;

// folder when it exists, else the home folder: a file dialog given a folder
// that is missing would open elsewhere with its name as the file name.
QString ExistingFolder(const QString &folder);

// "Open a Sitelarks File": existing ".orv" files, starting in CardOpenDir.
QString AskProjectOpenPath(QWidget *parent, const QString &projectFile);
// "Save Project As": starting in CardSaveDir with the project's file name
// proposed; ".orv" is added; an existing file is confirmed first.
QString AskProjectSavePath(QWidget *parent, const QString &projectFile);
// "Save screen shot...": a GIF, starting in HtmlDir with "ScreenShot" proposed.
QString AskSnapshotPath(QWidget *parent);
// "Save Export directory ...": starting in HtmlDir with the project name up
// to its first "." proposed.
QString AskExportPath(QWidget *parent, const QString &projectName);
// "Save Path As" and "Load a path": path files, starting in PathDir.
QString AskPathSavePath(QWidget *parent);
// Export Ad Package...: the zip to write and, through the file type chosen,
// the network's profile (profileId; the first profile unless another type
// is chosen). Empty when cancelled.
QString AskAdPackagePath(QWidget *parent, const QString &projectName, QString *profileId);
QString AskPathLoadPath(QWidget *parent);
