#pragma once
// Collecting the messages that the code under test reports (ReportMessage)
// instead of printing them.
//
//     TMessageCollector messages;
//     ...
//     QCOMPARE(messages.Messages, QStringList{"Error|Not a Sitelarks Project"});
#include "base/messages.h"

#include <QString>
#include <QStringList>

// Collects the messages reported while it lives, as "title|text".
class TMessageCollector
{
public:
    TMessageCollector()
    {
        FOld = SetMessageHandler([this](const QString &title, const QString &text) {
            Messages << title + u'|' + text;
        });
    }
    ~TMessageCollector() { SetMessageHandler(FOld); }
    TMessageCollector(const TMessageCollector &) = delete;
    TMessageCollector &operator=(const TMessageCollector &) = delete;

    QStringList Messages;

private:
    TMessageHandler FOld;
};
