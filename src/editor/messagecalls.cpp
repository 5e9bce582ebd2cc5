#include "editor/messagecalls.h"

#include "editor/msgform.h"

TEditorMessageHandlers::TEditorMessageHandlers()
{
    FOldMessages = SetMessageHandler([](const QString &title, const QString &text) { ShowMsg(title, text, MsgOk); });
}

TEditorMessageHandlers::~TEditorMessageHandlers()
{
    SetMessageHandler(FOldMessages);
}

std::unique_ptr<TEditorMessageHandlers> InstallEditorMessageHandlers()
{
    return std::make_unique<TEditorMessageHandlers>();
}

bool ConfirmByMsg(const QString &text)
{
    return ShowMsg(QStringLiteral("Confirm"), text, MsgOkCancel) == TStdOrvitForm::mrOk;
}

bool TMsgQuestions::Confirm(const QString &text)
{
    return ConfirmByMsg(text);
}

bool TMsgQuestions::ConfirmReduction(const QString &text, bool &doNotNotifyAgain)
{
    return ShowMsgCheck(QStringLiteral("Notification Message"), text, MsgOkCancel,
                        QStringLiteral("Do not notify again"), doNotNotifyAgain) == TStdOrvitForm::mrOk;
}
