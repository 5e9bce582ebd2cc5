#pragma once
// TStageView: the paint box of the card's size in the middle of the main
// window. It keeps one TStageComposer and shows the picture composed last:
// the window composes after every seek and play tick (Recompose) and the
// paint event only copies that picture, scaled by nothing but the screen's
// device pixel ratio. The pointer's stage position goes to the info bar and,
// while playing, to the playback's hover test; a release while playing is a
// click on the card. The editing presses, moves and keys belong to the stage
// editing built on top (OnEditMouse* hooks, unset until then).
#include "motion/stagecompose.h"

#include <QWidget>
#include <functional>

class TCardDocument;

class TStageView : public QWidget
{
    Q_OBJECT
public:
    TStageView(TCardDocument &document, QWidget *parent = nullptr);

    // Composes the current scene again and repaints.
    void Recompose();
    // The card's size (after a new card, an undo or a size change).
    void ResizeToCard();
    // The side button drawn lit (hit kind 6, 7 or 8; 0 for none); a change
    // composes again.
    void SetHoverButton(int kind);
    int HoverButton() const { return FHoverButton; }

    TStageComposer &Composer() { return FComposer; }
    const QImage &Picture() const { return FComposer.Picture(); }
    // The stage point under a widget position (1:1; the widget is the card's size).
    static QPoint StagePoint(const QPointF &position);

    // The stage editing's handlers: presses, moves and releases in editing
    // mode, double clicks. Stage coordinates.
    std::function<void(QMouseEvent *, QPoint)> OnEditMouseDown;
    std::function<void(QMouseEvent *, QPoint)> OnEditMouseMove;
    std::function<void(QMouseEvent *, QPoint)> OnEditMouseUp;
    std::function<void(QMouseEvent *, QPoint)> OnEditDoubleClick;

signals:
    // The info-bar number of what lies under the pointer.
    void infoNumber(int number);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TCardDocument &FDocument;
    TStageComposer FComposer;
    int FHoverButton = 0;
};
