#include "motion/playtimes.h"

#include "document/actiongoto.h"
#include "document/itembase.h"
#include "document/timeactions.h"

#include <typeinfo>

bool TPlayTimes::Holds(qsizetype i, const TItemBase &item) const
{
    if (i < 0 || i >= qsizetype(FEntries.size()))
        return false;
    const TEntry &entry = FEntries[size_t(i)];
    return entry.Item == &item && entry.Events == item.FTimedEvents.List.constData()
           && entry.Count == item.FTimedEvents.Count();
}

void TPlayTimes::Take(const QList<TItemBase *> &items, bool keep, const TScene *scene)
{
    // Kept when the same items stand at the same places; each entry is
    // checked against its item's list when asked for.
    if (keep && qsizetype(FEntries.size()) == items.size()) {
        bool same = true;
        for (qsizetype i = 0; same && i < items.size(); ++i)
            same = FEntries[size_t(i)].Item == items[i];
        if (same)
            return;
    }
    Clear();
    FEntries.reserve(size_t(items.size()));
    for (const TItemBase *item : items) {
        const QList<TBaseObject *> &events = item->FTimedEvents.List;
        FEntries.push_back({item, events.constData(), events.size(), qsizetype(FTimes.size())});
        for (const TBaseObject *object : events) {
            const auto *event = static_cast<const TTimeActions *>(object);
            FTimes.push_back(event->FTime);
            if (event->FTime <= 0)
                FFiresAtStart = true;
            for (const TBaseObject *action : event->FActions.List)
                if (typeid(*action) == typeid(TActionGotoScene)
                    && static_cast<const TActionGotoScene *>(action)->FScene != scene)
                    FLeavesScene = true;
        }
    }
}

void TPlayTimes::Clear()
{
    FEntries.clear();
    FTimes.clear();
    FLeavesScene = false;
    FFiresAtStart = false;
}

const qint32 *TPlayTimes::Of(qsizetype i, const TItemBase &item) const
{
    if (!Holds(i, item))
        return nullptr;
    return FTimes.data() + FEntries[size_t(i)].First;
}
