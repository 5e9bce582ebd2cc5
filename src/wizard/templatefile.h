#pragma once
// The template list of the wizard, "Data\Templates.txt" under the application
// directory. Every line beginning with "Template:" starts a template of four
// lines:
//
//     Template: Spring Sale
//     A leaderboard sale with a blinking "Shop now" button (728 x 90).
//     Sale\SpringSale.orv
//     Sale\SpringSale.png
//
// (name, description, project file and picture, both relative to the wizard
// library). Other lines are ignored; a "Template:" line without its three
// lines after it is skipped. Only Qt Core is used here, so the sample wizard
// plugin reads the same file through the same code.
#include <QList>
#include <QString>
#include <QStringList>

struct TWizardTemplate
{
    QString TemplateName;
    QString Description;
    QString ProjectFileName; // relative to the wizard library, as written ("\" or "/")
    QString PictureFileName;
};

// The templates of the file's lines, in file order.
QList<TWizardTemplate> ParseTemplateLines(const QStringList &lines);

// Reads the file (UTF-8 or Windows-1252). Throws SitelarksError
// ("Cannot open PATH: reason") when it cannot be read.
QList<TWizardTemplate> ReadTemplateFile(const QString &path);

// The template file of an application directory ("/"-ended):
// "Data/Templates.txt", the folder and file found without regard to case.
QString TemplateFilePath(const QString &applicationDir);

// A file of the wizard library: the library folder ("/"-ended) and a name
// as the template file writes it, found without regard to case.
QString WizardLibraryFile(const QString &libraryDir, const QString &fileName);
