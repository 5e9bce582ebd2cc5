#include "cli/verbs.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {
QList<TCliVerb> &Registry()
{
    static QList<TCliVerb> verbs;
    return verbs;
}
} // namespace

TCliVerbRegistrar::TCliVerbRegistrar(const TCliVerb &verb)
{
    Registry().append(verb);
}

QList<TCliVerb> CliVerbs()
{
    QList<TCliVerb> verbs = Registry();
    std::sort(verbs.begin(), verbs.end(),
              [](const TCliVerb &a, const TCliVerb &b) { return qstrcmp(a.name, b.name) < 0; });
    return verbs;
}

const TCliVerb *FindCliVerb(const QString &name)
{
    for (const TCliVerb &verb : Registry())
        if (name == QLatin1String(verb.name))
            return &verb;
    return nullptr;
}

bool ParseVerbArguments(QCommandLineParser &parser, const QStringList &args, int minPositional,
                        int maxPositional)
{
    const TCliVerb *verb = args.isEmpty() ? nullptr : FindCliVerb(args.first());
    if (verb)
        parser.setApplicationDescription(QString::fromUtf8(verb->description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    parser.addOption(help);
    QStringList argv = args;
    if (!argv.isEmpty())
        argv.first() = QStringLiteral("sitelarks-cli ") + argv.first();
    if (!parser.parse(argv))
        throw TCliUsageError(parser.errorText());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        if (verb) // the generated usage line names the program; show the verb's synopsis
            text.replace(QRegularExpression(QStringLiteral("^Usage: [^\n]*")),
                         QStringLiteral("Usage: sitelarks-cli ") + QString::fromUtf8(verb->synopsis));
        std::fputs(qPrintable(text), stdout);
        return false;
    }
    const qsizetype count = parser.positionalArguments().size();
    if (count < minPositional || (maxPositional >= 0 && count > maxPositional)) {
        const QString usage = verb ? QString::fromUtf8(verb->synopsis) : args.value(0);
        throw TCliUsageError(QStringLiteral("wrong number of arguments; usage: sitelarks-cli ") + usage);
    }
    return true;
}

int IntOption(const QCommandLineParser &parser, const QString &option, int fallback)
{
    if (!parser.isSet(option))
        return fallback;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok)
        throw TCliUsageError(QStringLiteral("--%1 needs an integer, not '%2'").arg(option, parser.value(option)));
    return value;
}

TCliClick ParseCliClick(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+),(-?\\d+)@(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        throw TCliUsageError(QStringLiteral("--click needs X,Y@FRAME, not '%1'").arg(text));
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}
