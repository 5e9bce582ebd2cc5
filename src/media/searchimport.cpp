#include "media/searchimport.h"

#include "base/medianames.h"
#include "base/settings.h"
#include "media/animimport.h"
#include "media/imageimport.h"
#include "media/magazine.h"
#include "media/soundimport.h"

#include <QFile>

QStringList ImportFromSearch(TMagazine &magazine, TLibItemsCont &items, TQuestions &questions)
{
    QStringList names;
    const bool animations = magazine.Kind() == TMagazineKind::Anim;
    const bool sounds = magazine.Kind() == TMagazineKind::Sound;
    for (int i = 0; i < items.Count(); ++i) {
        TLibItemBase *item = items.Item(i);
        // A display name may hold "/" or ":"; the file must stay in the temp folder.
        QString base = SanitizeName(item->FName);
        if (base.isEmpty())
            base = sounds ? QStringLiteral("Sound") : animations ? QStringLiteral("Anim") : QStringLiteral("Image");
        const QString temp = Settings().InstanceTempDir + base + (sounds ? QStringLiteral(".WAV") : QStringLiteral(".BMP"));
        item->SaveToFile(temp); // a missing entry writes nothing: the import reports it
        int index = -1;
        if (sounds) {
            index = ImportSound(temp, questions);
        } else if (animations) {
            const auto *anim = dynamic_cast<const TLibItemAnim *>(item);
            TFileList group;
            group.FBaseName = base;
            group.FFiles = {temp};
            index = ImportAnimation(group, false, anim ? anim->FFrames : 1, anim ? anim->FFrameWidth : 0,
                                    anim ? anim->FFrameHeight : 0, questions);
        } else {
            index = ImportImageFile(temp, questions);
        }
        QFile::remove(temp);
        if (index < 0)
            continue;
        magazine.SetLibraryOrigin(index, item->FPath);
        names.append(magazine.Item(index)->FName);
    }
    return names;
}
