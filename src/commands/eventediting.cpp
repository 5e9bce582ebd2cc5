#include "commands/eventediting.h"

#include "document/card.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/timeactions.h"
#include "motion/eventmarkers.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"

#include <algorithm>

TEventEditing::TEventEditing(TCardDocument &document) : FDocument(document) {}

bool TEventEditing::Blocked() const
{
    return FDocument.Playback().EditingBlocked();
}

TItemBase *TEventEditing::Selected() const
{
    return FDocument.Card().SelectedItem;
}

void TEventEditing::SetFrameAndSeek(qint32 frame)
{
    FDocument.Card().SetCurTimeLine(std::max(0, frame));
    FDocument.Playback().Seek();
}

bool TEventEditing::RunEventEditor(TBaseObjectCont *actions, TItemBase *item, qint32 index, bool userEvents)
{
    if (!Dialogs)
        return true;
    TUndoHistory &history = FDocument.History();
    history.RecordUndo(userEvents ? ucEditUserEvent : ucEditEvents);
    const TBaseObject *mark = history.UndoList.List.last();
    const bool cancelled = Dialogs->EditEvents(actions, item, index, userEvents);
    if (cancelled) {
        // Back to the card as the editor found it: the steps recorded while
        // it was open go first, then its own. Should the cap have dropped
        // the editor's step, every step left is newer than it.
        const qsizetype at = history.UndoList.IndexOf(mark);
        qsizetype steps = at >= 0 ? history.UndoList.Count() - at : history.UndoList.Count();
        while (steps-- > 0 && history.Undo()) {
        }
    }
    return cancelled;
}

// -------------------------------------------------------------- timed events

bool TEventEditing::AddOrEditTimedEvent(TItemBase *item, qint32 kind, bool isNew, qint32 t)
{
    if (!item || Blocked())
        return true;
    TCard &card = FDocument.Card();
    TBaseObjectCont &events = item->FTimedEvents;
    const bool marker = kind == ColumnMarkerKind || kind == CurveMarkerKind;

    TTimeActions *event = nullptr;
    if (marker)
        event = t >= 0 && t < events.Count() ? events.At<TTimeActions>(t) : nullptr;
    else
        event = FindEventAt(*item, t);

    bool created = false;
    if (isNew && !event) {
        // On a path that repeats the event goes where FindEventAt looked for
        // it, in the lap: one beyond the lap would never fire nor be shown.
        const qint32 time = LapFrameOf(*item, t);
        // Nor would one at a time the 16.16 format cannot hold.
        if (marker || t < 0 || time > MaxEventFrame || !Dialogs)
            return true;
        FDocument.History().RecordUndo(ucAddEvent);
        event = new TTimeActions(item);
        event->FTime = time * 65536;
        qsizetype at = 0;
        while (at < events.Count() && events.At<TTimeActions>(at)->FTime <= event->FTime)
            ++at;
        events.Insert(at, event);
        created = true;
    }
    card.CurrentEvent = event;

    bool cancelled = false;
    if (event && (isNew || (marker && event->FActions.IsEmpty()))) {
        if (!Dialogs) {
            card.CurrentEvent = nullptr;
            return true;
        }
        if (!created)
            FDocument.History().RecordUndo(ucAddEvent);
        Dialogs->NewAction(TimedEventPrompt, event->FActions, *item, false);
        if (event->FActions.IsEmpty()) {
            card.CurrentEvent = nullptr; // the tidy below removes the empty event
            // The event made for the dialog goes again: the card is as the
            // step found it, and the step is not kept.
            if (created) {
                TidyTimedEvents(item);
                FDocument.History().DiscardLast();
            }
        }
    } else {
        cancelled = RunEventEditor(event ? &event->FActions : nullptr, item, event ? qint32(events.IndexOf(event)) : -1,
                                   false);
        if (cancelled)
            return true; // undone: the card holds other objects now
    }
    TidyTimedEvents(item);
    item->LayoutMarkers();
    emit FDocument.castListChanged();
    return cancelled;
}

bool TEventEditing::NewTimedEvent()
{
    TItemBase *item = Selected();
    if (!item || Blocked())
        return true;
    const bool cancelled = AddOrEditTimedEvent(item, hkTimedEventButton, true, FDocument.Card().CurrentFrame - item->FStartFrame);
    if (!cancelled) {
        FDocument.Playback().Seek();
        emit FDocument.panelsChanged();
    }
    return cancelled;
}

bool TEventEditing::EditTimedEvents()
{
    TItemBase *item = Selected();
    if (!item || Blocked() || item->FTimedEvents.IsEmpty())
        return true;
    const bool cancelled = AddOrEditTimedEvent(item, hkTimedEventButton, false, FDocument.Card().CurrentFrame - item->FStartFrame);
    if (!cancelled) {
        FDocument.Playback().Seek();
        emit FDocument.panelsChanged();
    }
    return cancelled;
}

bool TEventEditing::EditMarkerEvent()
{
    TItemBase *item = Selected();
    const TStageEditor &editing = FDocument.Editing();
    if (!item || (editing.FHitKind != hkColumnMarker && editing.FHitKind != hkCurveMarker))
        return true;
    const bool cancelled = AddOrEditTimedEvent(item, editing.FHitKind, false, editing.FHitIndex);
    if (!cancelled) {
        FDocument.Playback().FEditMode = emEditing;
        FDocument.Playback().Seek();
        emit FDocument.panelsChanged();
    }
    return cancelled;
}

// ---------------------------------------------------------------- user events

void TEventEditing::AddUserEvent()
{
    TItemBase *item = Selected();
    if (!item || !item->FGfx || Blocked() || !Dialogs)
        return;
    FDocument.History().RecordUndo(ucAddUserEvent);
    if (!Dialogs->NewAction(UserEventPrompt, item->FGfx->FUserEvents, *item, true)) {
        FDocument.History().DiscardLast(); // nothing was made
        return;
    }
    FDocument.Playback().Seek();
    emit FDocument.castListChanged();
    emit FDocument.panelsChanged();
}

bool TEventEditing::EditUserEvents()
{
    TItemBase *item = Selected();
    if (!item || !item->FGfx || Blocked() || item->FGfx->FUserEvents.IsEmpty())
        return true;
    const bool cancelled = RunEventEditor(&item->FGfx->FUserEvents, item, -1, true);
    if (!cancelled) {
        FDocument.Playback().Seek();
        emit FDocument.castListChanged();
        emit FDocument.panelsChanged();
    }
    return cancelled;
}

bool TEventEditing::SceneTimedEvents()
{
    TScene *scene = FDocument.Card().CurrentScene;
    if (!scene || Blocked())
        return true;
    const bool cancelled = RunEventEditor(nullptr, nullptr, -1, false);
    if (cancelled)
        return true;
    scene = FDocument.Card().CurrentScene;
    for (TBaseObject *object : scene->Items.List) {
        auto *item = static_cast<TItemBase *>(object);
        TidyTimedEvents(item);
        item->LayoutMarkers();
    }
    FDocument.Playback().Seek();
    emit FDocument.castListChanged();
    emit FDocument.panelsChanged();
    return false;
}

void TEventEditing::ToggleViewMarkers()
{
    TStageEditor &editing = FDocument.Editing();
    editing.FViewMarkers = !editing.FViewMarkers;
    FDocument.Playback().Seek();
}

TEventsMenuState TEventEditing::MenuState() const
{
    TEventsMenuState state;
    state.ViewChecked = FDocument.Editing().FViewMarkers;
    const TItemBase *item = Selected();
    const bool existing = item && FindEventAt(*item, FDocument.Card().CurrentFrame - item->FStartFrame);
    state.NewTimedCaption = existing ? QStringLiteral("Add Timed Event...") : QStringLiteral("New Timed Event...");
    state.PopupNewTimedCaption = existing ? QStringLiteral("Add Timed Event") : QStringLiteral("New Timed Event");
    if (!item)
        return state;
    state.NewUserEvent = item->FGfx != nullptr;
    state.EditUserEvent = item->FGfx && !item->FGfx->FUserEvents.IsEmpty();
    state.NewTimedEvent = true;
    state.EditTimedEvent = !item->FTimedEvents.IsEmpty();
    return state;
}

// -------------------------------------------------------------------- markers

void TEventEditing::PressMarker()
{
    TItemBase *item = Selected();
    const TStageEditor &editing = FDocument.Editing();
    const qint32 kind = editing.FHitKind;
    if (!item || Blocked() || (kind != hkColumnMarker && kind != hkCurveMarker))
        return;
    if (editing.FHitIndex < 0 || editing.FHitIndex >= item->FTimedEvents.Count())
        return;
    auto *event = item->FTimedEvents.At<TTimeActions>(editing.FHitIndex);
    FDocument.Card().CurrentEvent = event;
    FPressTime = event->FTime;
    FPressFrame = FDocument.Card().CurrentFrame;
    FMarkerDragged = false;
    FDragRecorded = false;
    if (kind == hkColumnMarker) {
        const TMarkerDrag drag = DragMarker(*item, *event, kind, event->FMarkerX, event->FMarkerY);
        if (drag.FrameChanged)
            SetFrameAndSeek(drag.Frame);
    }
    emit FDocument.panelsChanged();
}

void TEventEditing::DragMarkerTo(int x, int y)
{
    TItemBase *item = Selected();
    TTimeActions *event = FDocument.Card().CurrentEvent;
    if (!item || !event || Blocked() || event->Item() != item || FDocument.Editing().FHitKind != hkCurveMarker)
        return;
    struct TMarkerState
    {
        qint32 Time, X, Y, Sample, Dist;
    };
    const auto state = [](const TTimeActions &e) {
        return TMarkerState{e.FTime, e.FMarkerX, e.FMarkerY, e.FMarkerSample, e.FMarkerDist};
    };
    const auto restore = [](TTimeActions &e, const TMarkerState &s) {
        e.FTime = s.Time;
        e.FMarkerX = s.X;
        e.FMarkerY = s.Y;
        e.FMarkerSample = s.Sample;
        e.FMarkerDist = s.Dist;
    };
    const TMarkerState before = state(*event);
    const TMarkerDrag drag = DragMarker(*item, *event, hkCurveMarker, x, y);
    if (drag.TimeChanged && !FDragRecorded) {
        // The step holds the card as the drag found it.
        const TMarkerState after = state(*event);
        restore(*event, before);
        FDocument.History().RecordUndo(ucEditEvents);
        restore(*event, after);
        FDragRecorded = true;
    }
    FMarkerDragged = FMarkerDragged || drag.TimeChanged;
    if (drag.FrameChanged)
        SetFrameAndSeek(drag.Frame);
}

void TEventEditing::DropDragStep()
{
    if (FDragRecorded)
        FDocument.History().DiscardLast();
    FDragRecorded = false;
}

bool TEventEditing::CancelMarkerDrag()
{
    TTimeActions *event = FDocument.Card().CurrentEvent;
    TItemBase *item = event ? event->Item() : nullptr;
    const bool dragged = FMarkerDragged;
    FMarkerDragged = false;
    if (!item || !dragged)
        return false;
    event->FTime = FPressTime;
    DropDragStep();
    item->LayoutMarkers();
    SetFrameAndSeek(FPressFrame);
    emit FDocument.panelsChanged();
    return true;
}

bool TEventEditing::MarkerDragMerges() const
{
    const TTimeActions *event = FDocument.Card().CurrentEvent;
    const TItemBase *item = event ? event->Item() : nullptr;
    return FMarkerDragged && item && HasSameTime(item, event);
}

void TEventEditing::EndMarkerDrag(TQuestions &questions)
{
    TTimeActions *event = FDocument.Card().CurrentEvent;
    TItemBase *item = event ? event->Item() : nullptr;
    const bool dragged = FMarkerDragged;
    FMarkerDragged = false;
    if (!item || !dragged) {
        DropDragStep();
        return;
    }
    if (HasSameTime(item, event) && !questions.Confirm(MergeEventsQuestion)) {
        event->FTime = FPressTime;
        SetFrameAndSeek(EventFrame(*event) + item->FStartFrame);
    }
    if (event->FTime == FPressTime)
        DropDragStep(); // back where it was: nothing to undo
    FDragRecorded = false;
    // A dragged event may have passed others: the list is sorted again, and
    // events of one time become one.
    TidyTimedEvents(item);
    FDocument.Playback().Seek();
    item->LayoutMarkers();
    emit FDocument.panelsChanged();
}

void TEventEditing::SelectEvent(qsizetype index)
{
    TItemBase *item = Selected();
    if (!item || Blocked() || index < 0 || index >= item->FTimedEvents.Count())
        return;
    auto *event = item->FTimedEvents.At<TTimeActions>(index);
    TStageEditor &editing = FDocument.Editing();
    editing.FHitIndex = static_cast<qint32>(index);
    editing.FHitKind = event->FMarkerSample < 0 ? hkColumnMarker : hkCurveMarker;
    FDocument.Card().CurrentEvent = event;
    const TMarkerDrag drag = DragMarker(*item, *event, editing.FHitKind, event->FMarkerX, event->FMarkerY);
    if (drag.FrameChanged)
        FDocument.Card().SetCurTimeLine(drag.Frame);
    FDocument.Playback().Seek();
}

bool TEventEditing::ShiftEventTime(qint32 kind, qint32 frames, TQuestions &questions)
{
    TTimeActions *event = FDocument.Card().CurrentEvent;
    TItemBase *item = event ? event->Item() : nullptr;
    if (!item || Blocked())
        return false;
    TCard &card = FDocument.Card();
    if (kind == skLater || kind == skEarlier) {
        FLastShift = kind;
        SetFrameAndSeek(::ShiftEventTime(*item, *event, kind, frames, card.CurrentFrame));
        item->LayoutMarkers();
        return false;
    }
    if (kind != skFinished)
        return false;

    // Declined merges move the event on, one frame at a time. At a bound of
    // the timeline it turns back rather than asking the same thing again;
    // with every frame between both bounds taken the events merge after all.
    qint32 direction = FLastShift;
    int turns = 0;
    while (HasSameTime(item, event) && !questions.Confirm(MergeEventsQuestion)) {
        bool moved = false;
        qint32 frame = ::ShiftEventTime(*item, *event, direction, 1, card.CurrentFrame, &moved);
        if (!moved) {
            if (++turns > 1)
                break;
            direction = direction == skLater ? skEarlier : skLater;
            frame = ::ShiftEventTime(*item, *event, direction, 1, card.CurrentFrame, &moved);
            if (!moved)
                break;
        }
        SetFrameAndSeek(frame);
    }
    const bool changed = TidyTimedEvents(item);
    item->LayoutMarkers();
    emit FDocument.panelsChanged();
    FDocument.Playback().Seek();
    return changed;
}

bool TEventEditing::DeleteEvent()
{
    TItemBase *item = Selected();
    const TStageEditor &editing = FDocument.Editing();
    if (!item || Blocked() || (editing.FHitKind != hkColumnMarker && editing.FHitKind != hkCurveMarker))
        return false;
    const qsizetype index = editing.FHitIndex;
    if (index < 0 || index >= item->FTimedEvents.Count())
        return false;
    FDocument.History().RecordUndo(ucRemoveEventPoint);
    auto *event = item->FTimedEvents.At<TTimeActions>(index);
    item->FTimedEvents.Delete(index);
    delete event; // with its actions, and the items they bring in
    FDocument.Playback().Seek();
    item->LayoutMarkers();
    emit FDocument.castListChanged();
    emit FDocument.panelsChanged();
    return true;
}
