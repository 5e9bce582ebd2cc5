#pragma once
// TClearPaintBox: a paint box that never erases its background: OnPaint
// draws every pixel of it (a stage view, a preview), so nothing flickers.
// Mouse presses, moves and releases are passed on to the handlers set.
#include <QWidget>
#include <functional>

class QMouseEvent;

class TClearPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TClearPaintBox(QWidget *parent = nullptr);

    std::function<void(QPainter &, const QRect &dirty)> OnPaint;
    std::function<void(QMouseEvent *)> OnMouseDown;
    std::function<void(QMouseEvent *)> OnMouseMove;
    std::function<void(QMouseEvent *)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
