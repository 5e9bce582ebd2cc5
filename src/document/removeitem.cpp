#include "document/removeitem.h"

#include "document/actionbase.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/timeactions.h"

void RemoveItem(TItemBase *item, bool withAddAction)
{
    TScene *scene = item->Scene();
    if (scene)
        scene->Items.Remove(item);
    TActionBase *addedBy = item->FAddedBy;
    const QList<TBaseObject *> referring = item->FReferringActions.List;
    item->FReferringActions.Clear();
    for (TBaseObject *object : referring) {
        auto *action = static_cast<TActionBase *>(object);
        action->TakeOutOfList();
        if (action != addedBy) {
            action->ForgetItem(item);
            delete action;
        }
    }
    if (withAddAction && addedBy) {
        delete addedBy; // frees the item with it
    } else {
        if (addedBy)
            addedBy->ForgetItem(item);
        delete item;
    }
    if (scene) {
        const QList<TBaseObject *> items = scene->Items.List;
        for (TBaseObject *object : items)
            if (scene->Items.List.contains(object))
                TidyTimedEvents(static_cast<TItemBase *>(object));
    }
}
