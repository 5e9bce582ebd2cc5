// Playing a card read from the input (a card file): its description is
// built, it plays for a few ticks with clicks where the input says, seeks
// and composes its stage, without failing in any way. The input's last
// bytes steer the clicks and the seek.
#include "fuzzenv.h"

#include "base/error.h"
#include "commands/carddocument.h"
#include "commands/stagepicture.h"
#include "document/card.h"
#include "document/textstr.h"
#include "motion/playback.h"
#include "motion/stagecompose.h"
#include "publish/description.h"
#include "publish/exportlists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TCardDocument *document = &FuzzDocument();
    TCard &card = document->Card();
    const QString input = FuzzEnv().Write(QStringLiteral("Card.Dat"), data, size);
    if (!ReadFuzzCard(input))
        return 0;
    card.ClearSelection();
    TExportLists lists;
    const QString description = BuildDescription(card, QStringLiteral("fuzz"), lists);
    FuzzCheck(description.startsWith(QStringLiteral("fuzz/")), description.left(80));

    const uint8_t steer = size > 0 ? data[size - 1] : 0;
    TPlaybackEngine &engine = document->Playback();
    engine.PlayFromFrame = false;
    engine.StopResetFrame = false;
    engine.BannerPlay();
    for (int tick = 0; tick < 24; ++tick) {
        engine.PlayTick();
        if ((tick + steer) % 5 == 0)
            engine.PlayClick((steer * 7 + tick * 13) % qMax(1, card.CardWidth), (steer + tick * 3) % qMax(1, card.CardHeight));
        engine.TakeEvents();
    }
    engine.StopPlay();
    engine.SeekTo(steer);
    TStageComposer composer;
    const QImage &stage = composer.ComposeStage(StageComposeInput(*document));
    FuzzCheck(stage.isNull() || stage.size() == QSize(card.CardWidth, card.CardHeight), input);
    return 0;
}
