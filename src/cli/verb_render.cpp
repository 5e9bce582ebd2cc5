// sitelarks-cli render: the stage picture of a card at a frame, as the editor
// shows it while editing, written as a picture file of the card's size in
// the format its name says (PNG, BMP, JPEG, ...).
#include "cli/cardsession.h"
#include "cli/stageoptions.h"
#include "cli/cliplay.h"
#include "cli/verbs.h"
#include "document/card.h"
#include "base/error.h"
#include "base/savefile.h"
#include "document/scene.h"
#include "motion/playback.h"
#include "commands/stageediting.h"
#include "commands/stagepicture.h"

namespace {

int RunRender(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("card"), QStringLiteral("The project file (.orv)."));
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("The picture file to write (.png, .bmp, .jpg, ...)."));
    TStageOptions stage;
    stage.AddTo(parser);
    const QCommandLineOption selectOption(
        QStringLiteral("select"),
        QStringLiteral("Select item I (from 1, in painting order) first: its frame, path and side buttons show."),
        QStringLiteral("I"));
    const QCommandLineOption markersOption(QStringLiteral("markers"),
                                           QStringLiteral("Show the timed events on the selected item's path."));
    parser.addOptions({selectOption, markersOption});
    if (!ParseVerbArguments(parser, args, 2, 2))
        return 0;
    stage.Read(parser);
    const int itemNumber = IntOption(parser, QStringLiteral("select"), 0);
    if (parser.isSet(selectOption) && itemNumber < 1)
        throw TCliUsageError(QStringLiteral("--select counts from 1"));
    const QString cardPath = parser.positionalArguments().at(0);
    const QString picturePath = parser.positionalArguments().at(1);
    CliPictureFormat(picturePath); // refused before the card is opened

    TCardSession session(TCardUse::OnlyReads, cardPath);
    if (!session.Open(cardPath))
        throw SitelarksError(QStringLiteral("Cannot open ") + cardPath);
    TCardDocument &document = session.Document();
    TCard &card = document.Card();
    SetSceneNumber(card, stage.SceneNumber);
    if (itemNumber > 0) {
        const qsizetype count = card.CurrentScene->Items.Count();
        if (itemNumber > count)
            throw SitelarksError(QStringLiteral("Scene %1 has no item %2 (it has %3)")
                                     .arg(stage.SceneNumber)
                                     .arg(itemNumber)
                                     .arg(count));
        document.Editing().SelectItem(card.CurrentScene->ItemAt(itemNumber - 1));
    }
    document.Editing().FViewMarkers = parser.isSet(markersOption);
    document.Playback().SeekTo(stage.Frame);

    TStageComposer composer;
    const QImage &picture = composer.ComposeStage(StageComposeInput(document));
    if (picture.isNull())
        throw SitelarksError(QStringLiteral("The card has no stage to draw"));
    WriteCliPicture(picture, picturePath);
    return 0;
}

} // namespace

SITELARKS_CLI_VERB(render, "render CARD.orv OUT.png|.bmp|.jpg [--scene N] [--frame F] [--select I] [--markers]",
                   "Draws the stage of a scene at a frame while editing and writes it as a picture file (PNG, BMP, JPEG, ... by its extension).", RunRender)
