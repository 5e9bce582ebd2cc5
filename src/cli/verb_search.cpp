// sitelarks-cli search: the results the search engine window shows for a
// typed word: the nearest topic is searched, the best matches come first and
// the page is filled with associations of the best match.
#include "cli/verbs.h"
#include "base/error.h"
#include "base/messages.h"
#include "base/settings.h"
#include "commands/startup.h"
#include "media/medialib.h"
#include "search/searchsession.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

TSearchCategory ParseCategory(const QString &text)
{
    if (text == QLatin1String("image"))
        return scImage;
    if (text == QLatin1String("animation"))
        return scAnimation;
    if (text == QLatin1String("background"))
        return scBackground;
    throw TCliUsageError(QStringLiteral("--category is image, animation or background, not '%1'").arg(text));
}

struct TShutdown
{
    ~TShutdown() { ShutdownApplication(); }
};

int RunSearch(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("query"), QStringLiteral("The word typed into the search box."));
    const QCommandLineOption category(QStringLiteral("category"),
                                      QStringLiteral("image (default), animation or background."),
                                      QStringLiteral("CATEGORY"), QStringLiteral("image"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Writes the results as JSON."));
    const QCommandLineOption appDir(QStringLiteral("appdir"),
                                    QStringLiteral("Application directory (default: the program's)."),
                                    QStringLiteral("DIR"));
    parser.addOptions({category, json, appDir});
    if (!ParseVerbArguments(parser, args, 1, 1))
        return 0;
    const TSearchCategory searchCategory = ParseCategory(parser.value(category));

    QStringList messages;
    const TMessageHandler old = SetMessageHandler([&messages](const QString &title, const QString &text) {
        messages << text;
        std::fprintf(stderr, "%s: %s\n", qPrintable(title.toLower()), qPrintable(text));
    });
    TSettingsLocation location;
    location.ApplicationDir = parser.isSet(appDir) ? parser.value(appDir) : QCoreApplication::applicationDirPath();
    InitApplication(location); // throws the user's message; sets up the search data
    TShutdown shutdown;
    if (!Settings().SearchEnabled)
        throw SitelarksError(QStringLiteral("the media libraries are switched off (SearchEnabled) in ") +
                             SettingsLocation().InstallIniPath);

    TSearchSession session(SearchData());
    session.Init(searchCategory);
    session.SetSearchText(TSearchSession::FilterTyped(parser.positionalArguments().first()));
    const bool found = session.TopicFound();
    if (found)
        session.SearchBtnClick();
    const QString topic = found ? session.NearestTopic() : QString();

    // Each result's score against the searched word.
    QStringList matches;
    QList<int> scores;
    session.Engine().AssociateKeywords(topic, {topic}, false, matches, &scores);
    const TSearchEngine &engine = session.Engine();
    QJsonArray rows;
    QString text = found ? QStringLiteral("topic: %1 (%2 results, %3)\n")
                               .arg(topic)
                               .arg(session.FoundCount())
                               .arg(session.PageLabel().toLower())
                         : QStringLiteral("Not Available!\n");
    for (int rank = 0; rank < session.Results().size(); ++rank) {
        const QString &name = session.Results()[rank];
        const int index = engine.IndexOfName(name);
        if (index < 0)
            continue;
        const TItem &item = engine.Item(index);
        const qsizetype at = matches.indexOf(name);
        const int score = at >= 0 ? scores[at] : 0;
        rows.append(QJsonObject{{"rank", rank + 1},
                                {"score", score},
                                {"displayName", item.DisplayName},
                                {"name", item.Name},
                                {"essence", item.Essence},
                                {"keywords", QJsonArray::fromStringList(item.Keywords)},
                                {"frames", item.Frames},
                                {"association", at < 0}});
        text += QStringLiteral("%1 %2  %3  %4%5\n")
                    .arg(rank + 1, 3)
                    .arg(score, 5)
                    .arg(item.DisplayName.leftJustified(32, u' ', true), item.Name,
                         at < 0 ? QStringLiteral("  (association)") : QString());
    }
    SetMessageHandler(old);
    if (parser.isSet(json)) {
        const QJsonObject out{{"query", parser.positionalArguments().first()},
                              {"category", parser.value(category)},
                              {"topic", found ? QJsonValue(topic) : QJsonValue()},
                              {"messages", QJsonArray::fromStringList(messages)},
                              {"results", rows}};
        std::fputs(QJsonDocument(out).toJson().constData(), stdout);
    } else {
        std::fputs(qPrintable(text), stdout);
    }
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(search, "search QUERY [--category image|animation|background] [--json] [--appdir DIR]",
                   "Shows the media-library objects the search engine window finds for a word, best first.",
                   RunSearch)
