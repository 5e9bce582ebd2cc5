// sitelarks-cli templates: the wizard's templates with their sizes and
// descriptions; sitelarks-cli new: a new card, empty or from a template.
#include "cli/cardsession.h"
#include "cli/verbs.h"
#include "base/error.h"
#include "base/settings.h"
#include "base/textfile.h"
#include "document/projectarchive.h"
#include "wizard/templatefile.h"
#include "wizard/wizardprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The card size written in a project's card file ("Ver970609", width,
// height); an invalid size when the file cannot be read as a project.
QSize CardSizeOf(const QString &projectFile)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !QFileInfo(projectFile).isFile() || !ArchiveHeaderAccepted(projectFile))
        return QSize();
    QDir().mkpath(dir.filePath(QStringLiteral("Image")));
    QDir().mkpath(dir.filePath(QStringLiteral("Animation")));
    QDir().mkpath(dir.filePath(QStringLiteral("Sound")));
    UnpackArchive(projectFile, dir.path() + u'/');
    QFile card(dir.filePath(QStringLiteral("Card.Dat")));
    if (!card.open(QIODevice::ReadOnly))
        return QSize();
    const QStringList lines = SplitTextLines(DecodeTextFile(card.read(64)));
    bool okW = false, okH = false;
    const QSize size(lines.value(1).trimmed().toInt(&okW), lines.value(2).trimmed().toInt(&okH));
    return okW && okH ? size : QSize();
}

QList<TWizardTemplate> InstalledTemplates()
{
    return ReadTemplateFile(TemplateFilePath(Settings().ApplicationDir));
}

int RunTemplates(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Writes the list as JSON."));
    parser.addOption(json);
    if (!ParseVerbArguments(parser, args, 0, 0))
        return 0;
    TCardSession session;
    const QString library = WizardLibraryDir();
    QJsonArray list;
    QString text;
    for (const TWizardTemplate &t : InstalledTemplates()) {
        const QString project = WizardLibraryFile(library, t.ProjectFileName);
        const QString picture = WizardLibraryFile(library, t.PictureFileName);
        const QSize size = CardSizeOf(project);
        QJsonArray problems;
        if (!size.isValid())
            problems.append(QStringLiteral("Can not find ") + QDir::toNativeSeparators(project));
        if (!QFileInfo(picture).isFile())
            problems.append(QStringLiteral("Can not find ") + QDir::toNativeSeparators(picture));
        QJsonObject entry{{"name", t.TemplateName},
                          {"description", t.Description},
                          {"projectFile", QDir::toNativeSeparators(project)},
                          {"picture", QDir::toNativeSeparators(picture)},
                          {"problems", problems}};
        if (size.isValid()) {
            entry.insert("width", size.width());
            entry.insert("height", size.height());
        }
        list.append(entry);
        const QString shownSize = size.isValid() ? QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())
                                                 : QStringLiteral("missing");
        text += QStringLiteral("%1  %2  %3\n").arg(t.TemplateName, -18).arg(shownSize, -10).arg(t.Description);
        for (const auto &problem : problems)
            text += QStringLiteral("    ") + problem.toString() + u'\n';
    }
    if (parser.isSet(json))
        std::fputs(QJsonDocument(list).toJson(QJsonDocument::Indented).constData(), stdout);
    else
        std::fputs(qPrintable(text), stdout);
    return 0;
}

int RunNew(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The project file to write (.orv)."));
    const QCommandLineOption templateOption(QStringLiteral("template"),
                                            QStringLiteral("Start from the template NAME (see the templates verb)."),
                                            QStringLiteral("NAME"));
    parser.addOption(templateOption);
    if (!ParseVerbArguments(parser, args, 1, 1))
        return 0;
    const QString out = QFileInfo(parser.positionalArguments().at(0)).absoluteFilePath();
    if (QFileInfo::exists(out))
        throw SitelarksError(QStringLiteral("%1 exists already; a new card is never written over a file")
                                 .arg(QDir::toNativeSeparators(out)));
    TCardSession session;
    TCardDocument &document = session.Document();
    if (parser.isSet(templateOption)) {
        const QString name = parser.value(templateOption);
        QString project;
        for (const TWizardTemplate &t : InstalledTemplates())
            if (t.TemplateName.compare(name, Qt::CaseInsensitive) == 0)
                project = WizardLibraryFile(WizardLibraryDir(), t.ProjectFileName);
        if (project.isEmpty())
            throw SitelarksError(QStringLiteral("There is no template \"%1\" (sitelarks-cli templates lists them)").arg(name));
        if (!QFileInfo(project).isFile())
            throw SitelarksError(QStringLiteral("Can not find ") + QDir::toNativeSeparators(project));
        if (!document.OpenTemplate(project))
            return 1; // reported
    }
    return document.SaveAs(out) ? 0 : 1;
}

} // namespace

SITELARKS_CLI_VERB(templates, "templates [--json]", "Lists the wizard's templates with their sizes and descriptions.",
                   RunTemplates)
SITELARKS_CLI_VERB(new, "new OUT.orv [--template NAME]", "Writes a new card, empty or from a template.", RunNew)
