#pragma once
// Where a published card goes: the export folder and the base path of its
// description and page, from the path the user chose, and the file-name rule
// of published files.
#include <QString>

// Every character of "=;/#?: %()" becomes "_" (names of published files).
QString ReplaceIllegalHtmlChars(const QString &name);

struct TExportPaths
{
    QString Folder;   // the export folder, ending in "/"
    QString BasePath; // Folder + base name: BasePath + ".dsc", BasePath + ".html"
    QString BaseName; // the base name alone
};

// The chosen path without the extension of its file name is the folder; the
// base name is that file name without a further extension.
// "/web/shop.orv" -> folder "/web/shop/", base "/web/shop/shop";
// "/web/a.b.c" -> folder "/web/a.b/", base "/web/a.b/a". Backslashes count as
// folder separators and become "/".
TExportPaths CalcFileForExport(const QString &path);

// The Export command's handling of the name chosen in its save dialog.
struct TExportChoice
{
    QString Name;      // the chosen file name without folder and extension
    QString CleanName; // ReplaceIllegalHtmlChars(Name)
    QString Path;      // chosen folder + "/" + CleanName + ".orv": what is exported
    QString Folder;    // the chosen folder, ending in "/" (the HtmlDir setting)

    bool NeedsConfirmation() const { return CleanName != Name; }
    // The question asked before the name is changed ("Confirm", OK/Cancel).
    QString ConfirmationText() const;
};

TExportChoice ChooseExportPath(const QString &chosenPath);
