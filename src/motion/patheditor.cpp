#include "motion/patheditor.h"

#include "document/gfxitem.h"
#include "document/itembase.h"
#include "motion/pathcommands.h"
#include "base/pathmath.h"

#include <algorithm>
#include <cstdlib>

QRect TPathEditor::ItemBounds(const TItemBase &item)
{
    const TGfxItemBase *gfx = item.FCurrentGfx ? item.FCurrentGfx : item.FGfx;
    const int width = gfx ? gfx->GetWidth() : 0;
    const int height = gfx ? gfx->GetHeight() : 0;
    const int left = item.FPosX - item.FHalfWidth - item.FMarginLeft;
    const int top = item.FPosY - item.FHalfHeight;
    return QRect(left, top, width + item.FMarginRight, height);
}

void TPathEditor::Start(bool create, TItemBase *item, qsizetype handleIndex)
{
    FItem = item;
    FHandleIndex = handleIndex;
    FControlPoints.clear();
    FHandles.clear();
    FSamples.clear();
    if (create) {
        FStroke.Clear();
        FState = esWaiting;
        return;
    }
    FSelectedHandle = -1;
    FControlPoints = item->FPathPoints;
    FHandles = QList<qint32>(FControlPoints.size(), 0);
    FSamples = QList<qint32>(item->FCurve.size(), 0);
    FState = esIdle;
    FClosedEndDrag = false;
    Redraw(true);
}

QList<qsizetype> TPathEditor::SegmentsToRecompute() const
{
    const qsizetype m = SegmentCount(FControlPoints.size());
    QList<qsizetype> segments;
    for (qsizetype k = 0; k < m; ++k) {
        bool changed;
        if (FSelectedHandle < 0)
            changed = true;
        else if (FClosedEndDrag)
            // Dragging the joined ends moves the first two and the last two segments.
            changed = k < 2 || k >= m - 2;
        else
            changed = k >= FSelectedHandle / 2 - 1 && k <= FSelectedHandle / 2 + 1;
        if (changed)
            segments.append(k);
    }
    return segments;
}

void TPathEditor::ComputeSegment(qsizetype k)
{
    const qsizetype base = SegmentSteps * k;
    for (int i = 0; i < SamplesPerSegment; ++i)
        FSamples[base + i] = SegmentSample(FControlPoints, 2 * k, i);
    FHandles[2 * k] = FSamples[base];
    FHandles[2 * k + 1] = FSamples[base + 6];
    FHandles[2 * k + 2] = FSamples[base + SegmentSteps];
}

void TPathEditor::Redraw(bool recompute)
{
    if ((FState == esIdle || FState == esDragging) && FControlPoints.size() >= 2) {
        const qsizetype m = SegmentCount(FControlPoints.size());
        if (FSamples.size() < m * SegmentSteps + 1)
            FSamples.resize(m * SegmentSteps + 1);
        if (FHandles.size() < FControlPoints.size())
            FHandles.resize(FControlPoints.size());
        for (qsizetype k : SegmentsToRecompute())
            ComputeSegment(k);
    }
    if (OnPaint)
        OnPaint(recompute);
}

void TPathEditor::ToggleLabel()
{
    FLabelShown = !FLabelShown;
    Redraw(FLabelShown);
}

void TPathEditor::MouseDown(int x, int y, TButton button)
{
    if (button != mbLeft || !FItem)
        return;
    if (FState == esWaiting) {
        if (!ItemBounds(*FItem).contains(x, y) && !LabelRect.contains(x, y))
            return;
        FGrabX = FItem->FPosX - x;
        FGrabY = FItem->FPosY - y;
        if (FItem->FPathPoints.size() > 1) {
            // The path is cut where the item stands; the stroke continues it.
            TrimPath(*FItem);
            if (OnComposeStage)
                OnComposeStage();
        }
        FState = esCapturing;
        FStroke.Start(PackPoint(x + FGrabX, y + FGrabY));
        return;
    }
    if (FState == esIdle && !FControlPoints.isEmpty()) {
        for (qsizetype h = 0; h < FHandles.size(); ++h) {
            if (std::abs(PointX(FHandles[h]) - x) <= HandleReach && std::abs(PointY(FHandles[h]) - y) <= HandleReach) {
                FSelectedHandle = h;
                FState = esDragging;
                FClosedEndDrag = (h == 0 || h == FHandles.size() - 1) && FItem->FPathDirType == 1;
                return;
            }
        }
    }
}

void TPathEditor::MouseMove(int x, int y)
{
    if (!FItem)
        return;
    if (FState == esCapturing) {
        const qint32 p = PackPoint(x + FGrabX, y + FGrabY);
        if (!FStroke.Offer(p))
            return;
        // The item follows the pen while the stroke is drawn.
        if (FItem->FPathPoints.isEmpty())
            FItem->FPathPoints.append(p);
        else
            FItem->FPathPoints[0] = p;
        FItem->FPosX = PointX(p);
        FItem->FPosY = PointY(p);
        Redraw(true);
        return;
    }
    if (FState == esDragging) {
        const qint32 mouse = PackPoint(x, y);
        if (FClosedEndDrag) {
            FControlPoints.first() = mouse;
            FControlPoints.last() = mouse;
        } else if (FSelectedHandle < FControlPoints.size()) {
            FControlPoints[FSelectedHandle] = InverseSolve(FControlPoints, FSelectedHandle, mouse);
        }
        Redraw(true);
    }
}

void TPathEditor::MouseUp()
{
    if (FState == esCapturing && FItem) {
        FState = esCaptured;
        FControlPoints = FStroke.Simplify();
        FHandles = FControlPoints;
        FSamples = QList<qint32>(SegmentCount(FControlPoints.size()) * SegmentSteps + 1, 0);
        FState = esIdle;
        CommitStroke();
        if (OnCommitted)
            OnCommitted();
        return;
    }
    if (FState == esDragging && FItem) {
        if (FItem->FPathDirType != 1 && FControlPoints.size() >= 2
            && TPathStroke::EndsMeet(FControlPoints.first(), FControlPoints.last())) {
            FItem->FPathDirType = 1;
            if (FSelectedHandle != 0)
                FControlPoints.last() = FControlPoints.first();
            else
                FControlPoints.first() = FControlPoints.last();
        }
        CommitPoints();
        FState = esIdle;
        Redraw(true);
        if (OnCommitted)
            OnCommitted();
        return;
    }
    Redraw(true);
}

void TPathEditor::CommitStroke()
{
    QList<qint32> points;
    const QList<qint32> &kept = FItem->FPathPoints;
    if (kept.size() > 1) {
        // The item's point 0 was overwritten while drawing; sample 0 still holds it.
        points.append(FItem->FCurve.isEmpty() ? kept[0] : FItem->FCurve[0]);
        points.append(kept.mid(1, kept.size() - 2));
    }
    points.append(FControlPoints);
    // Only a real path closes: a stroke too short for a segment stays a point.
    if (points.size() >= 3 && TPathStroke::EndsMeet(points.first(), points.last())) {
        FItem->FPathDirType = 1;
        points.last() = points.first();
    }
    FControlPoints = points;
    CommitPoints();
}

void TPathEditor::CommitPoints()
{
    FItem->FPathPoints = FControlPoints;
    FItem->RebuildCurve();
}
