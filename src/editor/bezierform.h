#pragma once
// TBezierForm: the path editor on the stage view. While the card is in
// path mode it takes the view's presses, moves and releases (the mouse is
// held by the view from press to release, wherever the pointer goes) and
// paints the editor's frame instead of the stage picture; every move is
// painted at the screen's next refresh; the info bar names what lies under
// the pointer. The drawing itself, the undo steps and the mode are the
// card's (TPathDrawing).
//
//     form.CreateOrContinue();          // "&Create Motion Path", the motion button
//     form.HandlePress(point);          // a left press hit a handle of the path
#include "commands/pathdrawing.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

class TCardDocument;
class TMainForm;
class TStageView;

class TBezierForm : public QObject
{
    Q_OBJECT
public:
    TBezierForm(TMainForm &main, TCardDocument &document, TStageView &view);

    void CreateOrContinue();
    // After the stage editing took a left press on a path handle.
    void HandlePress(QPoint point);
    // Escape, or another command of the window while a path is drawn: path
    // mode ends, a stroke or drag not yet released put back. False when not
    // in path mode.
    bool Cancel();

    TPathDrawing &Drawing() { return FDrawing; }
    // The "DRAG ME!" label blinks at this interval while waiting for the stroke.
    static constexpr int LabelBlinkMs = 200;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Paint();

    TMainForm &FMain;
    TStageView &FView;
    TPathDrawing FDrawing;
    QTimer FBlink;
};
