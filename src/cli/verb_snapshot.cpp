// sitelarks-cli snapshot: the stage of a scene at a frame saved as a GIF, as
// Take Snapshot saves it.
#include "cli/cardsession.h"
#include "cli/verbs.h"
#include "document/card.h"
#include "base/error.h"
#include "motion/playback.h"
#include "commands/stagepicture.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

int RunSnapshot(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    parser.addPositionalArgument(QStringLiteral("gif"),
                                 QStringLiteral("The GIF to write: its folder and base name (+ \".gif\")."));
    const QCommandLineOption sceneOption(QStringLiteral("scene"), QStringLiteral("Scene N (from 1; default 1)."),
                                         QStringLiteral("N"));
    const QCommandLineOption frameOption(QStringLiteral("frame"), QStringLiteral("Frame F (default 0)."),
                                         QStringLiteral("F"));
    parser.addOptions({sceneOption, frameOption});
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    const int sceneNumber = IntOption(parser, QStringLiteral("scene"), 1);
    const int frame = IntOption(parser, QStringLiteral("frame"), 0);
    if (sceneNumber < 1)
        throw TCliUsageError(QStringLiteral("--scene counts from 1"));
    if (frame < 0)
        throw TCliUsageError(QStringLiteral("--frame needs a frame of 0 or more"));
    const QString gifPath = QFileInfo(parser.positionalArguments().at(1)).absoluteFilePath();
    if (!QFileInfo(QFileInfo(gifPath).absolutePath()).isDir())
        throw SitelarksError(QStringLiteral("No folder %1").arg(QDir::toNativeSeparators(QFileInfo(gifPath).absolutePath())));

    TCardSession session;
    if (!session.Open(parser.positionalArguments().at(0)))
        return 1;
    TCardDocument &document = session.Document();
    TCard &card = document.Card();
    if (sceneNumber > card.SceneCount())
        throw SitelarksError(
            QStringLiteral("The card has no scene %1 (it has %2)").arg(sceneNumber).arg(card.SceneCount()));
    card.SetScene(card.SceneAt(sceneNumber - 1));
    document.Playback().SeekTo(frame);
    const QString written = TakeSnapshot(document, gifPath);
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(written)));
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(snapshot, "snapshot CARD.orv OUT.gif [--scene N] [--frame F]",
                   "Saves the stage of a scene at a frame as a GIF with the transparent colour.", RunSnapshot)
