// sitelarks-cli card: the card file of a project as Save would write it now.
#include "cli/cardsession.h"
#include "cli/verbs.h"
#include "base/error.h"

#include <QFile>
#include <cstdio>

namespace {

int RunCard(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    if (!ParseVerbArguments(parser, args, 1, 1))
        return 0;
    TCardSession session(TCardUse::OnlyReads, parser.positionalArguments().first());
    if (!session.Open(parser.positionalArguments().first()))
        return 1;
    QFile file(session.Document().WriteCardFile());
    if (!file.open(QIODevice::ReadOnly))
        throw SitelarksError(QStringLiteral("Cannot read ") + file.fileName());
    const QByteArray bytes = file.readAll();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) || std::fflush(stdout) != 0)
        throw SitelarksError(QStringLiteral("Cannot write the card to the standard output"));
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(card, "card CARD.orv", "Writes the card file of a project, as saving it now would, to stdout.", RunCard)
