// The playback engine: the seek after every edit (rounds of items brought in
// by actions, silence, no scene jumps), playing a scene or the card from
// frame 0 or from the current frame, scene switches after the tick, clicks,
// stopping, and the timeline commands.
#include <QtTest>

#include "base/error.h"
#include "media/soundplayer.h"
#include "motion/firing.h"
#include "motion/motionpath.h"
#include "motion/playback.h"
#include "motion/playstate.h"
#include "motion/resetmotion.h"
#include "support/cardbuilder.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

// A card of two scenes with the engine on it, sounds recorded.
struct TFixture
{
    TCard Card;
    TScene *First = nullptr;
    TScene *Second = nullptr;
    TRecordingSoundPlayer Sound;
    std::unique_ptr<TPlaybackEngine> Engine;
    int Composed = 0;
    QList<qint32> UndoCodes;

    TFixture()
    {
        First = Card.CurrentScene;
        Second = Card.AddScene();
        Card.SetScene(First);
        SetSoundPlayer(&Sound);
        PlayState().Clear();
        Engine = std::make_unique<TPlaybackEngine>(Card);
        Engine->PlayFromFrame = false;
        Engine->StopResetFrame = false;
        Engine->OnCompose = [this] { ++Composed; };
        Engine->OnUndoStep = [this](qint32 code) { UndoCodes.append(code); };
    }
    ~TFixture()
    {
        Engine.reset();
        SetSoundPlayer(nullptr);
        PlayState().Clear();
    }
};

template <class A> A *TimedAction(TItemBase *item, qint32 frame)
{
    TTimeActions *event = nullptr;
    for (TBaseObject *object : item->FTimedEvents.List)
        if (static_cast<TTimeActions *>(object)->FTime == frame * 65536)
            event = static_cast<TTimeActions *>(object);
    if (!event)
        event = AddTimedEvent(item, frame);
    SortTimedEvents(item);
    return AddAction<A>(item, event->FActions, false);
}

template <class A> A *UserAction(TItemBase *item)
{
    return AddAction<A>(item, UserEvents(item), true);
}

void PlaySound(TItemBase *item, qint32 frame, const QString &file)
{
    TimedAction<TActionPlaySound>(item, frame)->FSoundFile = file;
}

// A new item of the scene that an add action of owner brings in.
TItemBase *AddedItem(TScene *scene, TItemBase *owner, TBaseObjectCont &list, bool userFlag, int x, int y)
{
    TItemBase *item = AddImageItem(scene, QStringLiteral("pic"), x, y);
    auto *action = new TActionAddItem(owner);
    action->SetItem(item);
    list.Add(action);
    action->Bind(&list, userFlag);
    return item;
}

TItemBase *AddedByEvent(TScene *scene, TItemBase *owner, qint32 frame, int x = 10, int y = 10)
{
    TTimeActions *event = AddTimedEvent(owner, frame);
    return AddedItem(scene, owner, event->FActions, false, x, y);
}

// A path 100 pixels to the right, at 10 pixels a frame, repeating.
void GiveStraightPath(TItemBase *item, int x, int y)
{
    item->FPathPoints = {PackPoint(x, y), PackPoint(x + 50, y), PackPoint(x + 100, y)};
    item->FPathSpeed = 10;
    item->FPathLoop = -1;
    item->FPathDirType = 0;
    item->RebuildCurve();
}

// Notes of the actions that ran, "note@time" (stage time in frames).
QStringList Notes;

class TNoteAction : public TActionBase
{
public:
    using TActionBase::TActionBase;
    void PlayAction(qint32 time, bool playing) override
    {
        Q_UNUSED(playing);
        Notes << FNote + QLatin1Char('@') + QString::number(time / 65536.0);
    }
    QString FNote;
};

// What a seek rebuilds and the stage shows: every item's flags, start,
// position and animation frame, and the stage's colour and background.
QString SceneState(const TScene *scene)
{
    QStringList parts;
    for (qsizetype i = 0; i < scene->Items.Count(); ++i) {
        const auto *item = scene->Items.At<TItemBase>(i);
        const auto *anim = dynamic_cast<const TItemAnim *>(item->FGfx);
        parts << QStringLiteral("item %1: shown %2 active %3 start %4 at %5,%6 frozen %7/%8/%9 frame %10")
                     .arg(i)
                     .arg(item->FShown)
                     .arg(item->FActive)
                     .arg(item->FStartFrame)
                     .arg(item->FPosX)
                     .arg(item->FPosY)
                     .arg(item->FFrozen)
                     .arg(item->FAnimFreezeFrame)
                     .arg(item->FAnimOffset)
                     .arg(anim ? anim->FFrameIndex : -1);
    }
    parts << QStringLiteral("stage %1 hidden %2").arg(scene->Stage->ShownColor, 0, 16).arg(scene->Stage->BackgroundHidden);
    return parts.join(QLatin1Char('\n'));
}

// A busy scene made from a seed: items of every kind on every kind of path
// (or none), with timed events whose actions note their time, show, hide,
// freeze and resume items before and after their owner in the list, bring
// new items in, change the colour and, once, go to a scene (this one: it
// starts over). atZero false: no event is placed at time 0.
void BuildBusyScene(TScene *scene, quint32 seed, TScene *goesTo, bool atZero = true)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return int(random() % quint32(n)); };
    const auto givePath = [&](TItemBase *item) {
        if (pick(5) == 0)
            return; // stands still
        item->FPathPoints.clear();
        for (int p = 0, n = 2 + pick(5); p < n; ++p)
            item->FPathPoints << PackPoint(pick(460), pick(110));
        item->FPathSpeed = 1 + pick(15);
        item->FPathLoop = QList<qint32>{-1, 0, 1, 2}[pick(4)];
        item->FPathDirType = quint8(pick(3));
        item->FLapPause = pick(4);
        item->RebuildCurve();
    };
    QList<TItemBase *> items;
    for (int i = 0; i < 60; ++i) {
        TItemBase *item = nullptr;
        switch (pick(3)) {
        case 0:
            item = AddImageItem(scene, QStringLiteral("pic"), pick(460), pick(110));
            break;
        case 1:
            item = AddAnimItem(scene, QStringLiteral("strip"), 4, pick(460), pick(110));
            static_cast<TItemAnim *>(item->FGfx)->Tempo = 1 + pick(3);
            break;
        default: {
            item = AddTextItem(scene, {QStringLiteral("text %1").arg(i)}, pick(460), pick(110));
            auto *text = static_cast<TItemText *>(item->FGfx);
            for (TTextEffect effect : {teBlink, teElastic, teTypeWriter, teShrink, TeTolaat})
                text->SetEffect(effect, pick(2) == 0);
            text->EffectsEnabled = true;
            text->EffectDelay = 1 + pick(3);
            break;
        }
        }
        givePath(item);
        items << item;
    }
    // What the actions name: these items and those brought in.
    QList<TItemBase *> targets = items;
    QList<TItemBase *> added;
    for (qsizetype i = 0; i < items.size(); ++i) {
        TItemBase *item = items[i];
        const QString name = QString::number(i);
        for (int e = 0, n = pick(6); e < n; ++e) {
            const qint32 frame = atZero ? pick(40) : 1 + pick(39);
            TimedAction<TNoteAction>(item, frame)->FNote = name;
            TItemBase *target = targets[pick(int(targets.size()))];
            switch (pick(6)) {
            case 0:
                TimedAction<TActionShowItem>(item, frame)->SetItem(target);
                break;
            case 1:
                TimedAction<TActionHideItem>(item, frame)->SetItem(target);
                break;
            case 2:
                TimedAction<TActionStopAnim>(item, frame)->SetItem(target);
                break;
            case 3:
                TimedAction<TActionContAnim>(item, frame)->SetItem(target);
                break;
            case 4:
                TimedAction<TActionChangeColor>(item, frame)->FColor = TColor(random() & 0xFFFFFF);
                break;
            default: {
                TTimeActions *event = nullptr;
                for (TBaseObject *object : item->FTimedEvents.List)
                    if (static_cast<TTimeActions *>(object)->FTime == frame * 65536)
                        event = static_cast<TTimeActions *>(object);
                TItemBase *brought = AddedItem(scene, item, event->FActions, false, pick(460), pick(110));
                givePath(brought);
                TimedAction<TNoteAction>(brought, atZero ? pick(10) : 1 + pick(9))->FNote = name + QStringLiteral(" added");
                targets << brought;
                added << brought;
                break;
            }
            }
        }
    }
    // Half of the items brought in are listed before everything, so that
    // they are brought in after their turn in the list has passed.
    for (qsizetype i = 0; i < added.size(); i += 2)
        scene->Items.List.move(scene->Items.IndexOf(added[i]), 0);
    // An item no action names, so that nothing hides it before its time.
    TItemBase *restart = AddImageItem(scene, QStringLiteral("pic"), pick(460), pick(110));
    TimedAction<TActionGotoScene>(restart, 33)->SetScene(goesTo);
}

QList<TItemBase *> ItemsOf(const TScene *scene)
{
    QList<TItemBase *> items;
    for (TBaseObject *object : scene->Items.List)
        items << static_cast<TItemBase *>(object);
    return items;
}

// Playing and seeking as the rule reads, each step over the whole item list
// before the next, the event times read from the events: what the engine
// must match, however it walks a large scene.
struct TReferencePlay
{
    TCard &Card;
    qint32 Frame = 0;

    void StartScene()
    {
        TScene *scene = Card.CurrentScene;
        scene->Stage->ResetPlayback();
        Frame = 0;
        for (TItemBase *item : ItemsOf(scene)) {
            ResetMotion(*item, true, nullptr);
            PositionAt(*item, 0);
        }
        for (TItemBase *item : ItemsOf(scene))
            FireTimedEvents(*item, 0, true);
        SwitchPendingScene();
    }
    void SwitchPendingScene()
    {
        if (TScene *scene = std::exchange(PlayState().FPendingScene, nullptr)) {
            Card.SetScene(scene);
            PlayState().Report(QStringLiteral("scene ") + scene->Name());
            StartScene();
        }
    }
    void Tick()
    {
        ++Frame;
        const QList<TItemBase *> items = ItemsOf(Card.CurrentScene);
        for (TItemBase *item : items)
            FireTimedEvents(*item, Frame, true);
        if (PlayState().FPendingScene) {
            SwitchPendingScene();
            return;
        }
        for (TItemBase *item : items)
            if (item->FActive)
                PositionAt(*item, Frame);
    }
    // The items' part of stopping.
    void Stop()
    {
        for (TItemBase *item : ItemsOf(Card.CurrentScene)) {
            item->FFrameState = item->FShown ? 1 : 0;
            item->FCurrentGfx->Rewind();
            item->FStartFrame = item->FSavedStartFrame;
        }
    }
    void Seek(qint32 frame)
    {
        Card.SetCurTimeLine(frame);
        Card.CurrentScene->Stage->ResetPlayback();
        const QList<TItemBase *> items = ItemsOf(Card.CurrentScene);
        for (TItemBase *item : items)
            ResetMotion(*item, false, Card.SelectedItem);
        QList<TItemBase *> processed;
        for (;;) {
            QList<TItemBase *> round;
            for (TItemBase *item : items)
                if (item->FActive && !processed.contains(item))
                    round << item;
            if (round.isEmpty())
                break;
            for (TItemBase *item : round)
                PositionAt(*item, frame);
            processed << round;
            for (TItemBase *item : round)
                FireTimedEvents(*item, frame, false);
        }
        for (TItemBase *item : items)
            PositionAt(*item, frame);
    }
};

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;

private slots:
    void initTestCase()
    {
        FEnv = std::make_unique<TCardTestEnv>();
        WritePicture(ImageFolder(), QStringLiteral("pic"), 20, 10);
    }
    void cleanupTestCase() { FEnv.reset(); }

    void scenePlayRestartsAtFrameZero()
    {
        TFixture f;
        TItemBase *item = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        PlaySound(item, 0, QStringLiteral("start.wav"));
        PlaySound(item, 2, QStringLiteral("two.wav"));
        f.Card.SetCurTimeLine(50);
        f.Engine->ScenePlay();
        QVERIFY(f.Engine->Playing());
        QCOMPARE(f.Engine->PlayFrame(), 0);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"play start.wav"});
        QCOMPARE(f.Composed, 1);
        f.Engine->PlayTick(); // frame 1: the frame-0 event does not run again
        QCOMPARE(f.Engine->TakeEvents(), QStringList());
        f.Engine->PlayTick();
        QCOMPARE(f.Engine->PlayFrame(), 2);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"play two.wav"});
        QCOMPARE(f.Sound.FCalls, (QStringList{"play " + SoundFolder() + "start.wav", "play " + SoundFolder() + "two.wav"}));
    }

    void playFromFrameReplaysThePastSilently()
    {
        TFixture f;
        f.Engine->PlayFromFrame = true;
        TItemBase *item = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        PlaySound(item, 2, QStringLiteral("past.wav"));
        TimedAction<TActionGotoScene>(item, 3)->SetScene(f.Second);
        TimedAction<TActionChangeColor>(item, 4)->FColor = 0x00FF0000;
        PlaySound(item, 6, QStringLiteral("next.wav"));
        f.Card.SetCurTimeLine(5);
        f.Composed = 0;
        f.Engine->ScenePlay();
        QCOMPARE(f.Engine->PlayFrame(), 5);
        QCOMPARE(f.Card.CurrentScene, f.First);
        QVERIFY(f.Sound.FCalls.isEmpty());
        QVERIFY(f.Engine->TakeEvents().isEmpty());
        QCOMPARE(f.First->Stage->ShownColor, TColor(0x00FF0000)); // the past's state is there
        QCOMPARE(f.Composed, 0); // not drawn until the first tick
        f.Engine->PlayTick();
        QCOMPARE(f.Composed, 1);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"play next.wav"});
    }

    void gotoSceneAtFrameZeroSwitchesBeforeTheFirstTick()
    {
        TFixture f;
        TItemBase *item = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TimedAction<TActionGotoScene>(item, 0)->SetScene(f.Second);
        TItemBase *other = AddImageItem(f.Second, QStringLiteral("pic"), 20, 20);
        PlaySound(other, 0, QStringLiteral("second.wav"));
        f.Card.SetScene(f.Second); // the card plays from its first scene
        f.Engine->BannerPlay();
        QVERIFY(f.Engine->PlayingCard());
        QCOMPARE(f.Card.CurrentScene, f.Second);
        QCOMPARE(f.Engine->PlayFrame(), 0);
        QCOMPARE(f.Engine->TakeEvents(), (QStringList{"scene Scene 2", "play second.wav"}));
        f.Engine->PlayTick();
        QCOMPARE(f.Engine->PlayFrame(), 1);
    }

    void sceneSwitchesAfterTheTick()
    {
        TFixture f;
        TItemBase *mover = AddImageItem(f.First, QStringLiteral("pic"), 0, 30);
        GiveStraightPath(mover, 0, 30);
        TItemBase *item = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TimedAction<TActionGotoScene>(item, 3)->SetScene(f.Second);
        PlaySound(item, 3, QStringLiteral("leaving.wav"));
        TItemBase *other = AddImageItem(f.Second, QStringLiteral("pic"), 20, 20);
        PlaySound(other, 0, QStringLiteral("arriving.wav"));
        f.Engine->ScenePlay();
        f.Engine->PlayTick();
        f.Engine->PlayTick();
        QCOMPARE(mover->FPosX, 20);
        f.Engine->TakeEvents();
        f.Engine->PlayTick(); // frame 3 asks for the second scene
        QCOMPARE(f.Card.CurrentScene, f.Second);
        QCOMPARE(f.Card.CurrentFrame, 0);
        QCOMPARE(f.Engine->PlayFrame(), 0);
        QCOMPARE(f.Engine->PendingScene(), nullptr);
        QCOMPARE(f.Engine->TakeEvents(), (QStringList{"play leaving.wav", "scene Scene 2", "play arriving.wav"}));
        QCOMPARE(mover->FPosX, 20); // the scene left was not moved on
        f.Engine->PlayTick();
        QCOMPARE(f.Engine->PlayFrame(), 1);
        QVERIFY(f.Engine->TakeEvents().isEmpty());
    }

    void clickRunsTheTopmostShownItem()
    {
        TFixture f;
        TItemBase *below = AddImageItem(f.First, QStringLiteral("pic"), 50, 50); // 40..59 x 45..54
        TItemBase *above = AddImageItem(f.First, QStringLiteral("pic"), 55, 50); // 45..64
        UserAction<TActionChangeColor>(below)->FColor = 0x000000FF;
        UserAction<TActionChangeColor>(above)->FColor = 0x0000FF00;
        f.Engine->ScenePlay();
        f.Engine->PlayTick();
        f.Engine->TakeEvents();
        f.Engine->PlayClick(47, 50);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"color 0x00FF00"});
        f.Engine->PlayClick(41, 50); // only the lower one is there
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"color 0xFF0000"});
        f.Engine->PlayClick(100, 100);
        QVERIFY(f.Engine->TakeEvents().isEmpty());
        above->FShown = false; // a hidden item cannot be clicked
        f.Engine->PlayClick(47, 50);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"color 0xFF0000"});
    }

    void clickThroughTransparentPixels()
    {
        TFixture f;
        // The left half of the upper picture is the key colour.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                image.setPixelColor(x, y, QColor(0, 255, 0));
        image.save(ImageFolder() + "holed.bmp", "BMP");
        TItemBase *below = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);     // 40..59
        TItemBase *above = AddImageItem(f.First, QStringLiteral("holed"), 50, 50); // key colour 40..49
        UserAction<TActionChangeColor>(below)->FColor = 0x000000FF;
        UserAction<TActionChangeColor>(above)->FColor = 0x0000FF00;
        f.Engine->ScenePlay();
        f.Engine->PlayClick(45, 50);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"color 0xFF0000"});
        f.Engine->PlayClick(55, 50);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"color 0x00FF00"});
    }

    void clickCanSwitchScenesAndBringItemsIn()
    {
        TFixture f;
        TItemBase *button = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TItemBase *added = AddedItem(f.First, button, UserEvents(button), true, 100, 30);
        PlaySound(added, 0, QStringLiteral("hello.wav"));
        f.Engine->ScenePlay();
        f.Engine->PlayTick();
        f.Engine->PlayTick();
        QVERIFY(!added->FShown);
        f.Engine->PlayClick(50, 50);
        QVERIFY(added->FShown && added->FActive);
        QCOMPARE(added->FStartFrame, 2);
        f.Engine->PlayTick(); // its own frame 0 was never played: its event runs now, once
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"play hello.wav"});
        f.Engine->PlayTick();
        QVERIFY(f.Engine->TakeEvents().isEmpty());

        UserAction<TActionGotoScene>(button)->SetScene(f.Second);
        f.Engine->PlayClick(50, 50);
        QCOMPARE(f.Card.CurrentScene, f.Second);
        QCOMPARE(f.Engine->PlayFrame(), 0);
        QCOMPARE(f.Engine->TakeEvents(), QStringList{"scene Scene 2"});
    }

    void stopPlay_data()
    {
        QTest::addColumn<bool>("stopResetFrame");
        QTest::newRow("stays at the frame reached") << false;
        QTest::newRow("back to the start") << true;
    }

    void stopPlay()
    {
        QFETCH(bool, stopResetFrame);
        TFixture f;
        f.Engine->StopResetFrame = stopResetFrame;
        TItemBase *item = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TItemBase *hidden = AddImageItem(f.First, QStringLiteral("pic"), 80, 50);
        TimedAction<TActionHideItem>(item, 1)->SetItem(hidden);
        TimedAction<TActionGotoScene>(item, 4)->SetScene(f.Second);
        TItemBase *other = AddImageItem(f.Second, QStringLiteral("pic"), 20, 20);
        TimedAction<TActionPlaySound>(other, 0)->FSoundFile = QStringLiteral("loop.wav");
        f.Card.SelectedItem = item;
        f.Engine->BannerPlay();
        for (int i = 0; i < 6; ++i)
            f.Engine->PlayTick(); // scene 2 from frame 4 on, now at its frame 2
        QCOMPARE(f.Card.CurrentScene, f.Second);
        f.Sound.FCalls.clear();
        f.Engine->StopPlay();
        QVERIFY(!f.Engine->Playing());
        QCOMPARE(f.Sound.FCalls, QStringList{"stop"});
        QCOMPARE(f.Card.CurrentScene, stopResetFrame ? f.First : f.Second);
        QCOMPARE(f.Card.CurrentFrame, stopResetFrame ? 0 : 2);
        QCOMPARE(f.Card.SelectedItem, nullptr);
        if (!stopResetFrame)
            QCOMPARE(other->FFrameState, quint8(1)); // still drawn as at the stop
    }

    void stopKeepsWhatWasShownUntilTheFrameChanges()
    {
        TFixture f;
        TItemBase *item = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TItemBase *target = AddImageItem(f.First, QStringLiteral("pic"), 80, 50);
        TimedAction<TActionHideItem>(item, 2)->SetItem(target);
        f.Card.SelectedItem = item;
        f.Engine->ScenePlay();
        f.Engine->PlayTick();
        f.Engine->StopPlay();
        QCOMPARE(f.Card.CurrentFrame, 1);
        QCOMPARE(f.Card.SelectedItem, item); // the same scene: the selection stays
        QCOMPARE(item->FFrameState, quint8(1));
        QVERIFY(target->FShown);
        f.Engine->SeekTo(3);
        QCOMPARE(item->FFrameState, quint8(0));
        QVERIFY(!target->FShown);
    }

    void seekIsSilentAndStaysInTheScene()
    {
        TFixture f;
        TItemBase *item = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        PlaySound(item, 1, QStringLiteral("a.wav"));
        TimedAction<TActionGotoScene>(item, 2)->SetScene(f.Second);
        TimedAction<TActionChangeColor>(item, 3)->FColor = 0x00ABCDEF;
        f.Engine->SeekTo(10);
        QCOMPARE(f.Card.CurrentScene, f.First);
        QCOMPARE(f.Engine->PendingScene(), nullptr);
        QVERIFY(f.Sound.FCalls.isEmpty());
        QVERIFY(f.Engine->TakeEvents().isEmpty());
        QCOMPARE(f.First->Stage->ShownColor, TColor(0x00ABCDEF));
        f.Engine->SeekTo(2);
        QCOMPARE(f.First->Stage->ShownColor, f.First->Stage->Color);
    }

    void seekRoundsBringInChainsOfItems()
    {
        TFixture f;
        TItemBase *a = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TItemBase *b = AddedByEvent(f.First, a, 2, 0, 20);
        GiveStraightPath(b, 0, 20);
        TItemBase *c = AddedByEvent(f.First, b, 1);
        // Listed before the items that bring them in, so one pass would not do.
        f.First->Items.List.move(f.First->Items.IndexOf(c), 0);
        f.First->Items.List.move(f.First->Items.IndexOf(b), 0);

        f.Engine->SeekTo(1);
        QVERIFY(!b->FActive && !b->FShown && !c->FActive);
        f.Engine->SeekTo(2);
        QVERIFY(b->FActive && b->FShown);
        QCOMPARE(b->FStartFrame, 2);
        QVERIFY(!c->FActive);
        f.Engine->SeekTo(5);
        QCOMPARE(b->FPosX, 30); // three frames along its own path
        QVERIFY(c->FActive && c->FShown);
        QCOMPARE(c->FStartFrame, 3);
        f.Engine->SeekTo(0);
        QVERIFY(!b->FActive && !c->FActive);
    }

    // An owner on a repeating path changes the background colour at its time
    // 0 and 5, freezes an animation at 5, resumes it at 8 and brings an item
    // in at 3 that runs its own repeating path; notes on both tell the times
    // their events run at. Playing to a frame leaves the scene as a seek to
    // that frame does, and has run the same events at the same times.
    void playLeavesWhatASeekRebuilds_data()
    {
        QTest::addColumn<int>("dirType");
        QTest::newRow("repeat") << 0;
        QTest::newRow("back and forth") << 2;
    }

    void playLeavesWhatASeekRebuilds()
    {
        QFETCH(int, dirType);
        TFixture f;
        WritePicture(AnimationFolder(), QStringLiteral("strip"), 40, 10);
        TItemBase *owner = AddImageItem(f.First, QStringLiteral("pic"), 0, 30);
        GiveStraightPath(owner, 0, 30);
        owner->FPathDirType = quint8(dirType);
        TItemBase *walk = AddAnimItem(f.First, QStringLiteral("strip"), 4, 200, 60);
        static_cast<TItemAnim *>(walk->FGfx)->Tempo = 1;
        TItemBase *added = AddedByEvent(f.First, owner, 3, 300, 20);
        GiveStraightPath(added, 300, 20);
        added->FPathSpeed = 25; // a lap of 4 frames
        TimedAction<TActionChangeColor>(owner, 0)->FColor = 0x000000FF;
        TimedAction<TActionChangeColor>(owner, 5)->FColor = 0x00FF0000;
        TimedAction<TActionStopAnim>(owner, 5)->SetItem(walk);
        TimedAction<TActionContAnim>(owner, 8)->SetItem(walk);
        for (qint32 time : {0, 3, 5, 8})
            TimedAction<TNoteAction>(owner, time)->FNote = QStringLiteral("owner");
        for (qint32 time : {0, 1})
            TimedAction<TNoteAction>(added, time)->FNote = QStringLiteral("added");

        constexpr int LastFrame = 41;
        QStringList played;
        QList<QStringList> ran;
        Notes.clear();
        f.Engine->ScenePlay();
        for (int frame = 0; frame <= LastFrame; ++frame) {
            if (frame > 0)
                f.Engine->PlayTick();
            played << SceneState(f.First);
            ran << Notes;
            std::sort(ran.last().begin(), ran.last().end());
        }
        QVERIFY(added->FActive);
        f.Engine->StopPlay();
        for (int frame = 0; frame <= LastFrame; ++frame) {
            Notes.clear();
            f.Engine->SeekTo(frame);
            std::sort(Notes.begin(), Notes.end());
            const QString at = QStringLiteral("frame %1\n").arg(frame);
            QCOMPARE(at + Notes.join(QLatin1Char(' ')), at + ran[frame].join(QLatin1Char(' ')));
            QCOMPARE(at + SceneState(f.First), at + played[frame]);
        }
    }

    // An item a timed event brings in plays its own frame-0 sound once: on
    // the frame it comes in when its owner comes before it in the item list
    // (one pass over the items a tick), else on the next frame.
    void addedItemsFrameZeroEventRunsOnce_data()
    {
        QTest::addColumn<int>("addFrame");
        QTest::addColumn<bool>("ownerFirst");
        QTest::addColumn<QString>("heard");
        QTest::newRow("after its owner") << 2 << true << "2: play hello.wav";
        QTest::newRow("before its owner") << 2 << false << "3: play hello.wav";
        QTest::newRow("at frame 0, after its owner") << 0 << true << "0: play hello.wav";
        QTest::newRow("at frame 0, before its owner") << 0 << false << "1: play hello.wav";
    }

    void addedItemsFrameZeroEventRunsOnce()
    {
        QFETCH(int, addFrame);
        QFETCH(bool, ownerFirst);
        QFETCH(QString, heard);
        TFixture f;
        TItemBase *owner = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TItemBase *added = AddedByEvent(f.First, owner, addFrame);
        PlaySound(added, 0, QStringLiteral("hello.wav"));
        if (!ownerFirst)
            f.First->Items.List.move(f.First->Items.IndexOf(added), 0);
        QStringList events;
        f.Engine->ScenePlay();
        for (int frame = 0; frame <= 5; ++frame) {
            if (frame > 0)
                f.Engine->PlayTick();
            for (const QString &event : f.Engine->TakeEvents())
                events << QStringLiteral("%1: %2").arg(frame).arg(event);
        }
        QCOMPARE(events.join(QStringLiteral(", ")), heard);
    }

    void clickAddedItemsShowWhenTheyOrTheirOwnerAreSelected_data()
    {
        QTest::addColumn<int>("selected"); // 0 none, 1 the owner, 2 the item, 3 another
        QTest::addColumn<bool>("active");
        QTest::newRow("nothing selected") << 0 << false;
        QTest::newRow("owner selected") << 1 << true;
        QTest::newRow("item selected") << 2 << true;
        QTest::newRow("another selected") << 3 << false;
    }

    void clickAddedItemsShowWhenTheyOrTheirOwnerAreSelected()
    {
        QFETCH(int, selected);
        QFETCH(bool, active);
        TFixture f;
        TItemBase *owner = AddImageItem(f.First, QStringLiteral("pic"), 50, 50);
        TItemBase *added = AddedItem(f.First, owner, UserEvents(owner), true, 100, 30);
        TItemBase *another = AddImageItem(f.First, QStringLiteral("pic"), 10, 10);
        // A timed event's item further down the chain shows when it is selected itself.
        TItemBase *chained = AddedByEvent(f.First, added, 0);
        added->FStartFrame = 4; // the stage editing puts it at the current frame
        f.Card.SelectedItem = QList<TItemBase *>{nullptr, owner, added, another}[selected];
        f.Engine->SeekTo(6);
        QCOMPARE(added->FActive, active);
        QCOMPARE(added->FShown, active);
        QCOMPARE(chained->FActive, active); // its owner's event ran
        if (active)
            QCOMPARE(added->FStartFrame, 4);
        f.Card.SelectedItem = chained;
        f.Engine->Seek();
        QVERIFY(chained->FActive);
        QVERIFY(!added->FActive);
    }

    void rewindCommands()
    {
        TFixture f;
        f.Engine->RewindScene(); // at frame 0: nothing
        f.Engine->RewindBanner();
        QVERIFY(f.UndoCodes.isEmpty());
        f.Engine->SeekTo(7);
        f.Engine->RewindScene();
        QCOMPARE(f.UndoCodes, QList<qint32>{7});
        QCOMPARE(f.Card.CurrentFrame, 0);
        f.Card.SetScene(f.Second);
        f.Engine->RewindBanner();
        QCOMPARE(f.UndoCodes, (QList<qint32>{7, 8}));
        QCOMPARE(f.Card.CurrentScene, f.First);
    }

    void frameButtons()
    {
        TFixture f;
        f.Engine->PressFrameBack(0); // at frame 0: nothing
        QCOMPARE(f.Card.CurrentFrame, 0);
        f.Engine->TimelineTimer(100, 5, 20);
        QCOMPARE(f.Card.CurrentFrame, 0);

        f.Engine->PressFrameForward(1000);
        QCOMPARE(f.Card.CurrentFrame, 1);
        f.Engine->TimelineTimer(1400, 10, 20); // held 400 ms: not yet
        QCOMPARE(f.Card.CurrentFrame, 1);
        f.Engine->TimelineTimer(1600, 10, 20);
        QCOMPARE(f.Card.CurrentFrame, 2);
        f.Engine->TimelineTimer(1700, 20 + 45, 20); // dragged 45 pixels right of the button
        QCOMPARE(f.Card.CurrentFrame, 6);
        f.Engine->ReleaseFrameButton();
        f.Engine->TimelineTimer(1800, 10, 20);
        QCOMPARE(f.Card.CurrentFrame, 6);

        f.Engine->PressFrameBack(2000);
        QCOMPARE(f.Card.CurrentFrame, 5);
        f.Engine->TimelineTimer(2100, -35, 20); // 35 pixels left: 3 frames a repeat
        QCOMPARE(f.Card.CurrentFrame, 2);
        f.Engine->TimelineTimer(2200, -35, 20); // never below 0
        QCOMPARE(f.Card.CurrentFrame, 0);
        f.Engine->ReleaseFrameButton();
    }

    void frameBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("frame"); // -1: refused
        QTest::newRow("number") << "12" << 12;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("fraction") << "2.5" << -1;
    }

    void frameBox()
    {
        QFETCH(QString, text);
        QFETCH(int, frame);
        TFixture f;
        f.Engine->SeekTo(3);
        if (frame < 0) {
            QVERIFY_THROWS_EXCEPTION(SitelarksError, f.Engine->EnterFrameText(text));
            QCOMPARE(f.Card.CurrentFrame, 3);
        } else {
            f.Engine->EnterFrameText(text);
            QCOMPARE(f.Card.CurrentFrame, frame);
        }
    }

    void spaceKeyPlaysAndStopsTheCard()
    {
        TFixture f;
        f.Card.SetScene(f.Second);
        f.Engine->SpaceKey();
        QVERIFY(f.Engine->Playing() && f.Engine->PlayingCard());
        QCOMPARE(f.Card.CurrentScene, f.First);
        f.Engine->Seek(); // nothing while playing
        f.Engine->SpaceKey();
        QVERIFY(!f.Engine->Playing());
    }

    // Two cards built alike from a seed: the engine plays and seeks one,
    // the rule step by step the other. Every frame, the items, the stage
    // and the actions that ran, in the order they ran, are the same. At
    // frame 33 the scene starts over and plays on, or playback goes to
    // another scene; the scene is then sought to frames before and after.
    void busySceneMatchesTheRuleStepByStep_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<bool>("atZero");
        for (quint32 seed : {1u, 2u, 3u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1, starts over").arg(seed))) << seed << false << true;
        QTest::newRow("seed 4, goes to another scene") << 4u << true << true;
        // Nothing at time 0: a scene's first frame fires nothing, and its
        // items are reset and started in one walk.
        QTest::newRow("seed 5, none at frame 0, starts over") << 5u << false << false;
        QTest::newRow("seed 6, none at frame 0, goes to another scene") << 6u << true << false;
    }

    void busySceneMatchesTheRuleStepByStep()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, leaves);
        QFETCH(bool, atZero);
        WritePicture(AnimationFolder(), QStringLiteral("strip"), 40, 10);
        TFixture engine;
        TCard referenceCard;
        TScene *referenceScene = referenceCard.CurrentScene;
        TScene *referenceSecond = referenceCard.AddScene();
        referenceCard.SetScene(referenceScene);
        BuildBusyScene(engine.First, seed, leaves ? engine.Second : engine.First, atZero);
        BuildBusyScene(referenceScene, seed, leaves ? referenceSecond : referenceScene, atZero);
        TReferencePlay reference{referenceCard};
        // With what the effects of the texts shown draw.
        const auto state = [](const TCard &card) {
            QStringList texts;
            for (const TItemBase *item : ItemsOf(card.CurrentScene))
                if (const auto *text = dynamic_cast<const TItemText *>(item->FGfx); text && item->FShown)
                    texts << QStringLiteral("%1/%2/%3").arg(text->FZoomSize).arg(text->FEffectPos).arg(text->FStretch);
            return QStringLiteral("frame %1 scene %2\n").arg(card.CurrentFrame).arg(card.CurrentScene->Name())
                   + SceneState(card.CurrentScene) + QStringLiteral("\ntexts ") + texts.join(QLatin1Char(' '))
                   + QStringLiteral("\nran ") + Notes.join(QLatin1Char(' ')) + QStringLiteral("\nevents ")
                   + PlayState().TakeEvents().join(QLatin1Char(' '));
        };

        constexpr int Ticks = 100;
        QStringList played;
        Notes.clear();
        engine.Engine->ScenePlay();
        played << state(engine.Card);
        for (int tick = 1; tick <= Ticks; ++tick) {
            Notes.clear();
            engine.Engine->PlayTick();
            played << QStringLiteral("play frame %1 ").arg(engine.Engine->PlayFrame()) + state(engine.Card);
        }
        engine.Engine->StopPlay();
        QCOMPARE(engine.Card.CurrentScene, leaves ? engine.Second : engine.First);
        if (!leaves)
            QCOMPARE(played.filter(QStringLiteral("play frame 0 ")).size(), Ticks / 33); // started over

        Notes.clear();
        PlayState().Clear();
        reference.StartScene();
        QCOMPARE(state(referenceCard), played[0]);
        for (int tick = 1; tick <= Ticks; ++tick) {
            Notes.clear();
            reference.Tick();
            QCOMPARE(QStringLiteral("play frame %1 ").arg(reference.Frame) + state(referenceCard), played[tick]);
        }
        PlayState().Clear();
        reference.Stop();

        engine.Card.SetScene(engine.First);
        referenceCard.SetScene(referenceScene);
        for (qint32 frame : {0, 1, 12, 33, 47, 90, 500}) {
            Notes.clear();
            engine.Engine->SeekTo(frame);
            const QString seeked = state(engine.Card);
            Notes.clear();
            reference.Seek(frame);
            QCOMPARE(state(referenceCard), seeked);
        }
    }

    void hoverCursorOverItemsWithUserEvents()
    {
        TFixture f;
        TItemBase *plain = AddImageItem(f.First, QStringLiteral("pic"), 20, 50);
        TItemBase *button = AddImageItem(f.First, QStringLiteral("pic"), 80, 50);
        UserAction<TActionGotoURL>(button);
        f.Engine->ScenePlay();
        f.Engine->SetPointer(true, QPoint(80, 50));
        QCOMPARE(f.Engine->HoverItem(), button);
        QCOMPARE(f.Engine->HoverCursor(), button->FGfx->FCursorPicture);
        f.Engine->SetPointer(true, QPoint(20, 50));
        QCOMPARE(f.Engine->HoverItem(), nullptr);
        Q_UNUSED(plain);
    }
};

QTEST_GUILESS_MAIN(TestPlayback)
#include "test_playback.moc"
