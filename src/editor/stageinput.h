#pragma once
// TStageInput: the stage view's presses, moves, releases, double clicks and
// the main window's editing keys, handed to the card's stage editing
// (TStageEditor) as they come. What a press hit, when a drag starts, what it
// moves and which step it records are the editor's; this class only confines
// the pointer while a drag holds it, opens the context menu the release asks
// for with its entries enabled for the selection, and lets the path blink
// while the pointer rests on the curve.
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class TCardDocument;
class TMainForm;
class TEventMarkerInput;
class TStageView;

class TStageInput : public QObject
{
    Q_OBJECT
public:
    TStageInput(TMainForm &main, TCardDocument &document, TStageView &view);

    // The main window's keys while editing, and Escape in path mode; true
    // when the key was used.
    bool KeyPress(QKeyEvent *event);
    bool KeyRelease(QKeyEvent *event);

    // "PopupItem", "PopupBezier", "PopupEventPoint", "PopupBkd", or the side
    // buttons' "PopupInteraction" and "PopupEvent".
    QMenu *Popup(const QString &name) const;
    // The side buttons, the event popups and the marker drag's question.
    TEventMarkerInput &Events() const { return *FEvents; }
    // Sets the entries of the popup as it is about to open.
    void UpdatePopup(QMenu *popup);
    // The screen rectangle the pointer is kept in while a drag holds it.
    QRect ConfineRect() const;
    bool Confined() const { return FConfined; }

    // Opens a popup at a screen point (tests replace it to look at the menu
    // instead of running it).
    std::function<void(QMenu *, QPoint)> OnOpenPopup;

    // A popup of the stage found by Popup; an entry that runs its command
    // with the general error handling.
    QMenu *NewPopup(const QString &name);
    void AddEntry(QMenu *popup, const QString &name, const QString &caption, const std::function<void()> &command);

private:
    void MouseDown(QMouseEvent *event, QPoint point);
    void MouseMove(QMouseEvent *event, QPoint point);
    void MouseUp(QMouseEvent *event, QPoint point);
    void DoubleClick(QMouseEvent *event, QPoint point);
    void SetConfined(bool on);
    void BuildPopups();
    // An entry that runs the main menu's entry of the same command.
    void AddMenuEntry(QMenu *popup, const QString &caption, const QString &mainEntry);
    void BlinkTick();

    TMainForm &FMain;
    TCardDocument &FDocument;
    TStageView &FView;
    QList<QMenu *> FPopups;
    TEventMarkerInput *FEvents = nullptr;
    bool FConfined = false;
    bool FHandledKey = false; // the press of this key was used: its release is not
};
