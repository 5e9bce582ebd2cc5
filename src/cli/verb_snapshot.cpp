// sitelarks-cli snapshot: the stage of a scene at a frame saved as a GIF, as
// Take Snapshot saves it.
#include "cli/cardsession.h"
#include "cli/stageoptions.h"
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
    TStageOptions stage;
    stage.AddTo(parser);
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    stage.Read(parser);
    const QString gifPath = QFileInfo(parser.positionalArguments().at(1)).absoluteFilePath();
    if (!QFileInfo(QFileInfo(gifPath).absolutePath()).isDir())
        throw SitelarksError(QStringLiteral("No folder %1").arg(QDir::toNativeSeparators(QFileInfo(gifPath).absolutePath())));

    TCardSession session;
    if (!session.Open(parser.positionalArguments().at(0)))
        return 1;
    TCardDocument &document = session.Document();
    TCard &card = document.Card();
    SetSceneNumber(card, stage.SceneNumber);
    document.Playback().SeekTo(stage.Frame);
    const QString written = TakeSnapshot(document, gifPath);
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(written)));
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(snapshot, "snapshot CARD.orv OUT.gif [--scene N] [--frame F]",
                   "Saves the stage of a scene at a frame as a GIF with the transparent colour.", RunSnapshot)
