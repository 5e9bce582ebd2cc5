#include "motion/playback.h"

#include "document/card.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/stage.h"
#include "media/soundplayer.h"
#include "motion/firing.h"
#include "motion/motionpath.h"
#include "motion/playhit.h"
#include "motion/playstate.h"
#include "motion/resetmotion.h"
#include "base/settings.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// The items of a large scene lie far apart in memory, in lines that no cache
// keeps from one frame to the next. The fields of an item some places ahead
// are asked for first; nearer, once they are there, what they point to (the
// list of events, the graphic, the curve where the item stands), so that all
// of it arrives while the items before it play.
constexpr qsizetype FieldsAhead = 16, PointeesAhead = 8;

inline void Prefetch(const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#endif
}

void PrefetchFields(const TItemBase *item)
{
    const char *fields = reinterpret_cast<const char *>(item);
    for (std::size_t offset = 0; offset < sizeof(TItemBase); offset += 64)
        Prefetch(fields + offset);
}

// A tick takes the times of the events from its table and reads the list of
// events only when one fires.
void PrefetchPointees(const TItemBase *item, bool events)
{
    if (events && !item->FTimedEvents.IsEmpty())
        Prefetch(item->FTimedEvents.List.constData());
    Prefetch(item->FCurrentGfx);
    const qsizetype sample = item->FCurveIndex;
    if (sample >= 0 && sample < item->FCurveLengths.size() && sample < item->FCurve.size()) {
        Prefetch(item->FCurveLengths.constData() + sample);
        Prefetch(item->FCurve.constData() + sample);
    }
}

// A seek reads the events of every item; a tick only of those that fire.
enum TAhead { WholeItems, TickFields };

// While it lives, actions note items into list (flag on); empty before and after.
class TNoting
{
public:
    TNoting(bool &flag, QList<TItemBase *> &list) : FFlag(flag), FList(list)
    {
        FList.clear();
        FFlag = true;
    }
    ~TNoting()
    {
        FList.clear();
        FFlag = false;
    }
    TNoting(const TNoting &) = delete;
    TNoting &operator=(const TNoting &) = delete;

private:
    bool &FFlag;
    QList<TItemBase *> &FList;
};

// Called with the position of the item about to play.
void PrefetchAhead(const QList<TItemBase *> &items, qsizetype i, TAhead what = WholeItems)
{
    const qsizetype n = items.size();
    if (i + FieldsAhead < n)
        PrefetchFields(items[i + FieldsAhead]);
    if (i + PointeesAhead < n)
        PrefetchPointees(items[i + PointeesAhead], what == WholeItems);
}

} // namespace

TPlaybackEngine::TPlaybackEngine(TCard &card)
    : PlayFromFrame(Settings().PlayFromFrame), StopResetFrame(Settings().StopResetFrame), FCard(card)
{
}

TPlaybackEngine::~TPlaybackEngine()
{
    // A playback that nobody stops must not leave a sound running.
    if (Playing()) {
        SoundPlayer().Stop();
        PlayState().Clear();
    }
}

TScene *TPlaybackEngine::Scene() const
{
    return FCard.CurrentScene;
}

TScene *TPlaybackEngine::PendingScene() const
{
    return PlayState().FPendingScene;
}

const TItemBase *TPlaybackEngine::Selected() const
{
    return FCard.SelectedItem;
}

QList<TItemBase *> TPlaybackEngine::Items() const
{
    QList<TItemBase *> items;
    if (const TScene *scene = Scene()) {
        items.reserve(scene->Items.Count());
        for (TBaseObject *object : scene->Items.List)
            items.append(static_cast<TItemBase *>(object));
    }
    return items;
}

void TPlaybackEngine::ResetStage()
{
    if (TScene *scene = Scene())
        scene->Stage->ResetPlayback();
}

void TPlaybackEngine::Compose()
{
    if (OnCompose)
        OnCompose();
}

void TPlaybackEngine::NotifyPlay(bool playing)
{
    if (OnPlayChanged)
        OnPlayChanged(playing);
}

QStringList TPlaybackEngine::TakeEvents()
{
    return PlayState().TakeEvents();
}

void TPlaybackEngine::Seek()
{
    if (Playing())
        return;
    ResetStage();
    const QList<TItemBase *> items = Items();
    const TItemBase *selected = Selected();
    const qint32 frame = FCard.CurrentFrame;
    // Events may activate further items; those join the next round, in the
    // order of the item list. Only add and replace actions activate an item,
    // and they note it, so a round looks only at what its events brought in.
    const TNoting noting(PlayState().FNoteBroughtIn, PlayState().FBroughtIn);
    // The first round is every item active after the reset. The reset and
    // the placing of an item read and write that item alone, so each item is
    // placed as soon as it is reset, in one walk over the items.
    QList<bool> processed(items.size(), false);
    QList<qsizetype> next;
    for (qsizetype i = 0; i < items.size(); ++i) {
        PrefetchAhead(items, i);
        ResetMotion(*items[i], false, selected);
        if (items[i]->FActive) {
            PositionAt(*items[i], frame);
            next.append(i);
        }
    }
    bool placed = true;
    QList<TItemBase *> round;
    while (!next.isEmpty()) {
        round.clear();
        for (qsizetype i : next) {
            processed[i] = true;
            round.append(items[i]);
        }
        for (qsizetype k = 0; !placed && k < round.size(); ++k) {
            PrefetchAhead(round, k);
            PositionAt(*round[k], frame);
        }
        placed = false;
        for (qsizetype k = 0; k < round.size(); ++k) {
            PrefetchAhead(round, k);
            FireTimedEvents(*round[k], frame, false);
        }
        next.clear();
        for (TItemBase *item : std::exchange(PlayState().FBroughtIn, {})) {
            const qsizetype i = Scene()->Items.IndexOf(item);
            if (i >= 0 && i < items.size() && items[i] == item && !processed[i] && item->FActive)
                next.append(i);
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        PrefetchAhead(items, i);
        PositionAt(*items[i], frame);
    }
    Compose();
}

void TPlaybackEngine::SeekTo(qint32 frame)
{
    FCard.SetCurTimeLine(frame);
    Seek();
}

void TPlaybackEngine::BannerPlay()
{
    if (Playing() || FCard.SceneCount() == 0)
        return;
    FPlayingCard = true;
    FPlayStartScene = Scene();
    FPlayStartItem = FCard.SelectedItem;
    FCard.SetCurTimeLine(0);
    FCard.SetScene(FCard.SceneAt(0));
    StartPlay();
}

void TPlaybackEngine::ScenePlay()
{
    if (Playing() || !Scene())
        return;
    FPlayingCard = false;
    FPlayStartScene = Scene();
    FPlayStartItem = FCard.SelectedItem;
    StartPlay();
}

void TPlaybackEngine::StartPlay()
{
    if (!Scene())
        return;
    FEditMode = emPlaying;
    PlayState().Clear();
    FHoverCursor = nullptr;
    FHoverItem = nullptr;
    NotifyPlay(true);

    FPlayFrame = PlayFromFrame ? FCard.CurrentFrame : 0;
    // From frame 0 the events of frame 0 really run; from the current frame
    // the past is replayed silently.
    const bool fromStart = !PlayFromFrame;
    ResetStage();
    const QList<TItemBase *> items = Items();
    const TItemBase *selected = Selected();
    FPlayTimes.Take(items, false, Scene());
    // Played from frame 0, the items start at their first frame, where only
    // events at time 0 fire; without any, firing changes nothing but each
    // item's own record of where it stands, and is done in the same walk.
    const bool oneWalk = fromStart && FPlayFrame == 0 && !FPlayTimes.FiresAtStart();
    for (qsizetype i = 0; i < items.size(); ++i) {
        PrefetchAhead(items, i);
        ResetMotion(*items[i], fromStart, selected);
        PositionAt(*items[i], FPlayFrame);
        if (oneWalk)
            FireTimedEvents(*items[i], FPlayFrame, fromStart, FPlayTimes.Of(i, *items[i]));
    }
    for (qsizetype i = 0; !oneWalk && i < items.size(); ++i) {
        PrefetchAhead(items, i);
        FireTimedEvents(*items[i], FPlayFrame, fromStart, FPlayTimes.Of(i, *items[i]));
    }
    if (!PlayFromFrame)
        Compose();
    if (PendingScene())
        SwitchPendingScene();
}

void TPlaybackEngine::PlayTick()
{
    if (!Playing())
        return;
    ++FPlayFrame;
    const QList<TItemBase *> items = Items();
    // A tick fires the events of every item, then places every active item
    // at the frame (none when an event asked for a scene). Here each item is
    // placed as soon as its own events have fired, in one walk over the
    // items, so that a large scene is brought into the cache once a tick, not
    // twice; the result is the same: firing reads nothing that placing
    // writes, and placing an item reads only that item. What the actions of
    // an item do to items already placed is followed up: those are placed
    // again, from where the tick found them. An event that starts this scene
    // over resets every item it placed; one that can leave for another scene
    // would leave them placed, so such a scene is played in two walks.
    if (FPlayTimes.LeavesScene()) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            PrefetchAhead(items, i, TickFields);
            FireTimedEvents(*items[i], FPlayFrame, true, FPlayTimes.Of(i, *items[i]));
        }
        if (PendingScene()) {
            SwitchPendingScene();
        } else {
            for (qsizetype i = 0; i < items.size(); ++i) {
                PrefetchAhead(items, i, TickFields);
                if (items[i]->FActive)
                    PositionAt(*items[i], FPlayFrame);
            }
            Compose();
        }
        UpdateHover();
        return;
    }
    FPlaced.assign(size_t(items.size()), NotPlaced);
    const TNoting noting(PlayState().FNoteMoved, PlayState().FMoved);
    for (qsizetype i = 0; i < items.size(); ++i) {
        PrefetchAhead(items, i, TickFields);
        TItemBase &item = *items[i];
        FireTimedEvents(item, FPlayFrame, true, FPlayTimes.Of(i, item));
        if (PendingScene())
            continue;
        if (!PlayState().FMoved.isEmpty())
            PlaceMovedAgain(items, i);
        if (item.FActive)
            Place(i, item);
    }
    if (PendingScene())
        SwitchPendingScene();
    else
        Compose();
    UpdateHover();
}

void TPlaybackEngine::Place(qsizetype i, TItemBase &item)
{
    if (FPlaced[size_t(i)] == NotPlaced)
        FPlaced[size_t(i)] = item.FFinished ? PlacedFinished : PlacedRunning;
    PositionAt(item, FPlayFrame);
}

void TPlaybackEngine::PlaceMovedAgain(const QList<TItemBase *> &items, qsizetype current)
{
    for (TItemBase *item : std::exchange(PlayState().FMoved, {})) {
        // Items from the current one on are placed in their turn.
        const qsizetype i = Scene()->Items.IndexOf(item);
        if (i < 0 || i >= current || items[i] != item || !item->FActive)
            continue;
        // Placing it may have ended its path on this frame; placed again, it
        // starts from the state the tick found it in.
        if (FPlaced[size_t(i)] == PlacedRunning)
            item->FFinished = false;
        Place(i, *item);
    }
}

void TPlaybackEngine::PlayClick(int x, int y)
{
    if (!Playing() || !Scene())
        return;
    if (TItemBase *item = TopShownItemAt(*Scene(), x, y))
        FireUserEvents(*item, FPlayFrame);
    if (PendingScene())
        SwitchPendingScene();
}

void TPlaybackEngine::SwitchPendingScene()
{
    TScene *scene = PendingScene();
    PlayState().FPendingScene = nullptr;
    if (!scene || !FCard.Scenes.List.contains(scene))
        return;
    FCard.SetScene(scene); // frame 0
    PlayState().Report(QStringLiteral("scene ") + scene->Name());
    FPlayFrame = 0;
    FHoverItem = nullptr;
    FHoverCursor = nullptr;
    ResetStage();
    const QList<TItemBase *> items = Items();
    // The frame-0 events of the new scene run now, after every item is
    // reset (in the walk that resets them when there are none, as on a
    // start from frame 0); the next tick plays frame 1.
    FPlayTimes.Take(items, true, Scene());
    const bool oneWalk = !FPlayTimes.FiresAtStart();
    for (qsizetype i = 0; i < items.size(); ++i) {
        PrefetchAhead(items, i);
        ResetMotion(*items[i], true, nullptr);
        PositionAt(*items[i], 0);
        if (oneWalk)
            FireTimedEvents(*items[i], 0, true, FPlayTimes.Of(i, *items[i]));
    }
    for (qsizetype i = 0; !oneWalk && i < items.size(); ++i) {
        PrefetchAhead(items, i);
        FireTimedEvents(*items[i], 0, true, FPlayTimes.Of(i, *items[i]));
    }
    Compose();
}

void TPlaybackEngine::StopPlay()
{
    if (!Playing())
        return;
    SoundPlayer().Stop();
    PlayState().Clear();
    FPlayTimes.Clear();
    // The stage keeps showing what was visible at the stop frame until the
    // current frame changes.
    for (TItemBase *item : Items()) {
        item->FFrameState = item->FShown ? 1 : 0;
        if (item->FCurrentGfx)
            item->FCurrentGfx->Rewind();
        item->FStartFrame = item->FSavedStartFrame;
    }
    FEditMode = emEditing;
    FHoverCursor = nullptr;
    FHoverItem = nullptr;
    NotifyPlay(false);

    // The frame is stored directly, so that the flags just set survive.
    const bool sceneExists = FPlayStartScene && FCard.Scenes.List.contains(FPlayStartScene);
    if (StopResetFrame) {
        if (sceneExists && FPlayStartScene != Scene())
            FCard.SetScene(FPlayStartScene);
        FCard.CurrentFrame = 0;
    } else {
        FCard.CurrentFrame = FPlayFrame;
    }
    if (FCard.OnChange)
        FCard.OnChange(TCardChange::Frame);
    if (Scene() != FPlayStartScene)
        FCard.ClearSelection();
    FPlayStartScene = nullptr;
    FPlayStartItem = nullptr;
    Seek();
}

void TPlaybackEngine::SpaceKey()
{
    if (FEditMode == emPathDrawing)
        return;
    if (Playing())
        StopPlay(); // the scene's and the card's stop buttons both end here
    else
        BannerPlay();
}

void TPlaybackEngine::SetPointer(bool overStage, QPoint point)
{
    FPointerOver = overStage;
    FPointer = point;
    if (Playing())
        UpdateHover();
}

void TPlaybackEngine::UpdateHover()
{
    FHoverItem = nullptr;
    FHoverCursor = nullptr;
    if (!FPointerOver || !Scene())
        return;
    TItemBase *item = TopShownItemAt(*Scene(), FPointer.x(), FPointer.y());
    if (item && item->FGfx && !item->FGfx->FUserEvents.IsEmpty()) {
        FHoverItem = item;
        FHoverCursor = item->FGfx->FCursorPicture;
    }
}
