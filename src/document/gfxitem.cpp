#include "document/gfxitem.h"

#include "document/actionbase.h"
#include "document/itembase.h"
#include "document/loadobject.h"
#include "document/maskedbitmap.h"
#include "document/refcontainer.h"
#include "base/datafiles.h"

#include <typeinfo>

TGfxItemBase::TGfxItemBase(TBaseObject *owner) : TBaseObject(owner)
{
    FUserEvents.Owner = this;
    SetCursor(DefaultCursorName);
}

TGfxItemBase::~TGfxItemBase()
{
    FUserEvents.ClearItems();
    ReleasePicture(FCursorPicture);
    FCursorPicture = nullptr;
}

TItemBase *TGfxItemBase::Item() const
{
    // A graphic's owner is a plain item; the exact type is checked first, as
    // playback asks every graphic for its item on every frame.
    if (Owner && typeid(*Owner) == typeid(TItemBase))
        return static_cast<TItemBase *>(Owner);
    return dynamic_cast<TItemBase *>(Owner);
}

void TGfxItemBase::CollectMedia(QStringList &collector)
{
    for (TBaseObject *action : FUserEvents.List)
        static_cast<TActionBase *>(action)->CollectMedia(collector);
    collector.append(FCursorName);
}

void TGfxItemBase::ApplyMediaName()
{
    if (TItemBase *item = Item())
        item->FName.clear();
}

void TGfxItemBase::CenterHotSpot()
{
    if (TItemBase *item = Item()) {
        item->FHalfWidth = GetWidth() / 2;
        item->FHalfHeight = GetHeight() / 2;
    }
}

void TGfxItemBase::SetCursor(const QString &mediaPath)
{
    if (mediaPath == FCursorName && FCursorPicture)
        return;
    FCursorName = mediaPath;
    FCursorIndex = CursorNumber(mediaPath);
    ReleasePicture(FCursorPicture);
    const QString key = mediaPath + QStringLiteral(".bmp");
    FCursorPicture = AcquirePicture(key, [&](TMaskedBitmap &picture) { picture.LoadFromFile(key); });
}

void TGfxItemBase::Save(TTextStr &stream, const QString &label)
{
    TBaseObject::Save(stream, label);
    if (stream.Mode == smProject)
        FUserEvents.Save(stream, label);
    const QString l2 = Indented(label);
    stream.WriteLn(l2, FCursorName);
    SaveFields(stream, l2);
}

void TGfxItemBase::Load(TTextStr &stream)
{
    // User-event actions belong to the item, like those of its timed events.
    if (stream.Mode == smProject)
        LoadObjectList<TActionBase>(FUserEvents, stream, Owner);
    // The cursor chosen for the item comes back with the card; a name the
    // cursor list does not have gives the default one.
    const TCursorEntry *cursor = ListedCursor(ReadString(stream));
    SetCursor(cursor ? cursor->Name : DefaultCursorName);
    LoadFields(stream);
}
