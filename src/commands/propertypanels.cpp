#include "commands/propertypanels.h"

#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/stage.h"
#include "motion/pathcommands.h"
#include "commands/carddocument.h"
#include "base/datafiles.h"
#include "commands/propertylists.h"
#include "base/settings.h"
#include "commands/stageediting.h"

#include <algorithm>

namespace {

bool HasPath(const TItemBase &item)
{
    return item.FPathPoints.size() >= 2;
}

bool HasBackgroundPicture(const TStage *stage)
{
    return stage && !stage->TileName.isEmpty();
}

void FillText(TTextPanel &panel, const TItemText &text)
{
    panel.Visible = true;
    panel.FontName = text.Font.Name;
    panel.Size = text.Font.Size;
    panel.Spacing = text.Spacing;
    panel.Bold = text.TextStyle & 1;
    panel.Italic = text.TextStyle & 2;
    panel.Align = text.TextAlign;
    panel.Color = text.Font.Color;
    panel.EffectsPressed = text.EffectsEnabled;
    for (qsizetype i = 0; i < UserEffects().size(); ++i)
        panel.Effects[i] = text.HasEffect(UserEffects()[i]);
    panel.EffectControlsEnabled = text.EffectsEnabled;
    panel.EffectLabelColor = text.EffectsEnabled ? EffectLabelEnabled : EffectLabelDisabled;
    panel.EffectTempo = TempoDelay(text.EffectDelay);
}

void FillStage(TStagePanel &panel, const TCard &card, const TStage &stage)
{
    panel.Visible = true;
    panel.BorderVisiblePressed = stage.BorderVisible;
    panel.BorderWidthEnabled = stage.BorderVisible;
    panel.TileDimmed = !HasBackgroundPicture(&stage);
    panel.TilePressed = HasBackgroundPicture(&stage) && stage.TileStyle == tsTile;
    panel.BorderWidth = stage.BorderWidth;
    panel.Width = card.CardWidth;
    panel.Height = card.CardHeight;
    panel.SizeIndex = StageSizeIndex(card.CardWidth, card.CardHeight);
    panel.Proportions = Settings().StageProportions;
    panel.Color = stage.Color;
    panel.BorderColor = stage.BorderColor;
}

void Show(TMenuEntryState &entry, bool enabled = true)
{
    entry.Visible = true;
    entry.Enabled = enabled;
}

} // namespace

TPanelState UpdatePanels(TCardDocument &document)
{
    TPanelState state;
    const TCard &card = document.Card();
    TStageEditor &editing = document.Editing();
    if (const TItemBase *item = card.SelectedItem) {
        const TGfxItemBase *gfx = item->FGfx;
        if (const auto *anim = dynamic_cast<const TItemAnim *>(gfx)) {
            state.Mode = pmAnimation;
            state.Anim.Visible = true;
            state.Anim.LoopPressed = anim->AnimTempoLoop == 0;
            state.Anim.Tempo = TempoDelay(anim->Tempo);
        } else if (dynamic_cast<const TItemImage *>(gfx)) {
            state.Mode = pmImage;
            state.ImageVisible = true;
        } else if (const auto *text = dynamic_cast<const TItemText *>(gfx)) {
            state.Mode = pmText;
            FillText(state.Text, *text);
        }
        if (HasPath(*item)) {
            state.Path.Visible = true;
            state.Path.PathType = PathTypeOf(*item);
            state.Path.Speed = item->FPathSpeed;
        }
    } else if (editing.StageSelected() && card.CurrentStage()) {
        state.Mode = pmBackground;
        FillStage(state.Stage, card, *card.CurrentStage());
    }
    editing.PanelMode = state.Mode;
    return state;
}

int PathPanelLeft(int lowerPanelWidth, int pathPanelWidth, bool textPanelVisible)
{
    const int left = lowerPanelWidth - pathPanelWidth - 3;
    return textPanelVisible ? std::max(left, 410) : left;
}

TItemMenuState ItemMenuState(const TCardDocument &document)
{
    TItemMenuState menu;
    const TCard &card = document.Card();
    const TItemBase *item = card.SelectedItem;
    const bool stageSelected = document.Editing().StageSelected();
    const TStage *stage = card.CurrentStage();
    const bool picture = HasBackgroundPicture(stage);

    Show(menu.Delete, item || (stageSelected && picture));
    Show(menu.Replace, item || stageSelected);
    Show(menu.Deselect, item || stageSelected);
    Show(menu.Order, item != nullptr);
    Show(menu.Duplicate, item != nullptr);

    if (!item) {
        if (stageSelected && stage) {
            Show(menu.Color);
            if (picture) {
                Show(menu.Tile);
                menu.Tile.Checked = stage->TileStyle == tsTile;
            }
        }
        return menu;
    }

    const bool path = HasPath(*item);
    const auto *anim = dynamic_cast<const TItemAnim *>(item->FGfx);
    const auto *image = dynamic_cast<const TItemImage *>(item->FGfx);
    const auto *text = dynamic_cast<const TItemText *>(item->FGfx);
    Show(menu.Center);
    Show(menu.Speed, path);
    if (image)
        Show(menu.Flip); // an animation is an image too
    if (anim) {
        Show(menu.Loop);
        Show(menu.Tempo);
    }
    if (text) {
        Show(menu.Tempo, text->EffectsEnabled);
        Show(menu.Font);
        Show(menu.Size);
        Show(menu.Style);
        Show(menu.Color);
        Show(menu.Alignment);
        Show(menu.Spacing);
        Show(menu.Effect);
    }

    if (image && !anim && !path)
        return menu;
    menu.SpeedChecked = item->FPathSpeed;
    if (anim) {
        menu.TempoChecked = TempoDelay(anim->Tempo);
        menu.Loop.Checked = anim->AnimTempoLoop == 0;
    }
    if (text) {
        for (qsizetype i = 0; i < UserEffects().size(); ++i)
            menu.EffectChecked[i] = text->HasEffect(UserEffects()[i]);
        menu.TempoChecked = TempoDelay(text->EffectDelay);
        menu.FontChecked = text->Font.Name;
        menu.SizeChecked = text->Font.Size;
        menu.SpacingChecked = text->Spacing;
        menu.AlignChecked = text->TextAlign;
        menu.BoldChecked = text->TextStyle & 1;
        menu.ItalicChecked = text->TextStyle & 2;
    }
    return menu;
}

TColor ColorDialogStart(const TCardDocument &document)
{
    const TCard &card = document.Card();
    if (card.SelectedItem)
        if (const auto *text = dynamic_cast<const TItemText *>(card.SelectedItem->FGfx))
            return text->Font.Color;
    const TStage *stage = card.CurrentStage();
    return stage ? stage->Color : Settings().StageColor;
}
