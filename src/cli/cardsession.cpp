#include "cli/cardsession.h"

#include "base/messages.h"
#include "base/tempdir.h"
#include "document/registerclasses.h"
#include "commands/startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {
// The archive's entries are stored whole, so its size is at least what
// unpacking writes; as much again covers the card file written anew beside
// the unpacked one (the card verb), and a margin the rest.
constexpr qint64 WorkingCopyMargin = 1 << 20;
}

TCardSession::TCardSession(TCardUse use, const QString &card)
{
    SetMessageHandler([](const QString &title, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title.toLower()), qPrintable(text));
    });
    TSettingsLocation location;
    location.ApplicationDir = QCoreApplication::applicationDirPath();
    if (use == TCardUse::OnlyReads && qEnvironmentVariableIsEmpty("TMPDIR")) {
        const QFileInfo archive(card);
        if (archive.isFile())
            location.TempParentDir = MemoryTempParent(2 * archive.size() + WorkingCopyMargin);
    }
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
