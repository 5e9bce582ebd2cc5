// sitelarks-cli trace: plays a card (or one of its scenes) frame by frame as
// the editor does, without a window, and writes the state of the stage after
// every tick as one JSON object per line.
#include "cli/cardsession.h"
#include "cli/cliplay.h"
#include "cli/verbs.h"
#include "document/card.h"
#include "base/error.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/scene.h"
#include "motion/playback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

QJsonObject StageState(const TCard &card, qint32 frame, const QStringList &events)
{
    QJsonArray items;
    if (const TScene *scene = card.CurrentScene)
        for (TBaseObject *object : scene->Items.List) {
            const auto *item = static_cast<const TItemBase *>(object);
            const auto *anim = dynamic_cast<const TItemAnim *>(item->FCurrentGfx);
            items.append(QJsonObject{{QStringLiteral("name"), item->DisplayName()},
                                     {QStringLiteral("x"), item->FPosX},
                                     {QStringLiteral("y"), item->FPosY},
                                     {QStringLiteral("shown"), item->FShown},
                                     {QStringLiteral("active"), item->FActive},
                                     {QStringLiteral("anim"), anim ? anim->FFrameIndex : 0}});
        }
    return QJsonObject{{QStringLiteral("frame"), frame},
                       {QStringLiteral("scene"), card.CurrentScene ? card.CurrentScene->Name() : QString()},
                       {QStringLiteral("items"), items},
                       {QStringLiteral("events"), QJsonArray::fromStringList(events)}};
}

void WriteLine(const QJsonObject &state)
{
    const QByteArray line = QJsonDocument(state).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
}

int RunTrace(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    const QCommandLineOption sceneOption(QStringLiteral("scene"),
                                         QStringLiteral("Play only scene N (from 1), as \"Play Scene\" does."),
                                         QStringLiteral("N"));
    const QCommandLineOption framesOption(QStringLiteral("frames"), QStringLiteral("Number of ticks (default 100)."),
                                          QStringLiteral("K"));
    const QCommandLineOption clickOption(
        QStringLiteral("click"),
        QStringLiteral("Release the mouse at stage point X,Y right after tick F (0: after the start); "
                       "its effects are part of that tick's line. May be repeated."),
        QStringLiteral("X,Y@F"));
    const QCommandLineOption seekOption(
        QStringLiteral("seek"), QStringLiteral("Print only the state after a seek to frame F while editing."),
        QStringLiteral("F"));
    parser.addOptions({sceneOption, framesOption, clickOption, seekOption});
    if (!ParseVerbArguments(parser, args, 1, 1))
        return 0;

    const int sceneNumber = IntOption(parser, QStringLiteral("scene"), 0);
    const int frames = IntOption(parser, QStringLiteral("frames"), 100);
    const int seekFrame = IntOption(parser, QStringLiteral("seek"), -1);
    if (parser.isSet(sceneOption) && sceneNumber < 1)
        throw TCliUsageError(QStringLiteral("--scene counts from 1"));
    if (frames < 0)
        throw TCliUsageError(QStringLiteral("--frames cannot be negative"));
    if (parser.isSet(seekOption) && seekFrame < 0)
        throw TCliUsageError(QStringLiteral("--seek needs a frame of 0 or more"));
    QList<TCliClick> clicks;
    for (const QString &text : parser.values(clickOption))
        clicks.append(ParseCliClick(text));

    TCardSession session(TCardUse::OnlyReads, parser.positionalArguments().first()); // reports what goes wrong on stderr
    if (!session.Open(parser.positionalArguments().first()))
        return 1;

    TCard &card = session.Document().Card();
    TPlaybackEngine &engine = session.Document().Playback();
    PrepareCliPlay(card, engine, sceneNumber);

    if (parser.isSet(seekOption)) {
        engine.SeekTo(seekFrame);
        WriteLine(StageState(card, card.CurrentFrame, {}));
        return 0;
    }

    PlayCliTicks(engine, sceneNumber, frames, clicks,
                 [&](int) { WriteLine(StageState(card, engine.PlayFrame(), engine.TakeEvents())); });
    engine.StopPlay();
    std::fflush(stdout);
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(trace, "trace CARD.orv [--scene N] [--frames K] [--click X,Y@F]... [--seek F]",
                   "Plays a card frame by frame and writes the stage after every tick as JSON lines.", RunTrace)
