#pragma once
// Typed loading of nested records. A record must be of a registered class and
// of the kind its place in the card expects (an item in an item list, an
// action in an action list, ...); anything else is damaged card data and
// throws SitelarksError before the misplaced object is loaded.
#include "document/baseobject.h"
#include "base/error.h"
#include "document/textstr.h"

#include <memory>

// Reads one record: its class name, then its fields, as LoadClass does.
template <class T> T *LoadObject(TTextStr &stream, TBaseObject *owner)
{
    const QString name = ReadString(stream);
    const TClassRegistry::TEntry *entry = ClassRegistry().FindClass(name);
    if (!entry)
        throw SitelarksError(QStringLiteral("Unknown object class \"%1\" in card data").arg(name));
    std::unique_ptr<TBaseObject> object(entry->Create(owner));
    T *typed = dynamic_cast<T *>(object.get());
    if (!typed)
        throw SitelarksError(QStringLiteral("Unexpected object class \"%1\" in card data").arg(name));
    typed->Load(stream);
    object.release();
    return typed;
}

// Reads a count and that many records, appending each to list as it is read.
// On failure the elements read so far stay in the list for its owner to free.
template <class T> void LoadObjectList(TBaseObjectCont &list, TTextStr &stream, TBaseObject *owner)
{
    const qint32 count = stream.ReadLong();
    if (count < 0)
        throw SitelarksError(QStringLiteral("Invalid list length %1 in card data").arg(count));
    for (qint32 i = 0; i < count; ++i)
        list.Add(LoadObject<T>(stream, owner));
}
