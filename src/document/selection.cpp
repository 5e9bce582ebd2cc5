#include "document/selection.h"

void TSelectionCont::AddEntry(TItemBase *item, qint32 part)
{
    for (qsizetype i = 0; i < Count(); ++i) {
        const TSelectionObject *entry = Entry(i);
        if (entry->Item == item && entry->Part < part) {
            Insert(i, new TSelectionObject(item, part));
            return;
        }
    }
    Add(new TSelectionObject(item, part));
}

qsizetype TSelectionCont::FindEntry(const TItemBase *item, qint32 part) const
{
    for (qsizetype i = 0; i < Count(); ++i)
        if (Entry(i)->Item == item && Entry(i)->Part == part)
            return i;
    return -1;
}

void TSelectionCont::RemoveItemEntries(const TItemBase *item)
{
    for (qsizetype i = Count() - 1; i >= 0; --i) {
        if (Entry(i)->Item == item) {
            TBaseObject *entry = List.takeAt(i);
            delete entry;
        }
    }
}
