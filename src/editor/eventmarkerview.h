#pragma once
// TEventMarkerInput: the stage view's side of events. The three buttons
// beside the selected item light up under the pointer and the user-event and
// timed-event buttons open their popups ("PopupInteraction", "PopupEvent") on
// a left press; the motion button's click creates or continues the path
// through the "&Path" menu's entry. Pressing, dragging and releasing an
// event marker go to the card's stage editing like every other press; the
// question a release may ask ("Events will be merged") is answered here, by
// the message box unless Questions says otherwise.
//
// TStageInput makes one and hands it the presses, moves and releases after
// the stage editing has had them.
#include "editor/messagecalls.h"

#include <QObject>
#include <QPoint>

class QMenu;
class TCardDocument;
class TMainForm;
class TStageInput;
class TStageView;

class TEventMarkerInput : public QObject
{
    Q_OBJECT
public:
    // The popups join the stage input's and open through it.
    TEventMarkerInput(TMainForm &main, TCardDocument &document, TStageView &view, TStageInput &input);

    // Who answers the core's questions during a marker drag (not owned);
    // none: the message box.
    TQuestions *Questions = nullptr;
    TQuestions &CurrentQuestions() { return Questions ? *Questions : FMsgQuestions; }

    // Captions and enabled entries for the selected item, as the popup opens.
    void UpdatePopup(QMenu *popup);

    // After the stage editing took a press: a left press on the user-event
    // or timed-event button opens its popup 5 pixels right of and below the
    // pointer; a press on any side button lights it.
    void Pressed(Qt::MouseButton button, QPoint point);
    // The pointer moved over the stage: the button under it lights up
    // (not while a drag holds the pointer).
    void PointerMoved(QPoint point, bool dragging);
    // After a release: the lit button follows the pointer again.
    void Released(QPoint point);
    // The motion button was clicked.
    void MotionButton();

private:
    void OpenPopup(QMenu *popup, QPoint point);
    // The side button under a stage point (hit kind 6, 7, 8), 0 for none.
    int ButtonAt(QPoint point) const;

    TMainForm &FMain;
    TCardDocument &FDocument;
    TStageView &FView;
    TStageInput &FInput;
    TMsgQuestions FMsgQuestions;
};
