#pragma once
// Typed loading of nested records. A record must be of a registered class and
// of the kind its place in the card expects (an item in an item list, an
// action in an action list, ...); anything else is damaged card data and
// throws SitelarksError before the misplaced object is loaded.
#include "document/baseobject.h"
#include "base/error.h"
#include "document/textstr.h"

#include <memory>
#include <type_traits>

class TItemBase;

// Far deeper than any card made by hand: items inside add-item actions.
inline constexpr int MaxItemNesting = 64;

// Reads one record: its class name, then its fields, as LoadClass does.
template <class T> T *LoadObject(TTextStr &stream, TBaseObject *owner)
{
    // An item's events can add items with events of their own: a damaged or
    // hostile card could nest them until the stack runs out.
    constexpr bool isItem = std::is_same_v<T, TItemBase>;
    struct TNesting
    {
        TTextStr &Stream;
        ~TNesting()
        {
            if (isItem)
                --Stream.ItemNesting;
        }
    } nesting{stream};
    if (isItem && ++stream.ItemNesting > MaxItemNesting)
        throw SitelarksError(QStringLiteral("The card file is damaged: items nested deeper than %1 levels%2")
                                 .arg(MaxItemNesting)
                                 .arg(stream.Where()));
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
    const qint32 count = ReadCount(stream, QStringLiteral("Invalid list length %1 in card data"));
    for (qint32 i = 0; i < count; ++i)
        list.Add(LoadObject<T>(stream, owner));
}
