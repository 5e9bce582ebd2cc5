#pragma once
// The selected parts of items: one entry per (item, part code). The entries
// belong to the list; the items do not.
#include "document/baseobject.h"

class TItemBase;

class TSelectionObject : public TBaseObject
{
public:
    TSelectionObject(TItemBase *item, qint32 part) : Item(item), Part(part) {}
    QString ClassName() const override { return QStringLiteral("TSelectionObject"); }

    TItemBase *Item = nullptr;
    qint32 Part = 0;
};

class TSelectionCont : public TBaseObjectCont
{
public:
    TSelectionCont() = default;
    ~TSelectionCont() { ClearItems(); }

    TSelectionObject *Entry(qsizetype i) const { return At<TSelectionObject>(i); }
    // Inserts before the first entry of the same item with a smaller code,
    // otherwise appends.
    void AddEntry(TItemBase *item, qint32 part);
    // Index of the entry, or -1.
    qsizetype FindEntry(const TItemBase *item, qint32 part) const;
    // Drops every entry of the item.
    void RemoveItemEntries(const TItemBase *item);
};
