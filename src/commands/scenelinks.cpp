#include "commands/scenelinks.h"

#include "document/actionbase.h"
#include "document/card.h"
#include "document/scene.h"

#include <QSet>

bool SceneReachable(const TCard &card, const TScene *scene)
{
    if (!scene || card.SceneCount() == 0)
        return false;
    QSet<const TScene *> reached{card.SceneAt(0)};
    // Grows until no scene is added: a scene is reached when an action of a
    // reached scene aims at it.
    for (bool grew = true; grew && !reached.contains(scene);) {
        grew = false;
        for (qsizetype i = 0; i < card.SceneCount(); ++i) {
            const TScene *target = card.SceneAt(i);
            if (reached.contains(target))
                continue;
            for (const TBaseObject *object : target->TargetingActions.List) {
                const TScene *from = static_cast<const TActionBase *>(object)->OwnerScene();
                if (from && reached.contains(from)) {
                    reached.insert(target);
                    grew = true;
                    break;
                }
            }
        }
    }
    return reached.contains(scene);
}

QString SceneCaption(const TCard &card, const TScene *scene)
{
    if (!scene)
        return QString();
    return SceneReachable(card, scene) ? scene->Name() : scene->Name() + QStringLiteral(" (unlinked)");
}
