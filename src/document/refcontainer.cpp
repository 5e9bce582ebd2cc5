#include "document/refcontainer.h"

#include "document/maskedbitmap.h"

TRefItem::~TRefItem()
{
    delete RefObject;
}

TContainer::~TContainer()
{
    Clear();
}

void TContainer::Clear()
{
    while (!FEntries.isEmpty())
        delete FEntries.takeLast();
}

void TContainer::AddRef(const QString &name, TBaseObject *object)
{
    TRefItem *entry = FindByName(name);
    if (!entry) {
        entry = new TRefItem();
        entry->RefObject = object;
        entry->RefName = name;
        FEntries.append(entry);
    }
    if (entry->RefObject)
        entry->RefObject->Owner = entry;
    ++entry->RefCount;
}

void TContainer::Release(TBaseObject *object)
{
    if (!object)
        return;
    TRefItem *entry = FindByObject(object);
    if (!entry)
        return;
    if (entry->RefCount == 1 && !FKeepReleased) {
        FEntries.removeOne(entry);
        delete entry;
    } else {
        --entry->RefCount;
    }
}

void TContainer::SetKeepReleased(bool flag)
{
    FKeepReleased = flag;
    if (flag)
        return;
    for (qsizetype i = FEntries.size() - 1; i >= 0; --i) {
        if (FEntries[i]->RefCount <= 0) {
            TRefItem *entry = FEntries.takeAt(i);
            delete entry;
        }
    }
}

TRefItem *TContainer::FindByObject(const TBaseObject *object) const
{
    for (TRefItem *entry : FEntries)
        if (entry->RefObject == object)
            return entry;
    return nullptr;
}

TRefItem *TContainer::FindByName(const QString &name) const
{
    for (TRefItem *entry : FEntries)
        if (entry->RefName == name)
            return entry;
    return nullptr;
}

TBaseObject *TContainer::GetByName(const QString &name) const
{
    TRefItem *entry = FindByName(name);
    return entry ? entry->RefObject : nullptr;
}

TContainer &BitmapCache()
{
    static TContainer cache;
    return cache;
}

TMaskedBitmap *AcquirePicture(const QString &name, const std::function<void(TMaskedBitmap &)> &load)
{
    auto *picture = static_cast<TMaskedBitmap *>(BitmapCache().GetByName(name));
    if (!picture) {
        picture = new TMaskedBitmap();
        load(*picture);
    }
    BitmapCache().AddRef(name, picture);
    return picture;
}

void ReleasePicture(TMaskedBitmap *picture)
{
    BitmapCache().Release(picture);
}
