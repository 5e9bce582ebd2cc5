#include "publish/exportpaths.h"

#include "base/medianames.h"

#include <QDir>

QString ReplaceIllegalHtmlChars(const QString &name)
{
    return SanitizeName(name);
}

namespace {

// Position just after the last folder separator (0 when there is none).
qsizetype FileNameStart(const QString &path)
{
    return path.lastIndexOf(u'/') + 1;
}

// The path without the extension of its file name part.
QString WithoutExtension(const QString &path)
{
    const qsizetype start = FileNameStart(path);
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= start ? path.left(dot) : path;
}

} // namespace

TExportPaths CalcFileForExport(const QString &path)
{
    const QString stem = WithoutExtension(QString(path).replace(u'\\', u'/'));
    TExportPaths paths;
    paths.Folder = stem + u'/';
    paths.BaseName = WithoutExtension(stem.mid(FileNameStart(stem)));
    paths.BasePath = paths.Folder + paths.BaseName;
    return paths;
}

QString TExportChoice::ConfirmationText() const
{
    return QStringLiteral("=;/#?: %() are illegal characters for HTML files.") + u'\n'
           + QStringLiteral("The file name will be changed to ") + CleanName + u'.';
}

TExportChoice ChooseExportPath(const QString &chosenPath)
{
    const QString path = QString(chosenPath).replace(u'\\', u'/');
    const qsizetype start = FileNameStart(path);
    TExportChoice choice;
    choice.Folder = path.left(start);
    if (choice.Folder.isEmpty())
        choice.Folder = QDir::currentPath() + u'/';
    choice.Name = WithoutExtension(path.mid(start));
    choice.CleanName = ReplaceIllegalHtmlChars(choice.Name);
    choice.Path = choice.Folder + choice.CleanName + QStringLiteral(".orv");
    return choice;
}
