#pragma once
// The times of the timed events of a scene's items in one array, taken when
// playback starts a scene: a tick reads them there, in item order, instead of
// from the event objects, which lie apart in memory (in a large scene, most
// of a tick's time went into waiting for them). Taken with them: whether an
// event can send playback to another scene.
//
//     TPlayTimes times;
//     times.Take(items, false, scene);          // the scene starts playing
//     FireTimedEvents(*items[i], frame, true, times.Of(i, *items[i]));
//
// Nothing edits events while a card plays (the editing commands are blocked),
// so the times stay right for the whole playback; as a guard, an item whose
// list of events is not the one taken (other storage or another count) gets
// no times and its events are read one by one.
#include <QList>
#include <QtGlobal>

#include <vector>

class TItemBase;
class TScene;

class TPlayTimes
{
public:
    // Takes the times of the items' events. keep: when the same items stand
    // at the same places, the times taken before stay (a scene that starts
    // over while it plays).
    void Take(const QList<TItemBase *> &items, bool keep, const TScene *scene);
    void Clear();
    // Whether a timed event of the items taken goes to a scene other than
    // the one they were taken for.
    bool LeavesScene() const { return FLeavesScene; }
    // Whether an event of the items taken is placed at time 0 (or before,
    // in a damaged card): only those can fire on a scene's first frame.
    bool FiresAtStart() const { return FFiresAtStart; }
    // The times of the events of item, the one at place i of the items taken,
    // in list order; nullptr when they have to be read from the events.
    const qint32 *Of(qsizetype i, const TItemBase &item) const;

private:
    struct TEntry
    {
        const TItemBase *Item = nullptr; // compared only, never followed
        const void *Events = nullptr;    // the storage of its list of events
        qsizetype Count = 0;
        qsizetype First = 0;             // in FTimes
    };
    bool Holds(qsizetype i, const TItemBase &item) const;

    std::vector<TEntry> FEntries;
    std::vector<qint32> FTimes;
    bool FLeavesScene = false;
    bool FFiresAtStart = false;
};
