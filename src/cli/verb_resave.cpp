// sitelarks-cli resave: opens a project and saves it under another name, in
// the current layout.
#include "cli/cardsession.h"
#include "cli/verbs.h"

namespace {

int RunResave(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("The project file to read (.orv)."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The project file to write (.orv)."));
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    const QStringList files = parser.positionalArguments();
    TCardSession session;
    if (!session.Open(files[0]))
        return 1;
    if (!session.Document().SaveAs(files[1]))
        return 1;
    return session.IncompleteCardExit(0);
}

} // namespace

SITELARKS_CLI_VERB(resave, "resave IN.orv OUT.orv", "Opens a project and saves it again, in the current layout.", RunResave)
