#pragma once
// Editing the events of the open card's items: adding and editing timed
// events and user events through the event dialogs, the Events menu state,
// pressing and dragging event markers, shifting an event in time from the
// event editor, and deleting an event point. Every command records its undo
// step, changes the card, seeks and lets the document signal the refresh.
//
// The dialogs belong to the editor's windows: the commands call them
// through Dialogs and take their answers, and ask their questions through
// TQuestions. A command that opens the event editor records its undo step
// first and, when the editor answers Cancel, undoes back to that step
// itself: the editor only has to answer.
//
//     TEventEditing &events = document.Events();
//     events.Dialogs = &eventDialogs;               // the editor's TEventDialogs
//     events.NewTimedEvent();                       // "New Timed Event..."
//     events.EndMarkerDrag(questions);              // mouse released on a marker
#include "base/questions.h"

#include <QString>
#include <QtGlobal>

class TBaseObjectCont;
class TCardDocument;
class TItemBase;
class TTimeActions;

// The event dialogs of the editor's windows, as the commands open them.
class TEventDialogs
{
public:
    virtual ~TEventDialogs() = default;
    // The new-action window on an action list: the actions it makes are
    // appended to actions (owned by item). True when one was made.
    virtual bool NewAction(const QString &prompt, TBaseObjectCont &actions, TItemBase &item, bool userEvent) = 0;
    // The event editor on an action list for an item, with the event's
    // index (-1 for none); actions and item are null for the whole scene.
    // True when it was closed with Cancel.
    virtual bool EditEvents(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool userEvents) = 0;
};

inline const QString TimedEventPrompt = QStringLiteral("Select an Action to occur at this point");
inline const QString UserEventPrompt = QStringLiteral("Select an Action to occur upon user's Interaction");
// The question before two events of one time become one (title "Confirm").
inline const QString MergeEventsQuestion = QStringLiteral("Events will be merged");

// The last frame an event time (16.16) can hold.
constexpr qint32 MaxEventFrame = 0x7FFF;

// The "E&vents" menu as it opens, and the side-button popups.
struct TEventsMenuState
{
    bool NewUserEvent = false;  // "&New User Event...", popup "Add User Event"
    bool EditUserEvent = false; // "&Edit User Event...", popup "Edit User Events"
    bool NewTimedEvent = false;
    bool EditTimedEvent = false; // "&Edit Timed Event...", popup "Edit Events"
    bool SceneTimedEvents = true;
    bool ViewTimedEvents = true;
    bool ViewChecked = false;
    QString NewTimedCaption;      // "Add Timed Event..." or "New Timed Event..."
    QString PopupNewTimedCaption; // "Add Timed Event" or "New Timed Event"
};

class TEventEditing
{
public:
    explicit TEventEditing(TCardDocument &document);
    TEventEditing(const TEventEditing &) = delete;
    TEventEditing &operator=(const TEventEditing &) = delete;

    // The editor's dialogs (not owned); none: the commands that need one do
    // nothing and answer cancelled.
    TEventDialogs *Dialogs = nullptr;

    // Kinds 2 and 3 (a marker) take t as the event's index; any other kind
    // (the menus use 6) a frame of the item's own timeline. Creates the
    // event when isNew and there is none (undo code 42), makes it the
    // current event and opens the new-action window (new, or an event
    // without actions; undo code 42) or else the event editor (undo code
    // 43). Then the events are tidied and the markers laid out. Answers
    // whether it was cancelled (an editor closed with Cancel, no dialog to
    // ask, or a frame outside 0 ... MaxEventFrame for a new event).
    bool AddOrEditTimedEvent(TItemBase *item, qint32 kind, bool isNew, qint32 t);

    // The Events menu and the timed-event popup for the selected item, at
    // the current frame; a seek follows unless cancelled.
    bool NewTimedEvent();
    bool EditTimedEvents();
    // A double click on a marker (hit kind 2 or 3): its event.
    bool EditMarkerEvent();
    // "&New User Event..." and popup "Add User Event" (undo code 40).
    void AddUserEvent();
    // "&Edit User Event...", popup "Edit User Events" (undo code 41); only
    // with user events. Answers whether it was cancelled.
    bool EditUserEvents();
    // "&Scene Timed Events..." (undo code 43): every item's events are
    // tidied and laid out afterwards.
    bool SceneTimedEvents();
    // "&View Timed Events on Path".
    void ToggleViewMarkers();
    TEventsMenuState MenuState() const;

    // --- markers on the stage ---
    // After a press on a marker (the stage editing's hit kind 2 or 3): the
    // event becomes current, its time is remembered, and a column marker
    // jumps to its event's frame.
    void PressMarker();
    // The mouse moves with a curve marker pressed. The first move that
    // gives the event another time records the drag's one undo step (undo
    // code 43).
    void DragMarkerTo(int x, int y);
    // Whether releasing the dragged marker would merge two events.
    bool MarkerDragMerges() const;
    // The release. When it would merge two events it asks
    // MergeEventsQuestion; declined, the event gets its time from the press
    // back. A drag that ends at the time it began leaves no undo step.
    void EndMarkerDrag(TQuestions &questions = AcceptAllQuestions());
    // Escape during a marker drag: the event gets its time from the press
    // back, the current frame its frame, and the drag's step goes. False
    // when no marker drag changed anything.
    bool CancelMarkerDrag();

    // The event editor's list: the item's event at index becomes current
    // and the current frame jumps to it.
    void SelectEvent(qsizetype index);

    // The event editor's timeline buttons on the current event: kind 0
    // (skLater) or 1 (skEarlier) moves it by frames; kind 8 (skFinished)
    // ends the shifting: while another event has its time and
    // MergeEventsQuestion is declined, the event moves on by one frame
    // (turning back at the bound of the timeline), then the events are
    // tidied. Answers the tidy's result for kind 8.
    bool ShiftEventTime(qint32 kind, qint32 frames, TQuestions &questions = AcceptAllQuestions());

    // "Delete Event" on a marker of the selected item (undo code 44).
    bool DeleteEvent();

private:
    bool Blocked() const;
    TItemBase *Selected() const;
    void SetFrameAndSeek(qint32 frame);
    bool RunEventEditor(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool userEvents);

    TCardDocument &FDocument;
    void DropDragStep();

    qint32 FPressTime = 0;       // the dragged event's time at the press
    qint32 FPressFrame = 0;      // the current frame at the press
    bool FMarkerDragged = false; // a curve marker changed its event's time
    bool FDragRecorded = false;  // the drag's undo step is on the history
    qint32 FLastShift = 0;       // skLater or skEarlier
};
