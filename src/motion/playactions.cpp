// What each action does when its event fires, during playback and in the
// silent replay of a seek. Every action acts only when the item owning it was
// shown as its event began to fire.
#include "document/actions.h"
#include "document/cardfolders.h"
#include "base/colors.h"
#include "document/itembase.h"
#include "document/scene.h"
#include "document/stage.h"
#include "media/soundplayer.h"
#include "base/pathmath.h"
#include "motion/playstate.h"

#include <typeinfo>

namespace {

// The item owning the action; the type test is a cheap stand-in for the
// cast, which a seek would otherwise run for every action of every lap.
TItemBase *OwningItem(const TActionBase &action)
{
    if (action.Owner && typeid(*action.Owner) == typeid(TItemBase))
        return static_cast<TItemBase *>(action.Owner);
    return action.OwnerItem();
}

bool OwnerWasShown(const TActionBase &action)
{
    const TItemBase *owner = OwningItem(action);
    return owner && owner->FShownBefore;
}

// The whole frame of a 16.16 stage time.
qint32 FrameOf(qint32 time)
{
    return time >> 16;
}

TStage *OwnerStage(const TActionBase &action)
{
    const TItemBase *owner = OwningItem(action);
    if (!owner || !owner->Owner)
        return nullptr;
    const TScene *scene = typeid(*owner->Owner) == typeid(TScene) ? static_cast<const TScene *>(owner->Owner)
                                                                   : owner->Scene();
    return scene ? scene->Stage : nullptr;
}

// 0x00BBGGRR (a palette flag in the top byte) as "0xRRGGBB".
QString RgbText(TColor color)
{
    const quint32 rgb = ColorToRgb(color) & 0x00FFFFFF;
    return QStringLiteral("0x") + QString::number(rgb, 16).rightJustified(6, QLatin1Char('0')).toUpper();
}

// An action changed what places the item at the frame (see TPlayState).
void NoteMoved(TItemBase &item)
{
    if (PlayState().FNoteMoved)
        PlayState().FMoved.append(&item);
}

// The item's own timeline begins now, unless it runs already.
void BringIn(TItemBase &item, qint32 frame)
{
    if (!item.FActive) {
        item.FActive = true;
        item.FStartFrame = frame;
        if (PlayState().FNoteBroughtIn)
            PlayState().FBroughtIn.append(&item);
        NoteMoved(item);
    }
}

} // namespace

void TActionAddItem::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this) || !FItem)
        return;
    BringIn(*FItem, FrameOf(time));
    FItem->FShown = true;
}

void TActionReplaceItem::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this) || !FItem)
        return;
    TItemBase *owner = OwningItem(*this);
    // Brought in by a click, the item comes in where its owner is and runs
    // its own path from there.
    if (FItem->FAddedByUserEvent && !FItem->FPathPoints.isEmpty()) {
        FItem->FOffsetX = owner->FPosX - PointX(FItem->FPathPoints[0]);
        FItem->FOffsetY = owner->FPosY - PointY(FItem->FPathPoints[0]);
        FItem->FPosX = owner->FPosX;
        FItem->FPosY = owner->FPosY;
        NoteMoved(*FItem);
    }
    BringIn(*FItem, FrameOf(time));
    owner->FShown = false;
    FItem->FShown = true;
}

void TActionGotoURL::PlayAction(qint32 time, bool playing)
{
    // The editor stays on the card; the published card opens the address.
}

void TActionGotoScene::PlayAction(qint32 time, bool playing)
{
    // Only real playback changes scenes, after the tick or click in progress.
    if (!OwnerWasShown(*this) || !playing || !FScene)
        return;
    PlayState().FPendingScene = FScene;
}

void TActionShowItem::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this))
        return;
    if (FItem)
        FItem->FShown = true;
    else if (TStage *stage = OwnerStage(*this))
        stage->BackgroundHidden = false;
}

void TActionHideItem::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this))
        return;
    if (FItem)
        FItem->FShown = false;
    else if (TStage *stage = OwnerStage(*this))
        stage->BackgroundHidden = true; // only the colour is painted
}

void TActionStopAnim::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this) || !FItem)
        return;
    FItem->FFrozen = true;
    NoteMoved(*FItem);
    // The frame it shows now: after a resume the animation runs FAnimOffset
    // frames behind its own timeline.
    if (FItem->FAnimFreezeFrame == 0)
        FItem->FAnimFreezeFrame = FrameOf(time) - FItem->FStartFrame - FItem->FAnimOffset;
}

void TActionContAnim::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this) || !FItem || !FItem->FFrozen)
        return;
    FItem->FFrozen = false;
    NoteMoved(*FItem);
    FItem->FAnimOffset = FrameOf(time) - FItem->FStartFrame - FItem->FAnimFreezeFrame;
    FItem->FAnimFreezeFrame = 0;
}

void TActionChangeColor::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this))
        return;
    if (TStage *stage = OwnerStage(*this))
        stage->ShownColor = FColor;
    if (playing)
        PlayState().Report(QStringLiteral("color ") + RgbText(FColor));
}

void TActionPlaySound::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this) || !playing)
        return;
    TPlayState &state = PlayState();
    // A looping sound this action started goes on; it is not started again.
    if (!(FLoop && state.FSoundAction == this)) {
        SoundPlayer().Play(SoundFolder() + FSoundFile, FLoop);
        state.Report((FLoop ? QStringLiteral("loop ") : QStringLiteral("play ")) + FSoundFile);
    }
    state.FSoundAction = this;
    state.FSoundName = FSoundFile;
}

void TActionStopSound::PlayAction(qint32 time, bool playing)
{
    if (!OwnerWasShown(*this) || !playing)
        return;
    TPlayState &state = PlayState();
    if (state.FSoundName != FSoundFile)
        return;
    SoundPlayer().Stop();
    state.FSoundAction = nullptr;
    state.Report(QStringLiteral("stop"));
}
