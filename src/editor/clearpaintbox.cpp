#include "editor/clearpaintbox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TClearPaintBox::TClearPaintBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TClearPaintBox::paintEvent(QPaintEvent *event)
{
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter, event->rect());
    }
}

void TClearPaintBox::mousePressEvent(QMouseEvent *event)
{
    if (OnMouseDown)
        OnMouseDown(event);
    else
        QWidget::mousePressEvent(event);
}

void TClearPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(event);
    else
        QWidget::mouseMoveEvent(event);
}

void TClearPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (OnMouseUp)
        OnMouseUp(event);
    else
        QWidget::mouseReleaseEvent(event);
}
