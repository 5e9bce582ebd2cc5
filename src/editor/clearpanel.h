#pragma once
// TClearPanel: a container that never erases its background, so a window's
// painted background shows through and nothing flickers; OnPaint, when set,
// draws the panel's own picture.
#include <QWidget>
#include <functional>

class TClearPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TClearPanel(QWidget *parent = nullptr);

    std::function<void(QPainter &)> OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};
