#include "commands/propertycommands.h"

#include "document/card.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "media/imageimport.h"
#include "media/magazine.h"
#include "motion/pathcommands.h"
#include "motion/playback.h"
#include "commands/carddocument.h"
#include "commands/propertylists.h"
#include "base/settings.h"
#include "commands/stageediting.h"
#include "commands/stageproperties.h"
#include "commands/undohistory.h"
#include "commands/undonames.h"

#include <algorithm>

TPropertyCommands::TPropertyCommands(TCardDocument &document) : FDocument(document) {}

bool TPropertyCommands::Blocked() const
{
    return FDocument.Playback().EditingBlocked();
}

bool TPropertyCommands::BodyHit() const
{
    return FDocument.Editing().FHitKind == hkItem;
}

TItemBase *TPropertyCommands::Item() const
{
    return Blocked() ? nullptr : FDocument.Card().SelectedItem;
}

TItemAnim *TPropertyCommands::Anim() const
{
    TItemBase *item = Item();
    return item ? dynamic_cast<TItemAnim *>(item->FGfx) : nullptr;
}

TItemText *TPropertyCommands::Text() const
{
    TItemBase *item = Item();
    return item ? dynamic_cast<TItemText *>(item->FGfx) : nullptr;
}

void TPropertyCommands::Record(quint8 code)
{
    FDocument.History().RecordUndo(code);
}

void TPropertyCommands::Refresh(bool castList)
{
    FDocument.Playback().Seek();
    if (TItemBase *item = FDocument.Card().SelectedItem)
        item->LayoutMarkers();
    emit FDocument.panelsChanged();
    if (castList)
        emit FDocument.castListChanged();
}

// ------------------------------------------------------------------- path

bool TPropertyCommands::MenuSpeed(qint32 speed)
{
    TItemBase *item = Item();
    if (!item || !PathSpeedValues().contains(speed) || speed == item->FPathSpeed)
        return false;
    Record(ucChangeSpeed);
    SetSpeed(*item, speed);
    Refresh();
    return true;
}

qint32 TPropertyCommands::EnterSpeedText(const QString &text)
{
    const qint32 speed = ParseSpeedText(text);
    if (TItemBase *item = Item()) {
        if (speed != item->FPathSpeed) {
            Record(ucChangeSpeed);
            SetSpeed(*item, speed);
        }
        Refresh();
    }
    return speed;
}

bool TPropertyCommands::SetPathTypeButton(qint32 type)
{
    TItemBase *item = Item();
    if (!item || type < 0 || type >= PathTypeCount || type == PathTypeOf(*item))
        return false;
    Record(ucEditPath);
    SetPathType(*item, type);
    Refresh();
    return true;
}

bool TPropertyCommands::ReversePathButton()
{
    TItemBase *item = Item();
    if (!item || item->FPathPoints.size() < 2)
        return false;
    Record(ucReverseDirection);
    ReversePath(*item);
    Refresh();
    return true;
}

// -------------------------------------------------------------- animation

bool TPropertyCommands::MenuLoop()
{
    TItemAnim *anim = Anim();
    if (!anim || !BodyHit())
        return false;
    return SetLoopButton(anim->AnimTempoLoop != 0);
}

bool TPropertyCommands::SetLoopButton(bool pressed)
{
    TItemAnim *anim = Anim();
    if (!anim || pressed == (anim->AnimTempoLoop == 0))
        return false;
    Record(ucChangeAnimationLoop);
    anim->AnimTempoLoop = pressed ? 0 : 1;
    Settings().AnimLoop = anim->AnimTempoLoop;
    Refresh();
    return true;
}

bool TPropertyCommands::MenuTempo(qint32 shown)
{
    if (!TempoValues().contains(shown))
        return false;
    if (TItemAnim *anim = Anim()) {
        if (anim->Tempo == TempoDelay(shown))
            return false;
        Record(ucChangeTempo);
        anim->SetTempo(TempoDelay(shown));
    } else if (TItemText *text = Text()) {
        if (text->EffectDelay == TempoDelay(shown))
            return false;
        Record(ucChangeEffectTempo);
        text->EffectDelay = TempoDelay(shown);
    } else {
        return false;
    }
    Refresh();
    return true;
}

qint32 TPropertyCommands::EnterAnimTempoText(const QString &text)
{
    const qint32 shown = ParseBoxValue(text, 5, 1, 20);
    if (TItemAnim *anim = Anim()) {
        if (TempoDelay(shown) != anim->Tempo) {
            Record(ucChangeTempo);
            anim->SetTempo(TempoDelay(shown));
        }
        Refresh();
    }
    return shown;
}

bool TPropertyCommands::FlipSelectedItem(TQuestions &questions)
{
    TItemBase *item = Item();
    auto *image = item ? dynamic_cast<TItemImage *>(item->FGfx) : nullptr;
    if (!image)
        return false;
    auto *anim = dynamic_cast<TItemAnim *>(image);
    // The twin is made first: when the magazine cannot make one, the card
    // stays as it is and no step is recorded.
    const QString twin = FlipImage(anim ? AnimMagazine() : ImageMagazine(), image->FMediaName, questions);
    if (twin.isEmpty())
        return false;
    Record(anim ? ucFlipAnimation : ucFlipImage);
    if (anim)
        anim->SetAnimMedia(AnimationFolder(), twin, anim->FFrameCount);
    else
        image->SetImageMedia(ImageFolder(), twin);
    item->AssignInstance();
    Refresh(true);
    return true;
}

bool TPropertyCommands::MenuFlip(TQuestions &questions)
{
    return BodyHit() && FlipSelectedItem(questions);
}

// ------------------------------------------------------------------- text

bool TPropertyCommands::SetFontName(const QString &name)
{
    TItemText *text = Text();
    if (!text || name.trimmed().isEmpty() || name == text->Font.Name)
        return false;
    Record(ucChangeFont);
    text->SetFontName(name);
    Refresh(true);
    return true;
}

bool TPropertyCommands::SetFontSize(qint32 size)
{
    TItemText *text = Text();
    size = std::clamp<qint32>(size, 1, 200);
    if (!text || size == text->Font.Size)
        return false;
    Record(ucChangeSize);
    text->SetSize(size);
    Refresh(true);
    return true;
}

qint32 TPropertyCommands::EnterFontSizeText(const QString &text)
{
    const qint32 size = ParseBoxValue(text, 18, 1, 200);
    SetFontSize(size);
    return size;
}

bool TPropertyCommands::SetSpacing(qint32 spacing)
{
    TItemText *text = Text();
    spacing = std::clamp<qint32>(spacing, 0, 30);
    if (!text || spacing == text->Spacing)
        return false;
    Record(ucChangeSpacing);
    text->SetSpacing(spacing);
    Refresh(true);
    return true;
}

qint32 TPropertyCommands::EnterSpacingText(const QString &text)
{
    const qint32 spacing = ParseBoxValue(text, 0, 0, 30);
    SetSpacing(spacing);
    return spacing;
}

bool TPropertyCommands::ToggleBold()
{
    TItemText *text = Text();
    return text && SetStyleButtons(!(text->TextStyle & 1), text->TextStyle & 2);
}

bool TPropertyCommands::ToggleItalic()
{
    TItemText *text = Text();
    return text && SetStyleButtons(text->TextStyle & 1, !(text->TextStyle & 2));
}

bool TPropertyCommands::SetStyleButtons(bool bold, bool italic)
{
    TItemText *text = Text();
    const qint32 style = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (!text || style == text->TextStyle)
        return false;
    Record(ucChangeStyle);
    text->SetTextStyle(style);
    Refresh(true);
    return true;
}

bool TPropertyCommands::MenuAlignment(quint8 align)
{
    TItemText *text = Text();
    if (!text || align > 2 || align == text->TextAlign)
        return false;
    Record(ucChangeAlignment);
    text->SetTextAlign(align);
    Refresh();
    return true;
}

bool TPropertyCommands::AdvanceAlignment()
{
    TItemText *text = Text();
    if (!text)
        return false;
    Record(ucChangeAlignment);
    // left (0) -> right (1) -> centre (2) -> left
    text->SetTextAlign(text->TextAlign >= 2 ? 0 : text->TextAlign + 1);
    RememberTextDefaults(*text);
    Refresh();
    return true;
}

bool TPropertyCommands::ChangeTextColor(TColor color)
{
    TItemText *text = Text();
    if (!text || color == text->Font.Color)
        return false;
    Record(ucChangeColor);
    text->SetTextColor(color);
    Refresh(true);
    return true;
}

bool TPropertyCommands::MenuTextColor(TColor color)
{
    return BodyHit() && ChangeTextColor(color);
}

bool TPropertyCommands::CanMenuColor() const
{
    if (Blocked())
        return false;
    if (FDocument.Card().SelectedItem)
        return Text() && BodyHit();
    return FDocument.Editing().StageSelected() && FDocument.Card().CurrentStage();
}

bool TPropertyCommands::MenuColor(TColor color)
{
    if (!CanMenuColor())
        return false;
    if (Text())
        return ChangeTextColor(color);
    return FDocument.StageProperties().ChangeBackgroundColor(color);
}

bool TPropertyCommands::ToggleEffect(int number)
{
    TItemText *text = Text();
    TTextEffect effect;
    if (!text || !EffectOfNumber(number, effect))
        return false;
    Record(ucChangeEffect);
    text->SetEffect(effect, !text->HasEffect(effect));
    text->EffectsEnabled = std::any_of(UserEffects().begin(), UserEffects().end(),
                                       [text](TTextEffect e) { return text->HasEffect(e); });
    Refresh();
    return true;
}

bool TPropertyCommands::SetEffectsEnabled(bool on)
{
    TItemText *text = Text();
    if (!text)
        return false;
    text->EffectsEnabled = on;
    Refresh();
    return true;
}

bool TPropertyCommands::SetEffect(int number, bool on)
{
    TItemText *text = Text();
    TTextEffect effect;
    if (!text || !EffectOfNumber(number, effect))
        return false;
    text->SetEffect(effect, on);
    Refresh();
    return true;
}

bool TPropertyCommands::ClickEffectLabel(int number)
{
    TItemText *text = Text();
    TTextEffect effect;
    if (!text || !text->EffectsEnabled || !EffectOfNumber(number, effect))
        return false;
    return SetEffect(number, !text->HasEffect(effect));
}

qint32 TPropertyCommands::EnterEffectTempoText(const QString &text)
{
    const qint32 shown = ParseBoxValue(text, 5, 1, 20);
    if (TItemText *item = Text()) {
        if (TempoDelay(shown) != item->EffectDelay) {
            Record(ucChangeEffectTempo);
            item->EffectDelay = TempoDelay(shown);
        }
        Refresh();
    }
    return shown;
}
