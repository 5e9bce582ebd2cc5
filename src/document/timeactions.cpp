#include "document/timeactions.h"

#include "document/actionbase.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/loadobject.h"

#include <algorithm>

TTimeActions::TTimeActions(TBaseObject *owner) : TBaseObject(owner)
{
    FActions.Owner = this;
}

TTimeActions::~TTimeActions()
{
    if (const TItemBase *item = Item())
        if (TCard *card = item->Card(); card && card->CurrentEvent == this)
            card->CurrentEvent = nullptr;
    FActions.ClearItems();
}

TItemBase *TTimeActions::Item() const
{
    return dynamic_cast<TItemBase *>(Owner);
}

void TTimeActions::Save(TTextStr &stream, const QString &label)
{
    TBaseObject::Save(stream, label);
    const QString l2 = Indented(label);
    stream.WriteLn(l2, FTime);
    FActions.Save(stream, l2);
}

void TTimeActions::Load(TTextStr &stream)
{
    FTime = stream.ReadLong();
    // The actions belong to the item, the event's owner.
    LoadObjectList<TActionBase>(FActions, stream, Owner);
}

bool SortEventsByTime(QList<TBaseObject *> &events)
{
    const auto earlier = [](const TBaseObject *a, const TBaseObject *b) {
        return static_cast<const TTimeActions *>(a)->FTime < static_cast<const TTimeActions *>(b)->FTime;
    };
    if (std::is_sorted(events.begin(), events.end(), earlier))
        return false;
    // Stable: events of one time keep their order, and so do their actions
    // when TidyTimedEvents joins them.
    std::stable_sort(events.begin(), events.end(), earlier);
    return true;
}

bool TidyTimedEvents(TItemBase *item, TTimeActions *&current)
{
    QList<TBaseObject *> &list = item->FTimedEvents.List;
    bool changed = SortEventsByTime(list);

    // Only an event of this item can be its current one.
    const bool ownCurrent = current && list.contains(current);
    const qint32 currentTime = ownCurrent ? current->FTime : 0;

    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        auto *event = static_cast<TTimeActions *>(list[i]);
        if (event->FActions.IsEmpty() && event != current) {
            list.removeAt(i);
            delete event;
            changed = true;
        }
    }

    for (qsizetype i = 1; i < list.size();) {
        auto *earlier = static_cast<TTimeActions *>(list[i - 1]);
        auto *event = static_cast<TTimeActions *>(list[i]);
        if (event->FTime != earlier->FTime) {
            ++i;
            continue;
        }
        for (TBaseObject *object : event->FActions.List) {
            earlier->FActions.Add(object);
            static_cast<TActionBase *>(object)->FActionList = &earlier->FActions;
        }
        event->FActions.Clear();
        list.removeAt(i);
        if (event == current)
            current = nullptr; // pointed again below
        delete event;
        changed = true;
    }

    if (ownCurrent) {
        current = nullptr;
        for (TBaseObject *object : list) {
            auto *event = static_cast<TTimeActions *>(object);
            if (event->FTime == currentTime) {
                current = event;
                break;
            }
        }
    }
    return changed;
}

bool TidyTimedEvents(TItemBase *item)
{
    TCard *card = item ? item->Card() : nullptr;
    TTimeActions *none = nullptr;
    return TidyTimedEvents(item, card ? card->CurrentEvent : none);
}

bool HasSameTime(const TItemBase *item, const TTimeActions *event)
{
    for (const TBaseObject *object : item->FTimedEvents.List)
        if (object != event && static_cast<const TTimeActions *>(object)->FTime == event->FTime)
            return true;
    return false;
}
