#include "editor/clearpanel.h"

#include <QPainter>

TClearPanel::TClearPanel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void TClearPanel::paintEvent(QPaintEvent *)
{
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter);
    }
}
