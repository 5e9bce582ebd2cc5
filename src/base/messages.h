#pragma once
// Messages for the user that do not stop the operation in progress ("Error",
// "Warning", "Information" boxes). The editor installs a handler that shows a
// message box; the command line prints to stderr; tests collect them.
#include <QString>
#include <functional>

using TMessageHandler = std::function<void(const QString &title, const QString &text)>;

// Shows (or records) one message. Without an installed handler the message is
// written to stderr as "title: text".
void ReportMessage(const QString &title, const QString &text);

// Installs a handler; returns the previous one so a caller can restore it.
TMessageHandler SetMessageHandler(TMessageHandler handler);
