#include "base/messages.h"

#include <cstdio>

namespace {
TMessageHandler &Handler()
{
    static TMessageHandler handler;
    return handler;
}
}

void ReportMessage(const QString &title, const QString &text)
{
    if (Handler()) {
        Handler()(title, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
}

TMessageHandler SetMessageHandler(TMessageHandler handler)
{
    TMessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}
