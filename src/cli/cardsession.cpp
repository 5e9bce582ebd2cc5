#include "cli/cardsession.h"

#include "base/messages.h"
#include "document/registerclasses.h"
#include "commands/startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

TCardSession::TCardSession()
{
    SetMessageHandler([](const QString &title, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title.toLower()), qPrintable(text));
    });
    TSettingsLocation location;
    location.ApplicationDir = QCoreApplication::applicationDirPath();
    InitApplication(location, TSearchSetup::Skip); // throws the user's message
    RegisterDocumentClasses();
    FDocument = std::make_unique<TCardDocument>();
    FDocument->NewEmptyProject();
}

TCardSession::~TCardSession()
{
    FDocument.reset();
    ShutdownApplication();
    SetMessageHandler(nullptr);
}

int TCardSession::IncompleteCardExit(int code) const
{
    if (FDocument->UnreadEntries.isEmpty())
        return code;
    std::fprintf(stderr, "error: the result lacks what could not be read from the project file: %s\n",
                 qPrintable(FDocument->UnreadEntries.join(QStringLiteral(", "))));
    return 1;
}

bool TCardSession::Open(const QString &path)
{
    return FDocument->OpenProject(QFileInfo(path).absoluteFilePath());
}
