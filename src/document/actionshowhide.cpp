#include "document/actionshowhide.h"

#include "document/itembase.h"
#include "base/messages.h"
#include "document/scene.h"
#include "document/textstr.h"

TActionShowHideItem::~TActionShowHideItem()
{
    SetItem(nullptr);
}

void TActionShowHideItem::SetItem(TItemBase *item)
{
    if (FItem == item)
        return;
    if (FItem)
        FItem->FReferringActions.Remove(this);
    FItem = item;
    if (FItem)
        FItem->FReferringActions.Add(this);
}

void TActionShowHideItem::ForgetItem(TItemBase *item)
{
    if (FItem == item)
        FItem = nullptr;
}

QString TActionShowHideItem::ItemName() const
{
    return FItem ? FItem->DisplayName() : QString();
}

void TActionShowHideItem::Save(TTextStr &stream, const QString &label)
{
    TActionBase::Save(stream, label);
    const TScene *scene = OwnerScene();
    const qint32 index = FItem && scene ? static_cast<qint32>(scene->Items.IndexOf(FItem)) : -1;
    stream.WriteLn(Indented(label), index);
}

void TActionShowHideItem::Load(TTextStr &stream)
{
    TActionBase::Load(stream);
    FItemIndex = stream.ReadLong();
}

bool TActionShowHideItem::Bind(TBaseObjectCont *list, bool userFlag)
{
    TActionBase::Bind(list, userFlag);
    if (FItem || FItemIndex == -1)
        return true;
    const TScene *scene = OwnerScene();
    if (!scene || FItemIndex < 0 || FItemIndex >= scene->Items.Count()) {
        ReportMessage(QStringLiteral("Warning"),
                      QStringLiteral("An action of %1 names item %2, which the scene does not have; "
                                     "the action has been removed.")
                          .arg(scene ? scene->Name() : QStringLiteral("a scene"))
                          .arg(FItemIndex));
        return false;
    }
    SetItem(scene->ItemAt(FItemIndex));
    return true;
}

QString TActionShowItem::UserDesc() const
{
    return FItem ? QStringLiteral("Show: ") + FItem->DisplayName() : QStringLiteral("Show Background");
}

QString TActionHideItem::UserDesc() const
{
    return FItem ? QStringLiteral("Hide: ") + FItem->DisplayName() : QStringLiteral("Hide Background");
}
