#include "commands/stageproperties.h"

#include "document/card.h"
#include "document/stage.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "base/datafiles.h"
#include "commands/propertylists.h"
#include "base/settings.h"
#include "commands/stageediting.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 MinStageSide = 10;
constexpr qint32 MaxStageWidth = 800;
constexpr qint32 MaxStageHeight = 600;

qint32 ClampWidth(qint64 w)
{
    return static_cast<qint32>(std::clamp<qint64>(w, MinStageSide, MaxStageWidth));
}

qint32 ClampHeight(qint64 h)
{
    return static_cast<qint32>(std::clamp<qint64>(h, MinStageSide, MaxStageHeight));
}

// other * changedNew / changedOld, rounded.
qint64 Scaled(qint32 other, qint32 changedNew, qint32 changedOld)
{
    if (changedOld <= 0)
        return other;
    return std::llround(double(other) * changedNew / changedOld);
}

} // namespace

TStageProperties::TStageProperties(TCardDocument &document, QObject *parent) : QObject(parent), FDocument(document) {}

bool TStageProperties::Blocked() const
{
    return FDocument.Playback().EditingBlocked();
}

TStage *TStageProperties::Stage() const
{
    return Blocked() ? nullptr : FDocument.Card().CurrentStage();
}

void TStageProperties::Refresh()
{
    FDocument.Playback().Seek();
    emit FDocument.panelsChanged();
}

TStageSizeFields TStageProperties::Fields() const
{
    const TCard &card = FDocument.Card();
    return {card.CardWidth, card.CardHeight, StageSizeIndex(card.CardWidth, card.CardHeight)};
}

// ------------------------------------------------------------- card size

TStageSizeFields TStageProperties::ApplySize(qint32 width, qint32 height, bool widthChanged, bool proportions)
{
    TCard &card = FDocument.Card();
    if (Blocked())
        return Fields();
    if (width == card.CardWidth && height == card.CardHeight) {
        FDocument.Playback().Seek();
        return Fields();
    }
    FDocument.History().RecordUndo(ucChangeCardSize);
    if (proportions) {
        if (widthChanged)
            height = ClampHeight(Scaled(card.CardHeight, width, card.CardWidth));
        else
            width = ClampWidth(Scaled(card.CardWidth, height, card.CardHeight));
    }
    card.CardWidth = width;
    card.CardHeight = height;
    Settings().StageWidth = width;
    Settings().StageHeight = height;
    emit stageResized(width, height);
    Refresh();
    return Fields();
}

TStageSizeFields TStageProperties::EnterStageWidth(const QString &text)
{
    const TCard &card = FDocument.Card();
    return ApplySize(ClampWidth(ParseFieldValue(text)), card.CardHeight, true, Proportions());
}

TStageSizeFields TStageProperties::EnterStageHeight(const QString &text)
{
    const TCard &card = FDocument.Card();
    return ApplySize(card.CardWidth, ClampHeight(ParseFieldValue(text)), false, Proportions());
}

TStageSizeFields TStageProperties::ChooseStageSize(qsizetype index)
{
    // The entry itself, not the first line whose text contains its name:
    // "Square" must not become "Square Button".
    const QList<TStageSizePreset> &presets = DataLists().StageSizes;
    if (index < 0 || index >= presets.size() || !presets[index].IsValid())
        return Fields();
    return ApplySize(ClampWidth(presets[index].Width), ClampHeight(presets[index].Height), true, false);
}

void TStageProperties::SetProportions(bool on)
{
    Settings().StageProportions = on;
}

bool TStageProperties::Proportions() const
{
    return Settings().StageProportions;
}

// ---------------------------------------------------------------- border

bool TStageProperties::SetBorderVisible(bool pressed)
{
    TStage *stage = Stage();
    if (!stage)
        return false;
    stage->BorderVisible = pressed;
    Settings().BorderVisible = pressed;
    Refresh();
    return true;
}

qint32 TStageProperties::EnterBorderWidthText(const QString &text)
{
    const qint32 width = ParseBoxValue(text, 0, 1, 99);
    if (TStage *stage = Stage()) {
        if (width != stage->BorderWidth) {
            FDocument.History().RecordUndo(ucChangeBorder);
            stage->BorderWidth = width;
            Settings().BorderWidth = width;
        }
        Refresh();
    }
    return width;
}

bool TStageProperties::ChangeBorderColor(TColor color)
{
    TStage *stage = Stage();
    if (!stage || color == stage->BorderColor)
        return false;
    FDocument.History().RecordUndo(ucChangeBorder);
    stage->BorderColor = color;
    Settings().BorderColor = color;
    Refresh();
    return true;
}

// -------------------------------------------------------- colour and tile

bool TStageProperties::ChangeBackgroundColor(TColor color)
{
    TStage *stage = Stage();
    if (!stage || color == stage->Color)
        return false;
    FDocument.History().RecordUndo(ucChangeColor);
    stage->SetColor(color);
    Settings().StageColor = color;
    Refresh();
    emit FDocument.castListChanged();
    return true;
}

bool TStageProperties::SetTileButton(bool pressed)
{
    TStage *stage = Stage();
    if (!stage || FDocument.Card().SelectedItem || !FDocument.Editing().StageSelected()
        || pressed == (stage->TileStyle == tsTile))
        return false;
    FDocument.History().RecordUndo(ucChangeBackgroundTile);
    stage->SetTileStyle(pressed ? tsTile : tsBackground);
    Refresh();
    return true;
}

bool TStageProperties::MenuTile()
{
    const TStage *stage = Stage();
    return stage && SetTileButton(stage->TileStyle != tsTile);
}
