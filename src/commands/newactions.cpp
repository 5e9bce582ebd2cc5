/*
 * Appends new actions to the action list of an item's event, changes what existing actions hold,
 * and finds, moves and deletes them. Actions that name something already there go through Append;
 * those that bring a new item into the scene first have it built by NewPictureItem or NewTextItem
 * and then go through BringInWith. A refused input makes the add functions return 0 and leaves the
 * list alone. The Set functions compare before they write and return false when nothing changes,
 * so a caller can tell a real edit from an idle one.
 */
#include "commands/newactions.h"

#include "base/datafiles.h"
#include "base/pathmath.h"
#include "document/actionadd.h"
#include "document/actionbase.h"
#include "document/actioncolor.h"
#include "document/actiongoto.h"
#include "document/actionshowhide.h"
#include "document/actionsound.h"
#include "document/card.h"
#include "document/gfxitem.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "document/usedsounds.h"
#include "commands/carddocument.h"
#include "commands/eventediting.h"
#include "commands/stageediting.h"
#include "media/archiveindex.h"
#include "media/magazine.h"
#include "media/medialib.h"
#include "motion/eventmarkers.h"
#include "media/mediadb.h"

#include <algorithm>

namespace {

// A new action of class A owned by the item, at the end of the list.
template <class A> A *Append(TItemBase &owner, TBaseObjectCont &actions, bool userEvent)
{
    auto *action = new A(&owner);
    actions.Add(action);
    action->Bind(&actions, userEvent);
    return action;
}

// Each entry gets its own action, a null or repeated one included, so the result equals the length
// of the list: {a, a} makes two actions.
template <class A> int AddItemActions(TItemBase &owner, TBaseObjectCont &actions, bool userEvent,
                                      const QList<TItemBase *> &items)
{
    for (TItemBase *item : items)
        Append<A>(owner, actions, userEvent)->SetItem(item);
    return int(items.size());
}

// A new item of the owner's scene showing the picture, not yet in the
// scene's items; none for an empty name or an owner outside a scene.
TItemBase *NewPictureItem(TItemBase &owner, TAddedKind kind, const QString &media, int frames)
{
    TScene *scene = owner.Scene();
    // The scene is needed to construct the item, and BringInWith relies on this check: an item
    // that comes back means the owner has a scene.
    if (!scene || media.isEmpty())
        return nullptr;
    auto *item = new TItemBase(scene);
    if (kind == akAnimation) {
        auto *anim = new TItemAnim(item);
        item->SetGfx(anim);
        // A frame count of 0 or less is stored as 1, so a strip has at least one frame.
        anim->SetAnimMedia(AnimationFolder(), media, std::max(1, frames));
    } else {
        auto *image = new TItemImage(item);
        item->SetGfx(image);
        image->SetImageMedia(ImageFolder(), media);
    }
    return item;
}

// A new text item of the owner's scene showing the choice, not yet in the
// scene's items; none for a choice without lines or an owner outside a scene.
TItemBase *NewTextItem(TItemBase &owner, const TTextChoice &choice)
{
    TScene *scene = owner.Scene();
    if (!scene || choice.Lines.isEmpty())
        return nullptr;
    auto *item = new TItemBase(scene);
    auto *text = new TItemText(item);
    item->SetGfx(text);
    ApplyTextChoice(*text, choice);
    return item;
}

// A replacing item comes in where the owner stands when the event is made.
TItemBase *PlaceAtOwner(TItemBase *item, const TItemBase &owner)
{
    // Null passes straight through, so the result of a maker can be handed in unchecked;
    // BringInWith then answers 0.
    if (!item)
        return nullptr;
    // The first path point and FPosX/FPosY are set to the same spot, since changing only one of
    // them would leave the item's position and the start of its path apart. Path points after the
    // first are kept.
    if (item->FPathPoints.isEmpty())
        item->FPathPoints.append(PackPoint(owner.FPosX, owner.FPosY));
    else
        item->FPathPoints[0] = PackPoint(owner.FPosX, owner.FPosY);
    item->FPosX = owner.FPosX;
    item->FPosY = owner.FPosY;
    return item;
}

// The action takes the item in; the item joins the scene, after the others.
template <class A> int BringInWith(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, TItemBase *item)
{
    // Tested before anything is created, so a refused picture or text leaves both the action list
    // and the scene's items as they were.
    if (!item)
        return 0;
    auto *action = new A(&owner);
    action->SetItem(item);
    // The scene is used without a check because the item would be null for an owner outside a
    // scene. Unlike in Append, the action already has its item when it enters the list and is
    // bound.
    owner.Scene()->Items.Add(item);
    item->AssignInstance();
    actions.Add(action);
    action->Bind(&actions, userEvent);
    return 1;
}

// The sound magazine's file of a medium; a name no record has is taken as
// the file name itself.
QString SoundFileOf(const QString &sound)
{
    const TBaseMediaDB *record = SoundMagazine().FindRecord(sound);
    return record ? record->FFileName : sound;
}

} // namespace

// The frame count matters only for akAnimation; NewPictureItem ignores it for an image.
int AddItemAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, TAddedKind kind, const QString &media,
                  int frames)
{
    return BringInWith<TActionAddItem>(owner, actions, userEvent, NewPictureItem(owner, kind, media, frames));
}

// The animation test has to come first: an animation graphic also passes as a TItemImage, as
// SetAddedItemMedia relies on, and would otherwise be reported as akImage. On false, which
// includes an owner without a graphic, kind keeps the value the caller gave it.
bool ReplaceKindOf(const TItemBase &owner, TAddedKind &kind)
{
    if (dynamic_cast<const TItemAnim *>(owner.FGfx))
        kind = akAnimation;
    else if (dynamic_cast<const TItemImage *>(owner.FGfx))
        kind = akImage;
    else
        return false;
    return true;
}

int AddReplaceAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QString &media, int frames)
{
    TAddedKind kind = akImage;
    if (!ReplaceKindOf(owner, kind))
        return 0;
    return BringInWith<TActionReplaceItem>(owner, actions, userEvent,
                                           PlaceAtOwner(NewPictureItem(owner, kind, media, frames), owner));
}

int AddTextAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const TTextChoice &choice)
{
    return BringInWith<TActionAddItem>(owner, actions, userEvent, NewTextItem(owner, choice));
}

int AddReplaceTextAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const TTextChoice &choice)
{
    if (!dynamic_cast<const TItemText *>(owner.FGfx))
        return 0;
    return BringInWith<TActionReplaceItem>(owner, actions, userEvent,
                                           PlaceAtOwner(NewTextItem(owner, choice), owner));
}

TActionChoices ActionChoices(const TCard &card, const TItemBase &owner)
{
    TActionChoices choices;
    const TScene *scene = owner.Scene();
    if (scene && scene->Stage && !scene->Stage->TileName.isEmpty()) {
        choices.Entries.append(scene->Stage->TileStyle == tsBackground ? QStringLiteral("Background image")
                                                                        : QStringLiteral("Background tile"));
        // The null keeps Items in step with Entries, so one index serves both. With a background
        // and two items, index 0 is the background and index 1 the first item; without a
        // background picture the first item is at index 0.
        choices.Items.append(nullptr);
    }
    if (scene)
        for (TBaseObject *object : scene->Items.List) {
            auto *item = static_cast<TItemBase *>(object);
            choices.Entries.append(item->ClassDesc() + QStringLiteral(": ") + item->DisplayName());
            choices.Items.append(item);
            if (dynamic_cast<TItemAnim *>(item->FGfx)) {
                choices.AnimationNames.append(item->DisplayName());
                choices.Animations.append(item);
            }
        }
    // Names go in by scene index, so the position of a name here is the index AddGotoSceneAction
    // takes for stExisting. Two scenes of the same name both stay in the list and are told apart
    // by position.
    for (qsizetype i = 0; i < card.SceneCount(); ++i)
        choices.SceneNames.append(card.SceneAt(i)->Name());
    // Repeats are dropped and the order of first use in the list is kept.
    for (const QString &sound : UsedSounds())
        if (!choices.Sounds.contains(sound))
            choices.Sounds.append(sound);
    return choices;
}

int AddShowHideActions(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, bool show,
                       const QList<TItemBase *> &items)
{
    return show ? AddItemActions<TActionShowItem>(owner, actions, userEvent, items)
                : AddItemActions<TActionHideItem>(owner, actions, userEvent, items);
}

int AddAnimationActions(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, bool freeze,
                        const QList<TItemBase *> &animations)
{
    return freeze ? AddItemActions<TActionStopAnim>(owner, actions, userEvent, animations)
                  : AddItemActions<TActionContAnim>(owner, actions, userEvent, animations);
}

int AddPlaySoundAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QString &sound, bool loop)
{
    if (sound.isEmpty())
        return 0;
    // The name is turned into the magazine's file name first; SetPlaySound does the same, which
    // lets it compare its choice with the stored file.
    Append<TActionPlaySound>(owner, actions, userEvent)->SetSound(SoundFileOf(sound), loop);
    return 1;
}

// Each name is stored as given in both fields, without the magazine lookup that play sound makes.
// An empty list adds nothing and answers 0.
int AddStopSoundActions(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QStringList &sounds)
{
    for (const QString &sound : sounds) {
        auto *action = Append<TActionStopSound>(owner, actions, userEvent);
        action->FSoundFile = sound;
        action->FSoundName = sound;
    }
    return int(sounds.size());
}

int AddGotoSceneAction(TCard &card, TItemBase &owner, TBaseObjectCont &actions, bool userEvent,
                       TSceneTarget target, qsizetype index)
{
    TScene *scene = nullptr;
    if (target == stExisting) {
        // The default index of -1 ends here too, so stExisting needs an index from the caller. The
        // two other targets ignore it.
        if (index < 0 || index >= card.SceneCount())
            return 0;
        scene = card.SceneAt(index);
    } else {
        // The card makes the new scene current; the scene being edited
        // comes back with its selection, frame and event.
        TScene *current = card.CurrentScene;
        TItemBase *selected = card.SelectedItem;
        TTimeActions *event = card.CurrentEvent;
        const qint32 frame = card.CurrentFrame;
        scene = target == stNewDuplicate ? card.DuplicateScene() : card.AddScene();
        // The scene is switched back first, and the selection, event and frame are put back after
        // it, so that nothing the switch does to them lasts.
        card.SetScene(current);
        card.SelectedItem = selected;
        card.CurrentEvent = event;
        card.SetCurTimeLine(frame);
    }
    // Checked after the editing state was put back, so a failed add or copy still leaves the card
    // on the scene it was showing.
    if (!scene)
        return 0;
    Append<TActionGotoScene>(owner, actions, userEvent)->SetScene(scene);
    return 1;
}

int AddGotoUrlAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QString &url,
                     const QString &frame, bool relative)
{
    auto *action = Append<TActionGotoURL>(owner, actions, userEvent);
    action->FURL = url;
    // Trimming serves only the test for blank: three spaces become "_self", while " top " is
    // stored with its spaces.
    action->FFrame = frame.trimmed().isEmpty() ? QStringLiteral("_self") : frame;
    action->FRelative = relative;
    return 1;
}

int AddChangeColorAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, TColor color)
{
    Append<TActionChangeColor>(owner, actions, userEvent)->FColor = color;
    return 1;
}

bool SetAddedItemMedia(TActionAddItem &action, const QString &media, int frames)
{
    // An action without an item, or with one that shows no picture, such as a text, is refused.
    auto *image = action.FItem ? dynamic_cast<TItemImage *>(action.FItem->FGfx) : nullptr;
    if (!image || media.isEmpty())
        return false;
    if (auto *anim = dynamic_cast<TItemAnim *>(image)) {
        // Media names are compared without regard to case. The frame count is part of the
        // comparison, so going from 4 to 6 frames of the same strip counts as a change.
        if (anim->FMediaName.compare(media, Qt::CaseInsensitive) == 0 && anim->FFrameCount == frames)
            return false;
        anim->SetAnimMedia(AnimationFolder(), media, std::max(1, frames));
    } else {
        if (image->FMediaName.compare(media, Qt::CaseInsensitive) == 0)
            return false;
        image->SetImageMedia(ImageFolder(), media);
    }
    return true;
}

bool SetAddedItemText(TActionAddItem &action, const TTextChoice &choice)
{
    auto *text = action.FItem ? dynamic_cast<TItemText *>(action.FItem->FGfx) : nullptr;
    if (!text || choice.Lines.isEmpty())
        return false;
    if (TextShowsChoice(*text, choice))
        return false;
    ApplyTextChoice(*text, choice);
    return true;
}

bool SetGotoUrl(TActionGotoURL &action, const QString &url, const QString &frame, bool relative)
{
    // The blank frame gets its default before the comparison, as in AddGotoUrlAction; a blank
    // entry for an action that already holds "_self" is then no change.
    const QString target = frame.trimmed().isEmpty() ? QStringLiteral("_self") : frame;
    if (action.FURL == url && action.FFrame == target && action.FRelative == relative)
        return false;
    action.FURL = url;
    action.FFrame = target;
    action.FRelative = relative;
    return true;
}

bool SetActionColor(TActionChangeColor &action, TColor color)
{
    if (action.FColor == color)
        return false;
    action.FColor = color;
    return true;
}

bool SetPlaySound(TActionPlaySound &action, const QString &sound, bool loop)
{
    if (sound.isEmpty())
        return false;
    // Compared as a file name, because that is what the action stores; a medium's name and its
    // file name therefore count as the same sound.
    const QString file = SoundFileOf(sound);
    if (file == action.FSoundFile && loop == action.FLoop)
        return false;
    // When only the loop differs, the flag alone is written and SetSound is kept for a real change
    // of sound.
    if (file == action.FSoundFile)
        action.FLoop = loop;
    else
        action.SetSound(file, loop);
    return true;
}

bool SetPlaySoundLoop(TActionPlaySound &action, bool loop)
{
    if (action.FLoop == loop)
        return false;
    action.FLoop = loop;
    return true;
}

QStringList ItemCursors()
{
    QStringList cursors;
    for (const QString &line : CursorArchiveIndex()) {
        const QString entry = ArchiveLineName(line);
        // The test ignores case and the suffix is four characters long, so chopped(4) below turns
        // "03.BMP" into "deflib/cursors/03".
        if (!entry.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            continue;
        // A cursor without a number in the list would be shown as the default one.
        const QString cursor = QStringLiteral("deflib/cursors/") + entry.chopped(4);
        // The name is taken in the list's own spelling, so two archive entries that lead to the
        // same listed cursor appear once.
        if (const TCursorEntry *listed = ListedCursor(cursor); listed && !cursors.contains(listed->Name))
            cursors.append(listed->Name);
    }
    // Names sort as text, not by number: "10" comes before "9".
    std::sort(cursors.begin(), cursors.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return cursors;
}

bool SetItemCursor(TItemBase &item, const QString &cursor)
{
    // The cursor already set is recognised in any spelling of its letters, and this answers false
    // before the list is searched.
    if (!item.FGfx || item.FGfx->FCursorName.compare(cursor, Qt::CaseInsensitive) == 0)
        return false;
    const TCursorEntry *listed = ListedCursor(cursor);
    if (!listed)
        return false;
    // Stored as the list spells it.
    item.FGfx->SetCursor(listed->Name);
    return true;
}

// The action is only compared as a pointer and not read, so one that has been destroyed may be
// passed in; DeleteActions depends on this. The list returned belongs to an item or to one of its
// timed events and is valid only as long as that owner lives.
TBaseObjectCont *ActionListOf(const TScene &scene, const TBaseObject *action)
{
    for (TBaseObject *object : scene.Items.List) {
        auto *item = static_cast<TItemBase *>(object);
        if (item->FGfx && item->FGfx->FUserEvents.List.contains(action))
            return &item->FGfx->FUserEvents;
        for (TBaseObject *event : item->FTimedEvents.List)
            if (auto &actions = static_cast<TTimeActions *>(event)->FActions; actions.List.contains(action))
                return &actions;
    }
    return nullptr;
}

bool DeleteActions(TScene &scene, const QList<TBaseObject *> &doomed)
{
    bool changed = false;
    for (TBaseObject *object : doomed) {
        // One destroyed before may have taken this one along (the item it
        // brought in, and what named that item): only actions still in a
        // list of the scene are destroyed.
        TBaseObjectCont *actions = ActionListOf(scene, object);
        if (!actions)
            continue;
        // Taken out before it is destroyed, so the list keeps no pointer to a dead action.
        actions->Remove(object);
        delete object;
        changed = true;
    }
    if (changed) {
        // Tidying can change the scene, so the loop runs over a copy of the item list and skips an
        // item that has left the scene in the meantime.
        const QList<TBaseObject *> items = scene.Items.List;
        for (TBaseObject *object : items)
            if (scene.Items.List.contains(object))
                TidyTimedEvents(static_cast<TItemBase *>(object));
    }
    return changed;
}

qsizetype NearestTimedEvent(const TItemBase &item, qint32 frame)
{
    qsizetype nearest = -1;
    qint64 distance = 0;
    for (qsizetype i = 0; i < item.FTimedEvents.Count(); ++i) {
        // Event times count from the item's start frame. The sum is made in 64 bits so that large
        // frame numbers don't overflow.
        const qint64 at = qint64(item.FStartFrame) + EventFrame(*item.FTimedEvents.At<TTimeActions>(i));
        const qint64 d = std::abs(at - frame);
        // The first event is taken whatever its distance, and the "or equal" lets a later one win
        // a tie. For an item starting at frame 10 with events at 5 and 15, the events stand at 15
        // and 25; frame 20 is 5 away from both, and index 1 is returned.
        if (nearest < 0 || d <= distance) {
            nearest = i;
            distance = d;
        }
    }
    return nearest;
}

void SelectActionEvent(TCardDocument &document, const TActionBase &action)
{
    TItemBase *item = action.OwnerItem();
    const TScene *scene = document.Card().CurrentScene;
    // An action whose item is not in the current scene changes nothing and sends no signal.
    if (!item || !scene || !scene->Items.List.contains(item))
        return;
    // An item that is already selected is not selected again, so its current hit state stays.
    if (document.Card().SelectedItem != item) {
        document.Editing().SelectWithEntry(item, hkItem, 0);
        item->LayoutMarkers();
    }
    // An action from the item's user events matches none of these lists: the item is still
    // selected and the signals below are sent, but no event is selected.
    for (qsizetype i = 0; i < item->FTimedEvents.Count(); ++i)
        if (item->FTimedEvents.At<TTimeActions>(i)->FActions.List.contains(&action)) {
            document.Events().SelectEvent(i);
            break;
        }
    emit document.castListChanged();
    emit document.stageChanged();
}

void TidySceneEvents(TCard &card)
{
    // This must come before the tidying, which may destroy an event without actions; CurrentEvent
    // would then point to a dead object.
    if (card.CurrentEvent && card.CurrentEvent->FActions.IsEmpty())
        card.CurrentEvent = nullptr;
    if (TScene *scene = card.CurrentScene)
        for (TBaseObject *object : scene->Items.List)
            TidyTimedEvents(static_cast<TItemBase *>(object));
}

bool MoveAction(TBaseObjectCont &actions, qsizetype index, int delta)
{
    // The index and the target must both lie in the list. Of four actions a, b, c, d, moving index
    // 1 by 2 gives a, c, d, b, while moving index 3 by 1 aims at 4 and is refused rather than cut
    // back to the end.
    const qsizetype target = index + delta;
    if (index < 0 || index >= actions.Count() || target < 0 || target >= actions.Count() || delta == 0)
        return false;
    actions.List.move(index, target);
    return true;
}
