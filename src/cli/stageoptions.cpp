#include "cli/stageoptions.h"

#include "base/error.h"
#include "cli/verbs.h"
#include "document/card.h"

TStageOptions::TStageOptions()
    : FScene(QStringLiteral("scene"), QStringLiteral("Scene N (from 1; default 1)."), QStringLiteral("N")),
      FFrame(QStringLiteral("frame"), QStringLiteral("Frame F (default 0)."), QStringLiteral("F"))
{
}

void TStageOptions::AddTo(QCommandLineParser &parser) const
{
    parser.addOptions({FScene, FFrame});
}

void TStageOptions::Read(const QCommandLineParser &parser)
{
    SceneNumber = IntOption(parser, FScene.names().first(), 1);
    Frame = IntOption(parser, FFrame.names().first(), 0);
    if (SceneNumber < 1)
        throw TCliUsageError(QStringLiteral("--scene counts from 1"));
    if (Frame < 0)
        throw TCliUsageError(QStringLiteral("--frame needs a frame of 0 or more"));
}

void SetSceneNumber(TCard &card, int number)
{
    if (number < 1 || number > card.SceneCount())
        throw SitelarksError(QStringLiteral("The card has no scene %1 (it has %2)").arg(number).arg(card.SceneCount()));
    card.SetScene(card.SceneAt(number - 1));
}
