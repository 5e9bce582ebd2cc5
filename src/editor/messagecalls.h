#pragma once
// Installs the editor as the core's way of talking to the person: messages
// the core reports (ReportMessage) and the questions it asks are answered
// through the message box. The application object calls
// InstallEditorMessageHandlers() once at start-up; the returned guard puts
// the previous handlers back when it goes (tests use it).
#include "base/messages.h"
#include "base/questions.h"

#include <QString>
#include <memory>

class TEditorMessageHandlers
{
public:
    TEditorMessageHandlers();
    ~TEditorMessageHandlers();
    TEditorMessageHandlers(const TEditorMessageHandlers &) = delete;
    TEditorMessageHandlers &operator=(const TEditorMessageHandlers &) = delete;

private:
    TMessageHandler FOldMessages;
};

[[nodiscard]] std::unique_ptr<TEditorMessageHandlers> InstallEditorMessageHandlers();

// An OK/Cancel question in the box titled "Confirm"; true for OK.
bool ConfirmByMsg(const QString &text);

// The core's questions (base/questions.h) answered through the message box.
class TMsgQuestions : public TQuestions
{
public:
    bool Confirm(const QString &text) override;
    bool ConfirmReduction(const QString &text, bool &doNotNotifyAgain) override;
};
