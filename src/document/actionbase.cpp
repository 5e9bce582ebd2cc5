#include "document/actionbase.h"

#include "document/itembase.h"
#include "document/scene.h"
#include "document/textstr.h"

#include <QImage>

TActionBase::~TActionBase()
{
    TakeOutOfList();
}

void TActionBase::Save(TTextStr &stream, const QString &label)
{
    TBaseObject::Save(stream, label);
    stream.WriteLn(Indented(label), static_cast<qint32>(0));
}

void TActionBase::Load(TTextStr &stream)
{
    stream.ReadLong(); // always 0
}

void TActionBase::DrawPreview(QImage &image)
{
    image.fill(Qt::white);
}

bool TActionBase::Bind(TBaseObjectCont *list, bool userFlag)
{
    FActionList = list;
    FUserFlag = userFlag;
    return true;
}

TItemBase *TActionBase::OwnerItem() const
{
    return dynamic_cast<TItemBase *>(Owner);
}

TScene *TActionBase::OwnerScene() const
{
    const TItemBase *item = OwnerItem();
    return item ? item->Scene() : nullptr;
}

void TActionBase::TakeOutOfList()
{
    if (FActionList)
        FActionList->Remove(this);
    FActionList = nullptr;
}

void BindActionList(TBaseObjectCont &list, bool userFlag)
{
    const QList<TBaseObject *> actions = list.List;
    for (TBaseObject *object : actions) {
        auto *action = static_cast<TActionBase *>(object);
        if (!action->Bind(&list, userFlag))
            delete action; // leaves the list on its way out
    }
}
