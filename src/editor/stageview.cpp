#include "editor/stageview.h"

#include "commands/carddocument.h"
#include "commands/stageediting.h"
#include "commands/stagepicture.h"
#include "document/card.h"
#include "motion/playback.h"

#include <QMouseEvent>
#include <QPainter>

TStageView::TStageView(TCardDocument &document, QWidget *parent) : QWidget(parent), FDocument(document)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    ResizeToCard();
}

void TStageView::ResizeToCard()
{
    const TCard &card = FDocument.Card();
    setFixedSize(qMax(1, int(card.CardWidth)), qMax(1, int(card.CardHeight)));
}

void TStageView::Recompose()
{
    FComposer.ComposeStage(StageComposeInput(FDocument, FHoverButton));
    update();
}

void TStageView::SetHoverButton(int kind)
{
    if (kind == FHoverButton)
        return;
    FHoverButton = kind;
    Recompose();
}

QPoint TStageView::StagePoint(const QPointF &position)
{
    return QPoint(qFloor(position.x()), qFloor(position.y()));
}

void TStageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &picture = FComposer.Picture();
    if (picture.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // One stage pixel per logical pixel: on a 2x screen each is doubled, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), picture.size()), picture);
}

void TStageView::mousePressEvent(QMouseEvent *event)
{
    if (FDocument.Playback().Playing())
        return;
    if (OnEditMouseDown)
        OnEditMouseDown(event, StagePoint(event->position()));
}

void TStageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = StagePoint(event->position());
    TPlaybackEngine &playback = FDocument.Playback();
    playback.SetPointer(true, point);
    emit infoNumber(FDocument.Editing().InfoMessageAt(point.x(), point.y()));
    if (!playback.Playing() && OnEditMouseMove)
        OnEditMouseMove(event, point);
}

void TStageView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = StagePoint(event->position());
    TPlaybackEngine &playback = FDocument.Playback();
    if (playback.Playing()) {
        if (event->button() == Qt::LeftButton)
            playback.PlayClick(point.x(), point.y());
        return;
    }
    if (OnEditMouseUp)
        OnEditMouseUp(event, point);
}

void TStageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (FDocument.Playback().Playing())
        return;
    if (OnEditDoubleClick)
        OnEditDoubleClick(event, StagePoint(event->position()));
}

void TStageView::leaveEvent(QEvent *event)
{
    FDocument.Playback().SetPointer(false);
    QWidget::leaveEvent(event);
}
