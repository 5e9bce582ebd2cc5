#pragma once
// Making the actions the new-action window offers, on the action list of an
// item's event. Each function appends its actions to the list (owned by the
// item, bound to what they name both ways) and answers how many it made; the
// caller has recorded the undo step. What a window may offer for a choice
// comes from ActionChoices, so that an action names only what exists.
//
//     const TActionChoices choices = ActionChoices(document.Card(), item);
//     AddShowHideActions(item, actions, userEvent, true, {choices.Items[0]});
#include "base/colors.h"
#include "commands/textcommands.h"

#include <QList>
#include <QString>
#include <QStringList>

class TActionAddItem;
class TActionBase;
class TCardDocument;
class TActionChangeColor;
class TActionGotoURL;
class TActionPlaySound;
class TBaseObject;
class TBaseObjectCont;
class TCard;
class TItemBase;
class TScene;

struct TActionChoices
{
    // Show and hide: the background entry first when the background has a
    // picture ("Background image" or "Background tile"), then the items of
    // the owner's scene as "class: name". Entries holds the lines, Items the
    // item of each line (null for the background).
    QStringList Entries;
    QList<TItemBase *> Items;
    // Freeze and resume: the animation items of the scene, by name.
    QStringList AnimationNames;
    QList<TItemBase *> Animations;
    // Go to scene: every scene of the card by name.
    QStringList SceneNames;
    // Stop sound: the sounds play-sound actions of the card use, each once.
    QStringList Sounds;
};

TActionChoices ActionChoices(const TCard &card, const TItemBase &owner);

// The pictures an add or replace action can bring in.
enum TAddedKind { akImage, akAnimation };
// An add-item action bringing in a new image (or animation strip of frames
// frames) item of the owner's scene; the item joins the scene's items,
// hidden until the action runs. None for an empty name.
int AddItemAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, TAddedKind kind, const QString &media,
                  int frames = 1);
// A replace action bringing in an item of the owner's own kind showing the
// picture, starting where the owner stands now. None for a text owner or an
// empty name.
int AddReplaceAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QString &media, int frames = 1);
// The kind of picture a replace action for this owner takes (false for a
// text item).
bool ReplaceKindOf(const TItemBase &owner, TAddedKind &kind);
// An add-item action bringing in a new text item of the owner's scene
// showing the choice, hidden until the action runs. None for a choice
// without lines.
int AddTextAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const TTextChoice &choice);
// A replace action for a text owner: a new text item showing the choice,
// starting where the owner stands now. None for an owner that is no text or
// a choice without lines.
int AddReplaceTextAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const TTextChoice &choice);

// One show (or hide) action per item; a null item shows (hides) the background.
int AddShowHideActions(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, bool show,
                       const QList<TItemBase *> &items);
// One freeze (or resume) action per animation item.
int AddAnimationActions(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, bool freeze,
                        const QList<TItemBase *> &animations);
// A play-sound action; the sound joins the card's used sounds.
int AddPlaySoundAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QString &sound, bool loop);
// One stop-sound action per name.
int AddStopSoundActions(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QStringList &sounds);

// Where a go-to-scene action leads.
enum TSceneTarget { stNewBlank, stNewDuplicate, stExisting };
// A go-to-scene action to the scene at index (stExisting) or to a new scene
// added at the end of the card (blank, or a copy of the owner's scene); the
// current scene stays current.
int AddGotoSceneAction(TCard &card, TItemBase &owner, TBaseObjectCont &actions, bool userEvent,
                       TSceneTarget target, qsizetype index = -1);
// A go-to-web-site action holding the address and frame exactly as given
// (a blank frame becomes "_self").
int AddGotoUrlAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, const QString &url,
                     const QString &frame, bool relative);
int AddChangeColorAction(TItemBase &owner, TBaseObjectCont &actions, bool userEvent, TColor color);

// The event editor's Edit on an action it can edit: what each one names
// changes to the new choice. False when nothing changed.
bool SetAddedItemMedia(TActionAddItem &action, const QString &media, int frames = 1);
// The text an add or replace action brings in shows the choice; false for
// another kind of item, a choice without lines or one that changes nothing.
bool SetAddedItemText(TActionAddItem &action, const TTextChoice &choice);
bool SetGotoUrl(TActionGotoURL &action, const QString &url, const QString &frame, bool relative);
bool SetActionColor(TActionChangeColor &action, TColor color);
bool SetPlaySound(TActionPlaySound &action, const QString &sound, bool loop);
// The event editor's "Loop" box on a play-sound action.
bool SetPlaySoundLoop(TActionPlaySound &action, bool loop);

// The cursors an item can show while the card plays: the bitmaps of the
// cursor archive that the cursor list numbers, as media paths without their
// extension ("deflib/cursors/03"), sorted.
QStringList ItemCursors();
// The cursor the pointer shows over the item while the card plays (a media
// path of the cursor list). False for an item without a graphic, a cursor
// not in the list or the cursor it has.
bool SetItemCursor(TItemBase &item, const QString &cursor);

// The action list of the scene holding the action (an item's user events
// or one of its timed events); none when no list has it (any more).
TBaseObjectCont *ActionListOf(const TScene &scene, const TBaseObject *action);
// The event editor's Delete: the actions leave their lists and are
// destroyed with what they link (an add action takes its item along, and
// with it every action naming that item); the scene's timed events are
// tidied after. The doomed are actions of the scene's items. Answers whether
// anything changed.
bool DeleteActions(TScene &scene, const QList<TBaseObject *> &doomed);
// The timed event of the item whose frame (start frame + whole frames of
// its time) is nearest to frame, the later one of two as near; -1 for none.
qsizetype NearestTimedEvent(const TItemBase &item, qint32 frame);
// The scene list of the event editor: the action's item becomes the
// selected one and, for an action of a timed event, the current frame jumps
// to that event (SelectEvent).
void SelectActionEvent(TCardDocument &document, const TActionBase &action);

// The event editor's OK, and its Delete in the scene list: the timed events
// of the scene's items are tidied, the current event too when it was left
// without actions (it is no longer current then).
void TidySceneEvents(TCard &card);

// An action moves by delta places within its list; whether it moved.
bool MoveAction(TBaseObjectCont &actions, qsizetype index, int delta);
