#include "editor/stageinput.h"

#include "commands/carddocument.h"
#include "commands/clipboard.h"
#include "commands/eventediting.h"
#include "commands/pathmenu.h"
#include "commands/propertypanels.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/stage.h"
#include "motion/pathcommands.h"
#include "editor/bezierform.h"
#include "editor/eventmarkerview.h"
#include "editor/mainform.h"
#include "editor/stageview.h"
#include "motion/playback.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The pointer may leave the stage by this much while a drag holds it.
constexpr int ConfineMargin = 150;

QAction *Entry(QMenu *popup, const QString &name)
{
    return popup->findChild<QAction *>(name);
}

} // namespace

TStageInput::TStageInput(TMainForm &main, TCardDocument &document, TStageView &view)
    : QObject(&main), FMain(main), FDocument(document), FView(view)
{
    FView.OnEditMouseDown = [this](QMouseEvent *event, QPoint point) { MouseDown(event, point); };
    FView.OnEditMouseMove = [this](QMouseEvent *event, QPoint point) { MouseMove(event, point); };
    FView.OnEditMouseUp = [this](QMouseEvent *event, QPoint point) { MouseUp(event, point); };
    FView.OnEditDoubleClick = [this](QMouseEvent *event, QPoint point) { DoubleClick(event, point); };
    connect(&FDocument, &TCardDocument::captureChanged, this, [this](bool on) { SetConfined(on); });
    OnOpenPopup = [](QMenu *popup, QPoint at) { popup->exec(at); };
    FEvents = new TEventMarkerInput(main, document, view, *this);

    auto *blink = new QTimer(this);
    blink->setInterval(100);
    connect(blink, &QTimer::timeout, this, [this] { BlinkTick(); });
    blink->start();
    BuildPopups();
}

// ----------------------------------------------------------------- mouse

void TStageInput::MouseDown(QMouseEvent *event, QPoint point)
{
    // The press takes the keyboard from the edit boxes.
    FMain.setFocus();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    FMain.RunCommand([&] { FDocument.Editing().MouseDown(event->button(), shift, false, point.x(), point.y()); });
    FEvents->Pressed(event->button(), point);
    // A left press on a handle of the path goes on in the path editor.
    if (event->button() == Qt::LeftButton && !shift && FDocument.Editing().FHitKind == hkHandle)
        FMain.BezierForm()->HandlePress(point);
}

void TStageInput::MouseMove(QMouseEvent *event, QPoint point)
{
    if (FConfined) {
        // Keep the pointer within reach of the stage while it drags.
        const QRect confine = ConfineRect();
        const QPoint global = event->globalPosition().toPoint();
        const QPoint kept(qBound(confine.left(), global.x(), confine.right()),
                          qBound(confine.top(), global.y(), confine.bottom()));
        if (kept != global) {
            QCursor::setPos(kept);
            point = TStageView::StagePoint(FView.mapFromGlobal(QPointF(kept)));
        }
    }
    const bool left = event->buttons() & Qt::LeftButton;
    FMain.RunCommand([&] { FDocument.Editing().MouseMove(left, point.x(), point.y()); });
    FEvents->PointerMoved(point, FConfined);
}

void TStageInput::MouseUp(QMouseEvent *event, QPoint point)
{
    TStageRelease release = srNothing;
    FMain.RunCommand([&] {
        release = FDocument.Editing().MouseUp(event->button(), point.x(), point.y(), FEvents->CurrentQuestions());
    });
    FEvents->Released(point);
    const char *name = nullptr;
    switch (release) {
    case srMotionButton:
        FEvents->MotionButton();
        return;
    case srPopupItem:
        name = "PopupItem";
        break;
    case srPopupBezier:
        name = "PopupBezier";
        break;
    case srPopupEventPoint:
        name = "PopupEventPoint";
        break;
    case srPopupBkd:
        name = "PopupBkd";
        break;
    default:
        break;
    }
    if (!name)
        return;
    QMenu *popup = Popup(QLatin1String(name));
    UpdatePopup(popup);
    OnOpenPopup(popup, FView.mapToGlobal(point + QPoint(2, 2)));
}

void TStageInput::DoubleClick(QMouseEvent *, QPoint)
{
    TStageEditor &editing = FDocument.Editing();
    editing.Capture(false);
    const TItemBase *item = FDocument.Card().SelectedItem;
    if (item && editing.FHitKind == hkHandle && !item->FCurve.isEmpty())
        FMain.RunCommand([&] { JumpHereCommand(FDocument); });
    else if (item && (editing.FHitKind == hkItem || editing.FHitKind == hkHandle))
        FMain.Action(QStringLiteral("MIItemReplace"))->trigger();
    else if (!item && editing.FHitKind == hkStage)
        FMain.Action(QStringLiteral("MIItemColor"))->trigger();
}

QRect TStageInput::ConfineRect() const
{
    const QRect stage(FView.mapToGlobal(QPoint(0, 0)), FView.size());
    return stage.adjusted(-ConfineMargin, -ConfineMargin, ConfineMargin, ConfineMargin);
}

void TStageInput::SetConfined(bool on)
{
    if (FConfined == on)
        return;
    FConfined = on;
    if (on)
        FView.grabMouse();
    else
        FView.releaseMouse();
}

void TStageInput::BlinkTick()
{
    TStageEditor &editing = FDocument.Editing();
    if (!editing.FPathBlink)
        return;
    editing.FPathHidden = !editing.FPathHidden;
    FMain.RunCommand([this] { FDocument.Playback().Seek(); });
}

// ------------------------------------------------------------------ keys

bool TStageInput::KeyPress(QKeyEvent *event)
{
    // The path editor takes no keys but Escape, which leaves it (the menus,
    // and with them the shortcut of "Dese&lect", are off meanwhile).
    if (FMain.Mode() == TMainForm::mdPathDrawing && event->key() == Qt::Key_Escape)
        return FMain.BezierForm()->Cancel();
    if (FMain.Mode() != TMainForm::mdEditing)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    TStageEditor &editing = FDocument.Editing();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        bool used = false;
        FMain.RunCommand([&] { used = editing.ArrowKey(event->key(), ctrl, shift); });
        return used;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter that an edit box let through (the frame box, a panel's box) is that box's.
        if (qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            return false;
        if (!FDocument.Card().SelectedItem && !editing.StageSelected())
            return false;
        FMain.Action(QStringLiteral("MIItemReplace"))->trigger();
        FHandledKey = true;
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return !ctrl; // taken on release, never a focus change
    default:
        return false;
    }
}

bool TStageInput::KeyRelease(QKeyEvent *event)
{
    if (event->isAutoRepeat() || FMain.Mode() != TMainForm::mdEditing)
        return false;
    if (FHandledKey) {
        FHandledKey = false;
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    TStageEditor &editing = FDocument.Editing();
    TItemClipboard &clipboard = FDocument.Clipboard();
    const int key = event->key();
    bool used = true;
    FMain.RunCommand([&] {
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(modifiers & Qt::ControlModifier))
            editing.TabKey(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier));
        else if (key == Qt::Key_Delete && modifiers == Qt::NoModifier)
            editing.RemoveSelectedItem();
        else if (key == Qt::Key_Insert && modifiers == Qt::ControlModifier)
            clipboard.Copy();
        else if (key == Qt::Key_Delete && (modifiers == Qt::ControlModifier || modifiers == Qt::ShiftModifier)) {
            if (clipboard.CanCopy())
                clipboard.Cut();
        } else if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier) {
            if (clipboard.CanPaste())
                clipboard.Paste();
        } else if (key == Qt::Key_Backspace && modifiers == Qt::AltModifier) {
            FDocument.History().Undo();
        } else
            used = false;
    });
    return used;
}

// ---------------------------------------------------------------- popups

QMenu *TStageInput::NewPopup(const QString &name)
{
    auto *popup = new QMenu(&FMain);
    popup->setObjectName(name);
    FPopups.append(popup);
    return popup;
}

QMenu *TStageInput::Popup(const QString &name) const
{
    for (QMenu *popup : FPopups)
        if (popup->objectName() == name)
            return popup;
    return nullptr;
}

void TStageInput::AddEntry(QMenu *popup, const QString &name, const QString &caption,
                           const std::function<void()> &command)
{
    QAction *entry = popup->addAction(caption);
    entry->setObjectName(name);
    connect(entry, &QAction::triggered, this, [this, command] { FMain.RunCommand(command); });
}

void TStageInput::AddMenuEntry(QMenu *popup, const QString &caption, const QString &mainEntry)
{
    QAction *entry = popup->addAction(caption);
    entry->setObjectName(mainEntry);
    connect(entry, &QAction::triggered, this, [this, mainEntry] {
        if (QAction *main = FMain.Action(mainEntry))
            main->trigger();
    });
}

void TStageInput::BuildPopups()
{
    QMenu *item = NewPopup(QStringLiteral("PopupItem"));
    AddMenuEntry(item, QStringLiteral("Replace"), QStringLiteral("MIItemReplace"));
    AddMenuEntry(item, QStringLiteral("Remove"), QStringLiteral("MIItemDelete"));
    AddMenuEntry(item, QStringLiteral("Duplicate"), QStringLiteral("MIItemDuplicate"));
    QMenu *order = item->addMenu(QStringLiteral("Order"));
    order->menuAction()->setObjectName(QStringLiteral("PopupOrder"));
    AddMenuEntry(order, QStringLiteral("Front"), QStringLiteral("MIOrderFront"));
    AddMenuEntry(order, QStringLiteral("One Step Forward"), QStringLiteral("MIOrderForward"));
    AddMenuEntry(order, QStringLiteral("One Step Backward"), QStringLiteral("MIOrderBackward"));
    AddMenuEntry(order, QStringLiteral("Back"), QStringLiteral("MIOrderBack"));
    QMenu *types = item->addMenu(QStringLiteral("Path Type"));
    types->menuAction()->setObjectName(QStringLiteral("PopupPathType"));
    const char *typeCaptions[] = {"Closed Loop", "Repeat From Beginning", "Stop At End", "Back And Forth"};
    auto *typeGroup = new QActionGroup(types);
    for (int type = 0; type < PathTypeCount; ++type) {
        AddMenuEntry(types, QLatin1String(typeCaptions[type]), QStringLiteral("MIPathType%1").arg(type));
        QAction *entry = types->actions().last();
        entry->setCheckable(true);
        typeGroup->addAction(entry);
    }
    AddMenuEntry(item, QStringLiteral("Remove Path"), QStringLiteral("MIPathRemove"));
    AddMenuEntry(item, QStringLiteral("Center"), QStringLiteral("MIItemCenter"));

    QMenu *bezier = NewPopup(QStringLiteral("PopupBezier"));
    AddEntry(bezier, QStringLiteral("PopupJumpHere"), QStringLiteral("Jump Here"), [this] { JumpHereCommand(FDocument); });
    AddEntry(bezier, QStringLiteral("PopupRemovePoint"), QStringLiteral("Remove Point"),
             [this] { RemovePointCommand(FDocument); });
    AddEntry(bezier, QStringLiteral("PopupAddPoint"), QStringLiteral("Add Point"), [this] { AddPointCommand(FDocument); });
    AddMenuEntry(bezier, QStringLiteral("Straighten Path"), QStringLiteral("MIPathStraighten"));

    QMenu *eventPoint = NewPopup(QStringLiteral("PopupEventPoint"));
    AddEntry(eventPoint, QStringLiteral("PopupDeleteEvent"), QStringLiteral("Delete Event"),
             [this] { FDocument.Events().DeleteEvent(); });

    QMenu *background = NewPopup(QStringLiteral("PopupBkd"));
    AddMenuEntry(background, QStringLiteral("Replace Background"), QStringLiteral("MIItemReplace"));
    AddMenuEntry(background, QStringLiteral("Change Color"), QStringLiteral("MIItemColor"));
    AddMenuEntry(background, QStringLiteral("Remove"), QStringLiteral("MIItemDelete"));
    AddMenuEntry(background, QStringLiteral("Play Scene"), QStringLiteral("MIPlayScene"));
}

void TStageInput::UpdatePopup(QMenu *popup)
{
    // The entries that run a main menu entry follow its state.
    FMain.UpdateMenus();
    const auto follow = [this](QMenu *menu) {
        for (QAction *entry : menu->findChildren<QAction *>())
            if (QAction *main = FMain.Action(entry->objectName()))
                entry->setEnabled(main->isEnabled());
    };
    follow(popup);
    const TCard &card = FDocument.Card();
    const TItemBase *item = card.SelectedItem;
    const QString name = popup->objectName();
    if (name == QLatin1String("PopupItem")) {
        QString replace = QStringLiteral("Replace Image");
        if (item && dynamic_cast<const TItemAnim *>(item->FGfx))
            replace = QStringLiteral("Replace Animation");
        else if (item && dynamic_cast<const TItemText *>(item->FGfx))
            replace = QStringLiteral("Replace Text");
        Entry(popup, QStringLiteral("MIItemReplace"))->setText(replace);
        const TPathMenuState path = PathMenuState(FDocument);
        Entry(popup, QStringLiteral("PopupPathType"))->setEnabled(path.PathType.Enabled);
        Entry(popup, QStringLiteral("MIPathRemove"))->setEnabled(path.Remove.Enabled);
        for (int type = 0; type < PathTypeCount; ++type) {
            QAction *entry = Entry(popup, QStringLiteral("MIPathType%1").arg(type));
            entry->setEnabled(path.PathType.Enabled);
            entry->setChecked(type == path.PathTypeChecked);
        }
        Entry(popup, QStringLiteral("PopupOrder"))->setEnabled(item != nullptr);
    } else if (name == QLatin1String("PopupBezier")) {
        const TPathMenuState path = PathMenuState(FDocument);
        Entry(popup, QStringLiteral("PopupAddPoint"))->setEnabled(CanAddPointHere(FDocument));
        Entry(popup, QStringLiteral("MIPathStraighten"))->setEnabled(path.Straighten.Enabled);
        Entry(popup, QStringLiteral("PopupJumpHere"))->setEnabled(item && !item->FCurve.isEmpty());
    } else if (name == QLatin1String("PopupBkd")) {
        const TStage *stage = card.CurrentStage();
        Entry(popup, QStringLiteral("MIItemDelete"))->setEnabled(stage && !stage->TileName.isEmpty());
    } else {
        FEvents->UpdatePopup(popup);
    }
}
