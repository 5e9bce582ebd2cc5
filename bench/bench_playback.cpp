// The playback engine on a busy scene: 100 items on endless back-and-forth
// paths, each with 10 timed events. A seek at frame 10,000 replays every
// completed lap of every item (target: under 5 ms); one playback tick fires
// and moves every item once (target: under 0.5 ms).
#include "document/actions.h"
#include "document/card.h"
#include "document/itembase.h"
#include "document/itemimage.h"
#include "document/registerclasses.h"
#include "document/scene.h"
#include "document/timeactions.h"
#include "media/soundplayer.h"
#include "base/pathmath.h"
#include "motion/playback.h"
#include "base/settings.h"
#include "commands/workingcopy.h"
#include "guibenchmain.h"

#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

class TSilentPlayer : public TSoundPlayer
{
public:
    void Play(const QString &, bool) override {}
    void Stop() override {}
};

// One action of the rotation, owned by item and naming the item before it.
TActionBase *MakeAction(int kind, TItemBase *item, TItemBase *previous)
{
    switch (kind % 8) {
    case 0: {
        auto *a = new TActionHideItem(item);
        a->SetItem(previous);
        return a;
    }
    case 1: {
        auto *a = new TActionShowItem(item);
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
        auto *a = new TActionChangeColor(item);
        a->FColor = 0x00102030 * (kind % 5);
        return a;
    }
    case 5: {
        auto *a = new TActionPlaySound(item);
        a->FSoundFile = a->FSoundName = QStringLiteral("loop%1.wav").arg(kind % 3);
        a->FLoop = true;
        return a;
    }
    case 6: {
        auto *a = new TActionStopSound(item);
        a->FSoundFile = a->FSoundName = QStringLiteral("loop%1.wav").arg(kind % 3);
        return a;
    }
    default: {
        auto *a = new TActionGotoURL(item);
        a->FURL = QStringLiteral("http://www.example.com/");
        return a;
    }
    }
}

// 100 items crossing the stage and back (about 450 pixels at 5 to 9 pixels a
// frame, so 50 to 90 frames a lap), each with 10 events spread over its lap.
struct TBusyScene
{
    QTemporaryDir Root;
    std::unique_ptr<TCard> Card;
    std::unique_ptr<TPlaybackEngine> Engine;
    TSilentPlayer Silent;

    TBusyScene()
    {
        Settings().InstanceTempDir = Root.path() + u'/';
        CreateMediaFolders(Settings().InstanceTempDir);
        RegisterDocumentClasses();
        SetSoundPlayer(&Silent);
        Card = std::make_unique<TCard>();
        TScene *scene = Card->CurrentScene;
        TItemBase *previous = nullptr;
        for (int i = 0; i < 100; ++i) {
            auto *item = new TItemBase(scene);
            item->SetGfx(i % 2 ? new TItemAnim(item) : new TItemImage(item));
            const int y = 10 + i % 100;
            item->FPathPoints = {PackPoint(10, y), PackPoint(234, y + (i % 7) * 3), PackPoint(458, y)};
            item->FPathSpeed = 5 + i % 5;
            item->FPathLoop = -1;
            item->FPathDirType = 2;
            item->RebuildCurve();
            const qint32 lapFrames = item->FPathLength / (item->FPathSpeed * 256);
            for (int e = 0; e < 10; ++e) {
                auto *event = new TTimeActions(item);
                event->FTime = (lapFrames * e / 10) << 16;
                item->FTimedEvents.Add(event);
                TActionBase *action = MakeAction(i + e, item, previous ? previous : item);
                event->FActions.Add(action);
                action->Bind(&event->FActions, false);
            }
            scene->Items.Add(item);
            item->AssignInstance();
            previous = item;
        }
        Engine = std::make_unique<TPlaybackEngine>(*Card);
        Engine->PlayFromFrame = false;
    }
    ~TBusyScene()
    {
        Engine.reset();
        Card.reset();
        SetSoundPlayer(nullptr);
    }
};

TBusyScene &Scene()
{
    static TBusyScene scene;
    return scene;
}

void BM_SeekFrame10000(benchmark::State &state)
{
    TBusyScene &s = Scene();
    s.Card->SetCurTimeLine(10000);
    for (auto _ : state)
        s.Engine->Seek();
    benchmark::DoNotOptimize(s.Card->CurrentScene->Stage);
}
BENCHMARK(BM_SeekFrame10000)->Unit(benchmark::kMillisecond);

void BM_PlayTick(benchmark::State &state)
{
    TBusyScene &s = Scene();
    s.Engine->ScenePlay();
    for (auto _ : state)
        s.Engine->PlayTick();
    s.Engine->StopPlay();
}
BENCHMARK(BM_PlayTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv);
}
