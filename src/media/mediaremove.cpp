#include "media/mediaremove.h"

namespace {

const TImageDB *Twin(const TMagazine &magazine, const TBaseMediaDB *record)
{
    const auto *image = dynamic_cast<const TImageDB *>(record);
    if (!image || image->FFlipName.isEmpty())
        return nullptr;
    return dynamic_cast<const TImageDB *>(magazine.FindRecord(image->FFlipName));
}

} // namespace

bool CanDeleteMedium(const TMagazine &magazine, const QString &name)
{
    return CannotDeleteText(magazine, name).isEmpty();
}

QString CannotDeleteText(const TMagazine &magazine, const QString &name)
{
    const TBaseMediaDB *record = magazine.FindRecord(name);
    if (!record || record->FRemoved)
        return QStringLiteral("Nothing to delete.");
    if (record->FTimesUsed > 0)
        return QLatin1Char('"') + record->FName + QStringLiteral("\" is in use and cannot be deleted.");
    if (const TImageDB *twin = Twin(magazine, record); twin && twin->FTimesUsed > 0)
        return QLatin1Char('"') + record->FName + QStringLiteral("\" cannot be deleted: its flipped image \"")
               + twin->FName + QStringLiteral("\" is in use.");
    return QString();
}

QString RemoveTwinQuestionText(const QString &name)
{
    return QStringLiteral("Removing image \"") + name
           + QStringLiteral("\" will automatically remove its flipped image. ") + QLatin1Char('\n')
           + QStringLiteral("Do you want to remove both images?");
}

bool DeleteMedium(TMagazine &magazine, const QString &name, TQuestions &questions, bool &twinConfirmed)
{
    if (!CanDeleteMedium(magazine, name))
        return false;
    TBaseMediaDB *record = magazine.FindRecord(name);
    TBaseMediaDB *twin = const_cast<TImageDB *>(Twin(magazine, record));
    if (twin && !twin->FRemoved) {
        if (!twinConfirmed && !questions.Confirm(RemoveTwinQuestionText(record->FName)))
            return false;
        twinConfirmed = true;
    }
    record->FRemoved = true;
    magazine.RemoveListedName(record->FName);
    if (twin) {
        twin->FRemoved = true;
        magazine.RemoveListedName(twin->FName);
    }
    return true;
}
