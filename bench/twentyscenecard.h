#pragma once
// "The 20-scene card" of the benchmarks: 20 scenes of 50 items (images,
// animations and texts in turn), each item on a 9-point path with 5 timed
// events of 2 actions each (show, hide, freeze, resume, go to a scene, go to
// a web address, play and stop a sound, change the colour). Built with the
// model's own operations, the way the editor builds a card; media that the
// card folders do not hold show the placeholder picture.
#include "document/actions.h"
#include "document/card.h"
#include "document/cardfolders.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/itemtext.h"
#include "document/scene.h"
#include "document/stage.h"
#include "document/timeactions.h"
#include "base/pathmath.h"

// One action of the rotation; item is the item holding the event, previous
// the item before it in the scene (or none).
inline TActionBase *BenchAction(int kind, TItemBase *item, TItemBase *previous, TCard &card, int sceneIndex)
{
    switch (kind % 9) {
    case 0: {
        auto *a = new TActionShowItem(item);
        a->SetItem(previous);
        return a;
    }
    case 1: {
        auto *a = new TActionHideItem(item);
        a->SetItem(previous);
        return a;
    }
    case 2: {
        auto *a = new TActionStopAnim(item);
        a->SetItem(previous);
        return a;
    }
    case 3: {
        auto *a = new TActionContAnim(item);
        a->SetItem(previous);
        return a;
    }
    case 4: {
        auto *a = new TActionGotoScene(item);
        a->SetScene(card.SceneAt((sceneIndex + 1) % card.SceneCount()));
        return a;
    }
    case 5: {
        auto *a = new TActionGotoURL(item);
        a->FURL = QStringLiteral("http://www.example.com/page%1.html").arg(sceneIndex);
        return a;
    }
    case 6: {
        auto *a = new TActionPlaySound(item);
        a->SetSound(QStringLiteral("Sound%1.wav").arg(sceneIndex % 4), false);
        return a;
    }
    case 7: {
        auto *a = new TActionStopSound(item);
        a->FSoundFile = a->FSoundName = QStringLiteral("Sound%1.wav").arg(sceneIndex % 4);
        return a;
    }
    default: {
        auto *a = new TActionChangeColor(item);
        a->FColor = TColor(0x00102030 + sceneIndex);
        return a;
    }
    }
}

// Replaces the card's contents by the 20-scene card (or another number of
// scenes, items and path points).
inline void BuildTwentySceneCard(TCard &card, int sceneCount = 20, int itemsPerScene = 50, int pathPoints = 9)
{
    card.NewCard();
    while (card.SceneCount() < sceneCount)
        card.AddScene();
    for (int s = 0; s < sceneCount; ++s) {
        TScene *scene = card.SceneAt(s);
        card.LogicalSetScene(scene);
        scene->Stage->SetColor(TColor(0x00F0E0D0 + s));
        TItemBase *previous = nullptr;
        for (int i = 0; i < itemsPerScene; ++i) {
            auto *item = new TItemBase(scene);
            switch (i % 3) {
            case 0: {
                auto *image = new TItemImage(item);
                item->SetGfx(image);
                image->SetImageMedia(ImageFolder(), QStringLiteral("Picture%1").arg(i % 7));
                break;
            }
            case 1: {
                auto *anim = new TItemAnim(item);
                item->SetGfx(anim);
                anim->SetAnimMedia(AnimationFolder(), QStringLiteral("Strip%1").arg(i % 3), 4);
                break;
            }
            default: {
                auto *text = new TItemText(item);
                item->SetGfx(text);
                text->SetLines({QStringLiteral("Special offer %1").arg(i), QStringLiteral("  only today  ")});
                text->SetEffect(teBlink, true);
                text->EffectsEnabled = true;
                break;
            }
            }
            item->FGfx->CenterHotSpot();
            item->FPathPoints.clear();
            for (int p = 0; p < pathPoints; ++p)
                item->FPathPoints.append(PackPoint(20 + 360 / (pathPoints - 1) * p, 20 + ((p * 37 + i) % 80)));
            item->FPathSpeed = 3 + i % 5;
            item->FPathLoop = i % 2 ? -1 : 1;
            item->FPathDirType = quint8(i % 3);
            item->FLapPause = i % 4;
            item->RebuildCurve();
            for (int e = 0; e < 5; ++e) {
                auto *event = new TTimeActions(item);
                event->FTime = (5 + 10 * e) << 16;
                for (int a = 0; a < 2; ++a) {
                    TActionBase *action = BenchAction(i + 2 * e + a, item, previous, card, s);
                    event->FActions.Add(action);
                }
                item->FTimedEvents.Add(event);
            }
            item->FSavedIndex = i;
            scene->Items.Add(item);
            previous = item;
        }
        card.FinishLoadedScene(scene, card.Scenes);
    }
    card.SetScene(card.SceneAt(0));
}
