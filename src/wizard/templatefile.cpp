#include "wizard/templatefile.h"

#include "base/error.h"
#include "base/findfile.h"
#include "base/textfile.h"

#include <QDir>
#include <QFile>

namespace {
const QLatin1String TemplateMark("Template:");
constexpr int LinesPerTemplate = 4;
} // namespace

QList<TWizardTemplate> ParseTemplateLines(const QStringList &lines)
{
    QList<TWizardTemplate> templates;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(TemplateMark))
            continue;
        if (i + LinesPerTemplate > lines.size())
            break; // the name without its description and files
        TWizardTemplate t;
        // "Template: Name": the blank after the colon is optional here.
        t.TemplateName = lines[i].mid(TemplateMark.size()).trimmed();
        t.Description = lines[i + 1].trimmed();
        t.ProjectFileName = lines[i + 2].trimmed();
        t.PictureFileName = lines[i + 3].trimmed();
        templates.append(t);
        i += LinesPerTemplate - 1;
    }
    return templates;
}

QList<TWizardTemplate> ReadTemplateFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SitelarksError(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return ParseTemplateLines(SplitTextLines(DecodeTextFile(file.readAll())));
}

QString TemplateFilePath(const QString &applicationDir)
{
    return FindFileNoCase(applicationDir, QStringLiteral("Data/Templates.txt"));
}

QString WizardLibraryFile(const QString &libraryDir, const QString &fileName)
{
    return FindFileNoCase(libraryDir, fileName);
}
