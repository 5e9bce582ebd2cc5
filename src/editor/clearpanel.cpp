#include "editor/clearpanel.h"

#include <QPainter>

TClearPanel::TClearPanel(QWidget *parent) : QWidget(parent)
{
    // Not opaque: what lies below (the window's painted background) shows
    // through wherever OnPaint draws nothing.
    setAutoFillBackground(false);
}

void TClearPanel::paintEvent(QPaintEvent *)
{
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(painter);
    }
}
