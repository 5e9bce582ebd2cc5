#include "commands/stageediting.h"

#include "document/actionbase.h"
#include "document/card.h"
#include "document/gfxitem.h"
#include "document/itembase.h"
#include "document/itemtext.h"
#include "document/removeitem.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "motion/eventmarkers.h"
#include "motion/pathcommands.h"
#include "base/pathmath.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/clipboard.h"
#include "commands/eventediting.h"
#include "base/settings.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// A chain of adding actions is never longer; two items bringing each other
// in would otherwise never end the walk.
constexpr int MaxChainLength = 10000;

bool Near(qint32 point, int x, int y, int distance)
{
    return std::abs(PointX(point) - x) <= distance && std::abs(PointY(point) - y) <= distance;
}

bool HasPath(const TItemBase &item)
{
    return item.FPathPoints.size() >= 2;
}

// The frame at which an item brought in by timed events comes in: the event
// times along its chain of adding actions, in whole frames.
qint32 ChainEntryFrame(const TItemBase &item)
{
    qint64 time = 0;
    const TItemBase *current = &item;
    for (int i = 0; i < MaxChainLength && current->FAddedBy && !current->FAddedByUserEvent; ++i) {
        const TActionBase *action = current->FAddedBy;
        const TItemBase *owner = action->OwnerItem();
        if (!owner)
            break;
        for (TBaseObject *object : owner->FTimedEvents.List) {
            auto *event = static_cast<TTimeActions *>(object);
            if (&event->FActions == action->FActionList) {
                time += event->FTime;
                break;
            }
        }
        current = owner;
    }
    return static_cast<qint32>(std::clamp<qint64>(time / 65536, 0, 0x7FFFFFFF));
}

// Points outside the stage's inner rectangle lie on the border; a border
// wider than half the stage leaves only the centre point inside.
bool OnBorder(const TCard &card, int x, int y)
{
    const TStage *stage = card.CurrentStage();
    const int border = stage ? stage->BorderWidth : 0;
    if (border <= 0)
        return false;
    const int width = card.CardWidth, height = card.CardHeight;
    if (2 * border > width || 2 * border > height)
        return x != width / 2 || y != height / 2;
    return x < border || y < border || x >= width - border || y >= height - border;
}

} // namespace

TStageEditor::TStageEditor(TCardDocument &document) : FDocument(document) {}

bool TStageEditor::Blocked() const
{
    return FDocument.Playback().EditingBlocked();
}

void TStageEditor::Seek()
{
    FDocument.Playback().Seek();
}

// ----------------------------------------------------------- hit testing

QRect TStageEditor::ItemBounds(const TItemBase &item)
{
    const TItemBounds r = ItemBoundsOf(item);
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}

qint32 TStageEditor::SideButtonAt(const TItemBase &item, int x, int y)
{
    const QRect r = ItemBounds(item);
    const int c = r.right() + item.FEventListX;
    const int d = r.top() + item.FEventListY;
    if (!(c < x && x < c + 20))
        return 0;
    if (d < y && y < d + 20)
        return hkMotionButton;
    if (d + 20 < y && y < d + 40)
        return hkUserEventButton;
    if (d + 40 < y && y < d + 60)
        return hkTimedEventButton;
    return 0;
}

qint32 TStageEditor::ItemHit(const TItemBase &item, bool detailed, int x, int y, qint32 &kind) const
{
    // While a path is drawn the stage shows neither the side buttons nor the markers.
    const bool decorations = FDocument.Playback().FEditMode != emPathDrawing;
    if (detailed && decorations) {
        if (const qint32 button = SideButtonAt(item, x, y)) {
            kind = button;
            return 0;
        }
        if (FViewMarkers) {
            const qint32 event = MarkerAt(item, x, y, kind);
            if (event >= 0)
                return event;
        }
    }
    if (detailed && !item.FCurve.isEmpty())
        for (qsizetype p = 0; p < item.FPathPoints.size() && 6 * p < item.FCurve.size(); ++p)
            if (Near(item.FCurve[6 * p], x, y, 7)) {
                kind = hkHandle;
                return static_cast<qint32>(p);
            }
    const QRect r = ItemBounds(item);
    const TGfxItemBase *gfx = item.FCurrentGfx ? item.FCurrentGfx : item.FGfx;
    if (gfx && x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom()
        && gfx->IsOpaqueAt(x - r.left(), y - r.top())) {
        kind = hkItem;
        return 0;
    }
    if (detailed)
        for (qsizetype i = 0; i < item.FCurve.size(); ++i)
            if (Near(item.FCurve[i], x, y, 5)) {
                kind = hkCurve;
                return static_cast<qint32>(i);
            }
    return -1;
}

TStageHit TStageEditor::StageHitTest(int x, int y) const
{
    const TCard &card = FDocument.Card();
    TItemBase *selected = card.SelectedItem;
    TStageHit hit;
    if (selected) {
        qint32 kind = hkItem;
        const qint32 index = ItemHit(*selected, true, x, y, kind);
        if (index >= 0 && kind != hkItem)
            return {selected, kind, index};
    }
    if (const TScene *scene = card.CurrentScene)
        for (qsizetype i = scene->Items.Count() - 1; i >= 0; --i) {
            TItemBase *item = scene->ItemAt(i);
            const TItemBase *adderOwner = item->FAddedBy ? item->FAddedBy->OwnerItem() : nullptr;
            const bool takesPart = item == selected || item->FFrameState != 0
                || (item->FAddedByUserEvent ? selected && adderOwner == selected : item->FShown || item->FActive);
            qint32 kind = hkItem;
            if (takesPart && ItemHit(*item, false, x, y, kind) >= 0)
                return {item, hkItem, 0};
        }
    if (selected) {
        const QRect r = ItemBounds(*selected);
        if (x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom())
            return {selected, hkItem, 0};
    }
    return hit;
}

qint32 TStageEditor::InfoMessageAt(int x, int y) const
{
    const TStageHit hit = StageHitTest(x, y);
    switch (hit.Kind) {
    case hkItem:
        return hit.Item && HasPath(*hit.Item) ? 2802 : 2800;
    case hkHandle:
        return hit.Index % 2 ? 2940 : 2930;
    case hkColumnMarker:
    case hkCurveMarker:
        return 2945;
    case hkCurve:
        return 2910;
    case hkTimedEventButton:
        return 2850;
    case hkUserEventButton:
        return 2830;
    case hkMotionButton:
        return 2810;
    default:
        return FDocument.Playback().Playing() ? 2792 : 2794;
    }
}

// ------------------------------------------------------------- selection

void TStageEditor::SelectItem(TItemBase *item)
{
    TCard &card = FDocument.Card();
    if (item == card.SelectedItem)
        return;
    card.Selection.ClearItems();
    card.SelectedItem = item;
    emit FDocument.selectionChanged();
    emit FDocument.castListChanged();
}

void TStageEditor::SelectWithEntry(TItemBase *item, qint32 kind, qint32 index)
{
    SelectItem(item);
    TCard &card = FDocument.Card();
    card.Selection.ClearItems();
    if (item)
        card.Selection.AddEntry(item, index);
    FHitKind = kind;
    FHitIndex = index;
}

bool TStageEditor::StageSelected() const
{
    return !FDocument.Card().SelectedItem && FHitKind == hkStage;
}

void TStageEditor::Deselect()
{
    if (Blocked() || CancelDrag())
        return;
    FHitKind = hkItem;
    FHitIndex = 0;
    FDocument.Card().ClearSelection();
    emit FDocument.castListChanged();
    emit FDocument.panelsChanged();
    Seek();
}

// ----------------------------------------------------------------- mouse

void TStageEditor::Capture(bool on)
{
    if (FCaptured == on)
        return;
    FCaptured = on;
    emit FDocument.captureChanged(on);
}

void TStageEditor::MouseDown(Qt::MouseButton button, bool shift, bool secondClick, int x, int y)
{
    FPressed = true;
    if (Blocked() || shift || secondClick)
        return;
    TCard &card = FDocument.Card();
    const bool left = button == Qt::LeftButton;
    TItemBase *previous = card.SelectedItem;
    TStageHit hit = StageHitTest(x, y);
    if (OnBorder(card, x, y))
        hit = TStageHit();
    SelectItem(hit.Item);
    FHitKind = hit.Kind;
    FHitIndex = hit.Index;
    TItemBase *item = hit.Item;

    if (item) {
        if (auto *text = dynamic_cast<TItemText *>(item->FGfx))
            RememberTextDefaults(*text);
        if (item != previous) {
            for (TBaseObject *object : card.CurrentScene->Items.List) {
                auto *other = static_cast<TItemBase *>(object);
                if (other->FAddedBy && other->FAddedByUserEvent && !other->FActive)
                    other->FStartFrame = card.CurrentFrame;
            }
        } else if (item->FAddedBy && !item->FAddedByUserEvent) {
            const qint32 entry = ChainEntryFrame(*item);
            if (card.CurrentFrame < entry)
                card.SetCurTimeLine(entry);
        }
        if (left && FHitKind == hkHandle) {
            // The path editor takes the press over from here.
            card.Selection.ClearItems();
            card.Selection.AddEntry(item, FHitIndex);
            FLastPoint = QPoint(x, y);
            emit FDocument.panelsChanged();
            return;
        }
        if (FHitKind == hkColumnMarker || FHitKind == hkCurveMarker) {
            FDocument.Events().PressMarker();
        } else if (FHitKind != hkCurve && FHitIndex < item->FPathPoints.size()) {
            FPressedPoint = item->FPathPoints[FHitIndex];
        }
        if (left && FHitKind != hkTimedEventButton && FHitKind != hkUserEventButton) {
            Capture(true);
            FDragStarted = false;
            FPressPoint = QPoint(x, y);
        }
        card.Selection.ClearItems();
        card.Selection.AddEntry(item, FHitIndex);
        if (left && FHitKind == hkCurve)
            FPathBlink = true;
    } else {
        card.Selection.ClearItems();
        FHitKind = hkStage;
    }
    emit FDocument.panelsChanged();
    FLastPoint = QPoint(x, y);
    emit FDocument.castListChanged();
    Seek();
}

void TStageEditor::MouseMove(bool leftHeld, int x, int y)
{
    if (FPathBlink && QPoint(x, y) != FLastPoint) {
        FPathBlink = false;
        FPathHidden = false;
    }
    TPlaybackEngine &playback = FDocument.Playback();
    if (playback.Playing()) {
        playback.SetPointer(true, QPoint(x, y));
        return;
    }
    if (playback.FEditMode == emPathDrawing)
        return;
    TItemBase *item = FDocument.Card().SelectedItem;
    if (!FCaptured || !item || !leftHeld)
        return;
    if (FHitKind == hkItem || FHitKind == hkCurve) {
        if (!FDragStarted) {
            const double dx = x - FPressPoint.x(), dy = y - FPressPoint.y();
            if (static_cast<qint64>(std::sqrt(dx * dx + dy * dy)) <= Settings().DragStartDist)
                return;
            FDocument.History().RecordUndo(ucMoveItem);
            FDragStarted = true;
            FDragPoints = item->FPathPoints;
            FDragCurve = item->FCurve;
        }
        MoveSelected(x - FLastPoint.x(), y - FLastPoint.y());
        FLastPoint = QPoint(x, y);
    } else if (FHitKind == hkCurveMarker) {
        FDocument.Events().DragMarkerTo(x, y);
    }
    Seek();
}

TStageRelease TStageEditor::MouseUp(Qt::MouseButton button, int x, int y, TQuestions &questions)
{
    FPathBlink = false;
    FPathHidden = false;
    if (!FPressed) {
        Capture(false);
        return srNothing;
    }
    FPressed = false;
    TPlaybackEngine &playback = FDocument.Playback();
    if (playback.FEditMode == emPathDrawing)
        return srNothing;
    if (playback.Playing()) {
        playback.PlayClick(x, y);
        return srNothing;
    }
    TStageRelease result = srNothing;
    if ((button == Qt::LeftButton || button == Qt::MiddleButton) && FCaptured) {
        // The pointer is free again before a question can come up.
        Capture(false);
        if (FHitKind == hkMotionButton)
            return srMotionButton;
        if (FHitKind == hkCurveMarker) {
            FDocument.Events().EndMarkerDrag(questions);
            emit FDocument.panelsChanged();
        }
        Seek();
    }
    if (button == Qt::RightButton) {
        const bool item = FDocument.Card().SelectedItem != nullptr;
        if (FHitKind == hkHandle)
            result = srPopupBezier;
        else if (FHitKind == hkColumnMarker || FHitKind == hkCurveMarker)
            result = srPopupEventPoint;
        else if (FHitKind == hkItem && item)
            result = srPopupItem;
        else if (FHitKind == hkStage && !item)
            result = srPopupBkd;
    }
    Capture(false);
    return result;
}

bool TStageEditor::CancelDrag()
{
    if (!FCaptured || !FPressed)
        return false;
    TItemBase *item = FDocument.Card().SelectedItem;
    if (FDragStarted && item && (FHitKind == hkItem || FHitKind == hkCurve)) {
        item->FPathPoints = FDragPoints;
        item->FCurve = FDragCurve;
        FDocument.History().DiscardLast();
    }
    if (FHitKind == hkCurveMarker)
        FDocument.Events().CancelMarkerDrag();
    FDragStarted = false;
    FPressed = false;
    FPathBlink = false;
    FPathHidden = false;
    Capture(false);
    Seek();
    return true;
}

void TStageEditor::MoveSelected(int dx, int dy)
{
    TItemBase *item = FDocument.Card().SelectedItem;
    if (!item)
        return;
    ShiftPath(*item, dx, dy);
    if (!item->FPathPoints.isEmpty()) {
        const qint32 first = item->FPathPoints[0];
        emit FDocument.pointToShow(QPoint(PointX(first), PointY(first)));
    }
}

// ------------------------------------------------------------------ keys

int TStageEditor::ArrowStep(bool ctrl, bool shift)
{
    if (ctrl && shift)
        return 20;
    if (shift)
        return 10;
    return ctrl ? 5 : 1;
}

bool TStageEditor::ArrowKey(int key, bool ctrl, bool shift)
{
    if (Blocked() || !FDocument.Card().SelectedItem)
        return false;
    const int step = ArrowStep(ctrl, shift);
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    default:
        return false;
    }
    FDocument.History().RecordUndo(ucMoveItem);
    MoveSelected(dx, dy);
    Seek();
    return true;
}

void TStageEditor::TabKey(bool backward)
{
    if (Blocked())
        return;
    TCard &card = FDocument.Card();
    const TBaseObjectCont *items = card.CurrentItems();
    if (!items)
        return;
    TItemBase *next = nullptr;
    if (TItemBase *selected = card.SelectedItem) {
        const qsizetype i = items->IndexOf(selected) + (backward ? -1 : 1);
        if (i >= 0 && i < items->Count())
            next = items->At<TItemBase>(i);
    } else if (FHitKind == hkStage) {
        if (items->IsEmpty())
            return;
        next = items->At<TItemBase>(backward ? items->Count() - 1 : 0);
    } else {
        return; // nothing selected: Tab has nowhere to start
    }
    if (next) {
        SelectWithEntry(next, hkItem, 0);
        const qint32 first = next->FPathPoints.isEmpty() ? 0 : next->FPathPoints[0];
        emit FDocument.pointToShow(QPoint(PointX(first), PointY(first)));
    } else {
        SelectWithEntry(nullptr, hkStage, 0);
    }
    emit FDocument.castListChanged();
    Seek();
    emit FDocument.panelsChanged();
}

// -------------------------------------------------------------- commands

template <class TReorder> void TStageEditor::ChangeLayer(quint8 undoCode, TReorder reorder)
{
    TCard &card = FDocument.Card();
    TItemBase *item = card.SelectedItem;
    if (Blocked() || !item || !card.CurrentScene)
        return;
    FDocument.History().RecordUndo(undoCode);
    TBaseObjectCont &items = card.CurrentScene->Items;
    reorder(items, item, items.IndexOf(item));
    Seek();
    emit FDocument.castListChanged();
}

void TStageEditor::TopLayer()
{
    ChangeLayer(ucBringToFront, [](TBaseObjectCont &items, TItemBase *item, qsizetype i) {
        if (i != items.Count() - 1) {
            items.Remove(item);
            items.Add(item);
        }
    });
}

void TStageEditor::BottomLayer()
{
    ChangeLayer(ucSendToBack, [](TBaseObjectCont &items, TItemBase *item, qsizetype i) {
        if (i > 0) {
            items.Remove(item);
            items.Insert(0, item);
        }
    });
}

void TStageEditor::LayerUp()
{
    ChangeLayer(ucOneStepForward, [](TBaseObjectCont &items, TItemBase *, qsizetype i) {
        if (i >= 0 && i + 1 < items.Count())
            items.Exchange(i, i + 1);
    });
}

void TStageEditor::LayerDown()
{
    ChangeLayer(ucOneStepBack, [](TBaseObjectCont &items, TItemBase *, qsizetype i) {
        if (i > 0)
            items.Exchange(i, i - 1);
    });
}

void TStageEditor::DuplicateSelectedItem()
{
    TCard &card = FDocument.Card();
    TItemBase *item = card.SelectedItem;
    TScene *scene = card.CurrentScene;
    if (Blocked() || !item || !scene)
        return;
    // Written and read back before the step is recorded: the copy is not in
    // the scene yet, and a failure leaves the history as it was.
    TTextStrMem stream;
    stream.Mode = smClipboard;
    TItemClipboard::WriteItemRecord(stream, *item);
    stream.Reset();
    std::unique_ptr<TItemBase> copy(TItemClipboard::ReadItemRecord(stream, scene));
    FDocument.History().RecordUndo(ucDuplicateItem);
    TItemBase *duplicate = copy.release();
    ShiftPath(*duplicate, 20, 20);
    scene->Items.Add(duplicate);
    duplicate->AssignInstance();
    SelectWithEntry(duplicate, hkItem, 0);
    Seek();
    emit FDocument.castListChanged();
    emit FDocument.panelsChanged();
}

void TStageEditor::RemoveSelectedItem()
{
    if (Blocked())
        return;
    TCard &card = FDocument.Card();
    TItemBase *item = card.SelectedItem;
    if (item && (FHitKind == hkItem || FHitKind == hkHandle || FHitKind == hkMotionButton)) {
        FDocument.History().RecordUndo(ucRemoveItem);
        RemoveItem(item, true);
        FHitKind = hkItem;
        FHitIndex = 0;
        card.ClearSelection();
        emit FDocument.castListChanged();
        Seek();
    } else if (!item && FHitKind == hkStage && card.CurrentStage()) {
        FDocument.History().RecordUndo(ucRemoveBackground);
        card.CurrentStage()->RemoveBackgroundPicture();
        Seek();
    }
    emit FDocument.panelsChanged();
}

void TStageEditor::Center()
{
    TCard &card = FDocument.Card();
    TItemBase *item = card.SelectedItem;
    if (Blocked() || !item || FHitKind != hkItem || item->FPathPoints.isEmpty())
        return;
    FDocument.History().RecordUndo(ucMoveItem);
    const qint32 first = item->FPathPoints[0];
    ShiftPath(*item, card.CardWidth / 2 - PointX(first), card.CardHeight / 2 - PointY(first));
    Seek();
}
