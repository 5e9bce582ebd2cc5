#include "motion/patheditorpaint.h"

#include "document/gfxitem.h"
#include "document/itembase.h"
#include "motion/drawitem.h"
#include "motion/pathdraw.h"
#include "motion/patheditor.h"
#include "base/pathmath.h"
#include "motion/pathpaint.h"
#include "motion/stagepaint.h"
#include "motion/textlayout.h"

#include <QPainter>
#include <QPolygon>

namespace {

void DrawLabel(QPainter &painter, TPathEditor &editor, TItemBase &item)
{
    DrawItem(item, painter, dmForce);
    const QRect bounds = TPathEditor::ItemBounds(item);
    const QColor red(255, 0, 0);
    FrameRect(painter, bounds, red);
    if (!TextCanBeRendered())
        return;
    const auto font = LetterFont(QStringLiteral("Arial"), 7, 0);
    const QString text = QString::fromLatin1(DragMeText);
    const int left = bounds.left() + 1;
    const int top = bounds.top() + bounds.height() - 1 - font->Height();
    editor.LabelRect = QRect(left, top, font->TextWidth(text), font->Height());
    painter.fillRect(editor.LabelRect, ToQColor(DragMeBackground));
    TLetterPainter letters(painter);
    int x = left;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = NextLetter(text, i);
        letters.Add(font, red.rgb(), x, top, c);
        x += font->Letter(c).Advance;
    }
}

} // namespace

void PaintPathEditorFrame(QImage &buffer, const QImage &stagePicture, TPathEditor &editor, bool recompute,
                          TColor background)
{
    buffer = stagePicture.convertToFormat(QImage::Format_RGB32);
    TItemBase *item = editor.Item();
    if (!item || buffer.isNull())
        return;
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor contrast = ToQColor(ContrastColor(background));

    const TPathEditor::TState state = editor.State();
    if (state == TPathEditor::esCapturing || state == TPathEditor::esCaptured) {
        painter.setPen(contrast);
        painter.drawPolyline(Polyline(editor.Stroke().RawPoints()));
        // The item stands at the start of its path, at its first frame.
        if (TGfxItemBase *gfx = item->FCurrentGfx ? item->FCurrentGfx : item->FGfx)
            gfx->CenterHotSpot();
        if (!item->FPathPoints.isEmpty()) {
            item->FPosX = PointX(item->FPathPoints.first());
            item->FPosY = PointY(item->FPathPoints.first());
        }
        DrawItem(*item, painter, dmForce);
        return;
    }
    if (state == TPathEditor::esWaiting && recompute)
        DrawLabel(painter, editor, *item);
    const QList<qint32> &points = editor.ControlPoints();
    if (points.size() < 2)
        return;
    const QList<qint32> &samples = editor.Samples();
    const qsizetype used = std::min<qsizetype>(samples.size(), SegmentCount(points.size()) * SegmentSteps + 1);
    painter.setPen(contrast);
    painter.drawPolyline(Polyline(samples.first(used)));
    const QList<qint32> &handles = editor.Handles();
    for (qsizetype h = 0; h < handles.size(); ++h) {
        if (h % 2 == 0)
            DrawAnchorHandle(painter, handles[h], AnchorColor(h, handles.size()));
        else
            DrawArrowHandle(painter, samples, h, QColor(0, 255, 0), QColor(0, 255, 0));
    }
}
