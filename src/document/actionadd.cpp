#include "document/actionadd.h"

#include "base/error.h"
#include "document/itembase.h"
#include "document/loadobject.h"
#include "document/removeitem.h"
#include "document/scene.h"

TActionAddItem::~TActionAddItem()
{
    if (TItemBase *item = FItem) {
        FItem = nullptr;
        RemoveItem(item, false);
    }
}

void TActionAddItem::SetItem(TItemBase *item)
{
    FItem = item;
    if (item) {
        item->FReferringActions.Add(this);
        item->FAddedBy = this;
    }
}

void TActionAddItem::ForgetItem(TItemBase *item)
{
    if (FItem == item)
        FItem = nullptr;
}

void TActionAddItem::Save(TTextStr &stream, const QString &label)
{
    // The item record is part of the action's record; without it the rest of
    // the card could not be read back.
    if (!FItem)
        throw SitelarksError(QStringLiteral("An add-item action without its item cannot be saved"));
    TActionBase::Save(stream, label);
    FItem->Save(stream, Indented(label));
}

void TActionAddItem::Load(TTextStr &stream)
{
    TActionBase::Load(stream);
    TScene *scene = OwnerScene();
    if (!scene)
        throw SitelarksError(QStringLiteral("An add-item action outside a scene in card data"));
    TItemBase *item = LoadObject<TItemBase>(stream, scene);
    SetItem(item);
    scene->Items.Add(item);
}

QString TActionAddItem::UserDesc() const
{
    if (!FItem)
        return QStringLiteral("Add: ");
    return QStringLiteral("Add: ") + FItem->ClassDesc() + QStringLiteral(" : ") + FItem->DisplayName();
}

bool TActionAddItem::Bind(TBaseObjectCont *list, bool userFlag)
{
    TActionBase::Bind(list, userFlag);
    if (FItem)
        FItem->FAddedByUserEvent = userFlag;
    return true;
}

QString TActionReplaceItem::UserDesc() const
{
    return QStringLiteral("Replace with: ") + (FItem ? FItem->DisplayName() : QString());
}
