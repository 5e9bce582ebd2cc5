#include "editor/eventmarkerview.h"

#include "commands/carddocument.h"
#include "commands/eventediting.h"
#include "commands/stageediting.h"
#include "document/card.h"
#include "document/itembase.h"
#include "editor/mainform.h"
#include "editor/stageinput.h"
#include "editor/stageview.h"
#include "motion/playback.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

TEventMarkerInput::TEventMarkerInput(TMainForm &main, TCardDocument &document, TStageView &view, TStageInput &input)
    : QObject(&main), FMain(main), FDocument(document), FView(view), FInput(input)
{
    // Entry 0 adds, entry 1 edits.
    QMenu *interaction = FInput.NewPopup(QStringLiteral("PopupInteraction"));
    FInput.AddEntry(interaction, QStringLiteral("PopupAddUserEvent"), QStringLiteral("Add User Event"),
                    [this] { FDocument.Events().AddUserEvent(); });
    FInput.AddEntry(interaction, QStringLiteral("PopupEditUserEvents"), QStringLiteral("Edit User Events"),
                    [this] { FDocument.Events().EditUserEvents(); });

    QMenu *event = FInput.NewPopup(QStringLiteral("PopupEvent"));
    FInput.AddEntry(event, QStringLiteral("PopupNewTimedEvent"), QStringLiteral("New Timed Event"),
                    [this] { FDocument.Events().NewTimedEvent(); });
    FInput.AddEntry(event, QStringLiteral("PopupEditEvents"), QStringLiteral("Edit Events"),
                    [this] { FDocument.Events().EditTimedEvents(); });

    // A card read anew, an undo, another scene or another selection: the
    // lit button is gone with its item.
    const auto unlit = [this] { FView.SetHoverButton(0); };
    connect(&FDocument, &TCardDocument::cardChanged, this, unlit);
    connect(&FDocument, &TCardDocument::sceneChanged, this, unlit);
    connect(&FDocument, &TCardDocument::selectionChanged, this, unlit);
}

void TEventMarkerInput::UpdatePopup(QMenu *popup)
{
    const TEventsMenuState state = FDocument.Events().MenuState();
    const auto entry = [popup](const char *name) { return popup->findChild<QAction *>(QLatin1String(name)); };
    if (popup->objectName() == QLatin1String("PopupInteraction")) {
        entry("PopupAddUserEvent")->setEnabled(state.NewUserEvent);
        entry("PopupEditUserEvents")->setEnabled(state.EditUserEvent);
    } else if (popup->objectName() == QLatin1String("PopupEvent")) {
        QAction *add = entry("PopupNewTimedEvent");
        add->setText(state.PopupNewTimedCaption);
        add->setEnabled(state.NewTimedEvent);
        entry("PopupEditEvents")->setEnabled(state.EditTimedEvent);
    }
}

void TEventMarkerInput::OpenPopup(QMenu *popup, QPoint point)
{
    UpdatePopup(popup);
    FInput.OnOpenPopup(popup, FView.mapToGlobal(point + QPoint(5, 5)));
}

int TEventMarkerInput::ButtonAt(QPoint point) const
{
    const TItemBase *item = FDocument.Card().SelectedItem;
    if (!item || FMain.Mode() != TMainForm::mdEditing)
        return 0;
    return TStageEditor::SideButtonAt(*item, point.x(), point.y());
}

void TEventMarkerInput::Pressed(Qt::MouseButton button, QPoint point)
{
    const TStageEditor &editing = FDocument.Editing();
    const qint32 kind = FDocument.Card().SelectedItem ? editing.FHitKind : 0;
    const bool side = kind == hkTimedEventButton || kind == hkUserEventButton || kind == hkMotionButton;
    FView.SetHoverButton(side ? kind : 0);
    if (button != Qt::LeftButton)
        return;
    if (kind == hkUserEventButton) {
        OpenPopup(FInput.Popup(QStringLiteral("PopupInteraction")), point);
    } else if (kind == hkTimedEventButton) {
        OpenPopup(FInput.Popup(QStringLiteral("PopupEvent")), point);
        FDocument.Playback().FEditMode = emEditing;
    } else {
        return;
    }
    // The popup took the release: the button lights as the pointer is now.
    FView.SetHoverButton(ButtonAt(FView.mapFromGlobal(QCursor::pos())));
}

void TEventMarkerInput::PointerMoved(QPoint point, bool dragging)
{
    if (!dragging)
        FView.SetHoverButton(ButtonAt(point));
}

void TEventMarkerInput::Released(QPoint point)
{
    FView.SetHoverButton(ButtonAt(point));
}

void TEventMarkerInput::MotionButton()
{
    FMain.UpdateMenus();
    if (QAction *create = FMain.Action(QStringLiteral("MIPathCreate")); create && create->isEnabled())
        create->trigger();
}
