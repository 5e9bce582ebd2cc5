#pragma once
// A timed event: a time on an item's timeline with the actions run there.
#include "document/baseobject.h"

class TItemBase;

class TTimeActions : public TBaseObject
{
public:
    explicit TTimeActions(TBaseObject *owner = nullptr); // owner: its item
    ~TTimeActions() override;
    QString ClassName() const override { return QStringLiteral("TTimeActions"); }

    void Save(TTextStr &stream, const QString &label) override;
    void Load(TTextStr &stream) override;

    TItemBase *Item() const;

    qint32 FMarkerX = 0, FMarkerY = 0, FMarkerSample = 0, FMarkerDist = 0;
    qint32 FTime = 0;        // 16.16 frames on the item's timeline
    TBaseObjectCont FActions; // owned; Owner = this event
};

// Sorts events by time, keeping the order of events of one time. True when
// they were not in order.
bool SortEventsByTime(QList<TBaseObject *> &events);
// Sorts the item's events by time, frees those without actions (except
// current), merges events of equal time into the first of them and points
// current at the event with its former time. True when anything changed.
bool TidyTimedEvents(TItemBase *item, TTimeActions *&current);
// The same with the open card's current event.
bool TidyTimedEvents(TItemBase *item);
// True when another event of the item has the event's time.
bool HasSameTime(const TItemBase *item, const TTimeActions *event);
