// sitelarks-cli describe: the card description an export writes into its
// ".dsc" file.
#include "cli/cardsession.h"
#include "cli/verbs.h"
#include "base/error.h"
#include "publish/description.h"
#include "publish/exportlists.h"

#include <QFileInfo>
#include <cstdio>

namespace {

int RunDescribe(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("Export base name (default: the card file's base name)."),
                                  QStringLiteral("BASE"));
    parser.addOption(name);
    if (!ParseVerbArguments(parser, args, 1, 1))
        return 0;
    const QString file = parser.positionalArguments().first();
    const QString base = parser.isSet(name) ? parser.value(name) : QFileInfo(file).completeBaseName();
    TCardSession session(TCardUse::OnlyReads, file);
    if (!session.Open(file))
        return 1;
    TExportLists lists;
    const QByteArray text = BuildDescription(session.Document().Card(), base, lists).toUtf8() + '\n';
    if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size()) || std::fflush(stdout) != 0)
        throw SitelarksError(QStringLiteral("Cannot write the description to the standard output"));
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(describe, "describe CARD.orv [--name BASE]",
                   "Prints the card description that exporting writes into BASE.dsc.", RunDescribe)
