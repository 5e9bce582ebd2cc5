#pragma once
// Verbs of sitelarks-cli. Each verb lives in its own file verb_<name>.cpp and
// registers itself, so adding one never touches main.cpp:
//
//     static int RunInfo(const QStringList &args)
//     {
//         QCommandLineParser parser;
//         parser.addPositionalArgument("card", "The .orv file.");
//         if (!ParseVerbArguments(parser, args, 1, 1))
//             return 0;                      // --help was shown
//         ...                                // throw SitelarksError on failure
//         return 0;
//     }
//     SITELARKS_CLI_VERB(info, "info CARD.orv", "Shows what a card holds.", RunInfo)
//
// args[0] is the verb's name, the rest its arguments. A SitelarksError thrown
// by a verb prints "error: TEXT" and exits with 1; a TCliUsageError prints
// "error: TEXT" and exits with 2.
#include "commands/viewerplay.h"

#include <QCommandLineParser>
#include <QList>
#include <QStringList>
#include <stdexcept>

struct TCliVerb
{
    const char *name;
    const char *synopsis;    // "name ARGS", shown in the help
    const char *description; // one line
    int (*run)(const QStringList &args);
    // Whether the verb measures or draws text (and so needs the fonts of a
    // GUI application); a verb that does neither starts without them.
    bool usesFonts = true;
};

// Wrong arguments; main exits with 2.
class TCliUsageError : public std::runtime_error
{
public:
    explicit TCliUsageError(const QString &text) : std::runtime_error(text.toStdString()), FText(text) {}
    const QString &Text() const { return FText; }

private:
    QString FText;
};

struct TCliVerbRegistrar
{
    explicit TCliVerbRegistrar(const TCliVerb &verb);
};

#define SITELARKS_CLI_VERB(id, synopsis, description, run) \
    static const TCliVerbRegistrar CliVerbRegistrar_##id({#id, synopsis, description, run});
// A verb whose output never depends on text measures or drawing: it runs
// without a GUI application, so without the font set-up (text items are then
// measured by an estimate that nothing it prints shows).
#define SITELARKS_CLI_VERB_WITHOUT_FONTS(id, synopsis, description, run) \
    static const TCliVerbRegistrar CliVerbRegistrar_##id({#id, synopsis, description, run, false});

// Every registered verb, sorted by name.
QList<TCliVerb> CliVerbs();
const TCliVerb *FindCliVerb(const QString &name);

// Adds --help, parses args (args[0] is the verb), and checks that between
// minPositional and maxPositional (-1: any) positional arguments were given.
// Returns false after printing the verb's help for --help; throws
// TCliUsageError for unknown options or a wrong number of arguments.
bool ParseVerbArguments(QCommandLineParser &parser, const QStringList &args, int minPositional = 0,
                        int maxPositional = -1);

// Parses an integer option value; throws TCliUsageError naming the option.
int IntOption(const QCommandLineParser &parser, const QString &option, int fallback);

// A mouse release at a stage point right after a tick (0: after the start),
// given as X,Y@F; throws TCliUsageError for other text.
using TCliClick = TPlayClick;
TCliClick ParseCliClick(const QString &text);
