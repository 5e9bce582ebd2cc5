// The action records of the card description.
#include "publish/description.h"

#include "document/actions.h"
#include "document/card.h"
#include "base/error.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/textstr.h"
#include "publish/exportlists.h"
#include "publish/exportpaths.h"

qint32 TDescriptionWriter::ItemPosition(const TItemBase *item) const
{
    const TScene *scene = item ? item->Scene() : nullptr;
    return scene ? qint32(scene->Items.IndexOf(item)) : -1;
}

qint32 TDescriptionWriter::ScenePosition(const TScene *scene, const QString &sceneName) const
{
    // Scenes are named "Scene 1", "Scene 2", ... in card order; a scene
    // renamed otherwise is found by its place in the card.
    const QString name = scene ? scene->Name() : sceneName;
    static const QString prefix = QStringLiteral("Scene ");
    if (name.startsWith(prefix)) {
        bool ok = false;
        const qint32 number = name.mid(prefix.size()).toInt(&ok);
        if (ok)
            return number - 1;
    }
    return scene ? qint32(FCard.Scenes.IndexOf(scene)) : -1;
}

void TDescriptionWriter::WriteAction(const TActionBase *action)
{
    FStream.WriteLn(QString(), QChar(u'A'));
    const auto fourInts = [this](qint32 a, qint32 b, qint32 c, qint32 d) {
        Int(a);
        Int(b);
        Int(c);
        Int(d);
    };
    if (const auto *add = dynamic_cast<const TActionAddItem *>(action)) {
        if (!add->FItem)
            throw SitelarksError(QStringLiteral("An add-item action without its item cannot be published"));
        const bool replace = dynamic_cast<const TActionReplaceItem *>(action) != nullptr;
        fourInts(replace ? 1 : 2, 0, 0, 0);
        WriteItem(add->FItem, ItemPosition(add->FItem));
    } else if (const auto *item = dynamic_cast<const TActionShowHideItem *>(action)) {
        const qint32 position = ItemPosition(item->FItem);
        if (dynamic_cast<const TActionShowItem *>(action))
            fourInts(3, 1, position, 0);
        else if (dynamic_cast<const TActionHideItem *>(action))
            fourInts(3, 0, position, 0);
        else if (dynamic_cast<const TActionContAnim *>(action))
            fourInts(4, 1, position, 0);
        else if (dynamic_cast<const TActionStopAnim *>(action))
            fourInts(4, 0, position, 0);
        else
            throw SitelarksError(QStringLiteral("An action of class %1 cannot be published").arg(action->ClassName()));
    } else if (const auto *colour = dynamic_cast<const TActionChangeColor *>(action)) {
        fourInts(5, 0, JavaColor(colour->FColor), 0);
    } else if (const auto *play = dynamic_cast<const TActionPlaySound *>(action)) {
        Int(6);
        Int(1);
        Int(play->FLoop ? 1 : 0);
        Text(ReplaceIllegalHtmlChars(play->FSoundFile) + QStringLiteral(".au"));
        FLists.AddSound(play->FSoundFile);
    } else if (const auto *stop = dynamic_cast<const TActionStopSound *>(action)) {
        Int(6);
        Int(0);
        Int(0);
        Text(ReplaceIllegalHtmlChars(stop->FSoundFile) + QStringLiteral(".au"));
    } else if (const auto *scene = dynamic_cast<const TActionGotoScene *>(action)) {
        fourInts(7, 0, ScenePosition(scene->FScene, scene->FSceneName), 0);
    } else if (const auto *url = dynamic_cast<const TActionGotoURL *>(action)) {
        FLists.AddWebAddress(url->FURL);
        Int(8);
        Int(url->FRelative ? 1 : 0);
        Int(qint32(url->FURL.size()));
        Text(url->FURL + url->FFrame);
    } else {
        throw SitelarksError(QStringLiteral("An action of class %1 cannot be published").arg(action->ClassName()));
    }
}
