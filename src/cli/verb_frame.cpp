// sitelarks-cli frame: the stage as a viewer sees it while the card plays,
// after F ticks from the start (no editing marks), written as a PNG file of
// the card's size. The browser player draws the same picture for the frame.
#include "cli/cardsession.h"
#include "cli/cliplay.h"
#include "cli/verbs.h"
#include "base/error.h"
#include "document/card.h"
#include "document/scene.h"
#include "motion/playback.h"


namespace {

int RunFrame(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("The PNG file to write."));
    const QCommandLineOption frameOption(QStringLiteral("frame"), QStringLiteral("Ticks from the start (required)."),
                                         QStringLiteral("F"));
    const QCommandLineOption sceneOption(QStringLiteral("scene"),
                                         QStringLiteral("Play only scene N (from 1), as \"Play Scene\" does."),
                                         QStringLiteral("N"));
    const QCommandLineOption clickOption(
        QStringLiteral("click"),
        QStringLiteral("Release the mouse at stage point X,Y right after tick F (0: after the start). May be repeated."),
        QStringLiteral("X,Y@F"));
    parser.addOptions({frameOption, sceneOption, clickOption});
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    if (!parser.isSet(frameOption))
        throw TCliUsageError(QStringLiteral("--frame F is required"));
    const int frames = IntOption(parser, QStringLiteral("frame"), 0);
    const int sceneNumber = IntOption(parser, QStringLiteral("scene"), 0);
    if (frames < 0)
        throw TCliUsageError(QStringLiteral("--frame needs a frame of 0 or more"));
    if (parser.isSet(sceneOption) && sceneNumber < 1)
        throw TCliUsageError(QStringLiteral("--scene counts from 1"));
    QList<TCliClick> clicks;
    for (const QString &text : parser.values(clickOption))
        clicks.append(ParseCliClick(text));
    const QString picturePath = parser.positionalArguments().at(1);
    CliPictureFormat(picturePath); // refused before the card is opened

    TCardSession session(TCardUse::OnlyReads, parser.positionalArguments().at(0));
    if (!session.Open(parser.positionalArguments().at(0)))
        return 1;
    TCard &card = session.Document().Card();
    TPlaybackEngine &engine = session.Document().Playback();
    PrepareCliPlay(card, engine, sceneNumber);
    PlayCliTicks(engine, sceneNumber, frames, clicks, nullptr);

    const QImage picture = ViewerPicture(card);
    engine.StopPlay();
    if (picture.isNull())
        throw SitelarksError(QStringLiteral("The card has no stage to draw"));
    WriteCliPicture(picture, picturePath);
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(frame, "frame CARD.orv OUT.png --frame F [--scene N] [--click X,Y@F]...",
                   "Draws the stage as a viewer sees it while playing, after F ticks, and writes it as a PNG file.",
                   RunFrame)
