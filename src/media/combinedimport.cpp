#include "media/combinedimport.h"

#include <QFileInfo>

TCombinedFiles SortCombinedImport(const QStringList &files)
{
    TCombinedFiles sorted;
    for (const QString &file : files) {
        const QFileInfo info(file);
        const QString name = info.fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot >= 0 ? name.mid(dot) : QString();
        const QString base = dot >= 0 ? name.left(dot) : name;
        if (extension == QLatin1String(".wav"))
            sorted.Sounds.append(file);
        else if (!base.isEmpty() && base.back().isDigit())
            sorted.Animations.append(file);
        else
            sorted.Images.append(file);
    }
    return sorted;
}

namespace {

QString Part(int count, const char *one, const char *many)
{
    return count == 1 ? QLatin1String(one) : QString::number(count) + QLatin1Char(' ') + QLatin1String(many);
}

} // namespace

QString ItemsAddedText(int images, int animations, int sounds)
{
    QStringList parts;
    if (images > 0)
        parts << Part(images, "One image", "images");
    if (animations > 0)
        parts << Part(animations, "One animation", "animations");
    if (sounds > 0)
        parts << Part(sounds, "One sound", "sounds");
    if (parts.isEmpty())
        return QStringLiteral("No items added.");
    return QStringLiteral("Items added: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}
