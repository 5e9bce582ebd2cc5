// What every action does when its event fires: add, replace, show, hide,
// freeze, resume, background colour, go to scene, go to URL, play and stop
// sound; none of them acts when the item owning it was hidden as the event
// began; go to scene and the sounds act only while playing.
#include <QtTest>

#include "media/soundplayer.h"
#include "motion/firing.h"
#include "motion/playstate.h"
#include "motion/resetmotion.h"
#include "support/cardbuilder.h"

#include <memory>

namespace {

constexpr qint32 Frame = 65536;

// One card with an owner item holding a timed event, a target item, an item
// that an action of the owner brings in, and a second scene.
struct TFixture
{
    TCard Card;
    TScene *Scene = nullptr;
    TScene *Other = nullptr;
    TItemBase *Owner = nullptr;
    TItemBase *Target = nullptr;
    TItemBase *Added = nullptr;
    TTimeActions *Event = nullptr;
    TRecordingSoundPlayer Sound;

    TFixture()
    {
        Scene = Card.CurrentScene;
        Other = Card.AddScene();
        Card.SetScene(Scene);
        Owner = AddImageItem(Scene, QStringLiteral("pic"), 50, 50);
        Target = AddAnimItem(Scene, QStringLiteral("strip"), 4, 100, 60);
        Added = AddImageItem(Scene, QStringLiteral("pic"), 10, 10);
        Event = AddTimedEvent(Owner, 0);
        SetSoundPlayer(&Sound);
        PlayState().Clear();
    }
    ~TFixture()
    {
        SetSoundPlayer(nullptr);
        PlayState().Clear();
    }

    // An action of the owner's timed event (or, userFlag, of its user events).
    template <class A> A *Action(bool userFlag = false)
    {
        auto *action = new A(Owner);
        TBaseObjectCont &list = userFlag ? UserEvents(Owner) : Event->FActions;
        list.Add(action);
        if constexpr (std::is_base_of_v<TActionAddItem, A>)
            action->SetItem(Added);
        action->Bind(&list, userFlag);
        return action;
    }

    // Every item as playback starts: the action's item waits, hidden.
    void Reset()
    {
        for (TBaseObject *item : Scene->Items.List)
            ResetMotion(*static_cast<TItemBase *>(item), true, nullptr);
    }

    void Fire(qint32 frame, bool playing) { FireEvent(*Event, frame * Frame, playing); }

    QString State() const
    {
        QStringList parts;
        for (TBaseObject *object : Scene->Items.List) {
            const auto *item = static_cast<const TItemBase *>(object);
            parts << QStringLiteral("%1 shown %2 active %3 start %4 frozen %5/%6/%7 at %8,%9 offset %10,%11")
                         .arg(item->FName)
                         .arg(item->FShown)
                         .arg(item->FActive)
                         .arg(item->FStartFrame)
                         .arg(item->FFrozen)
                         .arg(item->FAnimFreezeFrame)
                         .arg(item->FAnimOffset)
                         .arg(item->FPosX)
                         .arg(item->FPosY)
                         .arg(item->FOffsetX)
                         .arg(item->FOffsetY);
        }
        parts << QStringLiteral("stage %1 hidden %2").arg(Scene->Stage->ShownColor, 0, 16).arg(Scene->Stage->BackgroundHidden);
        parts << QStringLiteral("pending %1").arg(PlayState().FPendingScene ? PlayState().FPendingScene->Name() : "-");
        parts << QStringLiteral("sound %1 [%2]").arg(PlayState().FSoundName, Sound.FCalls.join(QLatin1Char(',')));
        return parts.join(QLatin1Char('\n'));
    }
};

} // namespace

class TestPlayActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCardTestEnv> FEnv;

private slots:
    void initTestCase()
    {
        FEnv = std::make_unique<TCardTestEnv>();
        WritePicture(ImageFolder(), QStringLiteral("pic"), 20, 10);
        WritePicture(AnimationFolder(), QStringLiteral("strip"), 40, 10);
    }
    void cleanupTestCase() { FEnv.reset(); }

    // Each row prepares an action that changes something when its owner is
    // shown, and nothing at all when the owner was hidden as the event began.
    void onlyWhenTheOwnerWasShown_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"add", "replace", "show", "hide", "show background", "hide background", "freeze",
                                 "resume", "color", "goto scene", "play sound", "stop sound"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void onlyWhenTheOwnerWasShown()
    {
        QFETCH(QString, kind);
        for (bool ownerShown : {false, true}) {
            TFixture f;
            if (kind == "add")
                f.Action<TActionAddItem>();
            else if (kind == "replace")
                f.Action<TActionReplaceItem>();
            else if (kind == "show")
                f.Action<TActionShowItem>()->SetItem(f.Target);
            else if (kind == "hide")
                f.Action<TActionHideItem>()->SetItem(f.Target);
            else if (kind == "show background")
                f.Action<TActionShowItem>();
            else if (kind == "hide background")
                f.Action<TActionHideItem>();
            else if (kind == "freeze")
                f.Action<TActionStopAnim>()->SetItem(f.Target);
            else if (kind == "resume")
                f.Action<TActionContAnim>()->SetItem(f.Target);
            else if (kind == "color")
                f.Action<TActionChangeColor>()->FColor = 0x00123456;
            else if (kind == "goto scene")
                f.Action<TActionGotoScene>()->SetScene(f.Other);
            else if (kind == "play sound")
                f.Action<TActionPlaySound>()->FSoundFile = QStringLiteral("a.wav");
            else if (kind == "stop sound")
                f.Action<TActionStopSound>()->FSoundFile = QStringLiteral("a.wav");
            f.Reset();
            f.Scene->Stage->BackgroundHidden = kind == "show background";
            f.Target->FShown = kind != "show";
            if (kind == "resume") {
                f.Target->FFrozen = true;
                f.Target->FAnimFreezeFrame = 2;
            }
            if (kind == "stop sound")
                PlayState().FSoundName = QStringLiteral("a.wav");
            f.Owner->FShown = ownerShown;
            const QString before = f.State();
            f.Fire(5, true);
            if (ownerShown)
                QVERIFY2(f.State() != before, qPrintable(f.State()));
            else
                QCOMPARE(f.State(), before);
        }
    }

    void addBringsTheItemInAtTheFrame()
    {
        TFixture f;
        f.Action<TActionAddItem>();
        f.Reset();
        QVERIFY(!f.Added->FActive && !f.Added->FShown);
        f.Fire(12, false);
        QVERIFY(f.Added->FActive && f.Added->FShown);
        QCOMPARE(f.Added->FStartFrame, 12);
        // Already running: its timeline keeps its start.
        f.Added->FShown = false;
        f.Fire(20, true);
        QVERIFY(f.Added->FShown);
        QCOMPARE(f.Added->FStartFrame, 12);
        QVERIFY(f.Owner->FShown);
    }

    void replaceTakesTheOwnersPlace_data()
    {
        QTest::addColumn<bool>("userEvent");
        QTest::newRow("timed event") << false;
        QTest::newRow("user event") << true;
    }

    void replaceTakesTheOwnersPlace()
    {
        QFETCH(bool, userEvent);
        TFixture f;
        auto *action = f.Action<TActionReplaceItem>(userEvent);
        f.Reset();
        f.Owner->FPosX = 70;
        f.Owner->FPosY = 40;
        f.Owner->FShownBefore = true;
        action->PlayAction(8 * Frame, true);
        QVERIFY(!f.Owner->FShown);
        QVERIFY(f.Added->FShown && f.Added->FActive);
        QCOMPARE(f.Added->FStartFrame, 8);
        // From a click it comes in where the owner is and runs its path from there.
        QCOMPARE(f.Added->FOffsetX, userEvent ? 60 : 0);
        QCOMPARE(f.Added->FOffsetY, userEvent ? 30 : 0);
        QCOMPARE(f.Added->FPosX, userEvent ? 70 : 10);
        QCOMPARE(f.Added->FPosY, userEvent ? 40 : 10);
    }

    void showAndHide()
    {
        TFixture f;
        f.Action<TActionHideItem>()->SetItem(f.Target);
        f.Action<TActionHideItem>(); // the background picture
        f.Reset();
        f.Fire(1, false);
        QVERIFY(!f.Target->FShown);
        QVERIFY(f.Scene->Stage->BackgroundHidden);

        TFixture g;
        g.Action<TActionShowItem>()->SetItem(g.Target);
        g.Action<TActionShowItem>();
        g.Reset();
        g.Target->FShown = false;
        g.Scene->Stage->BackgroundHidden = true;
        g.Fire(1, false);
        QVERIFY(g.Target->FShown);
        QVERIFY(!g.Scene->Stage->BackgroundHidden);
    }

    void freezeAndResume()
    {
        TFixture f;
        auto *freeze = f.Action<TActionStopAnim>();
        freeze->SetItem(f.Target);
        auto *resume = f.Action<TActionContAnim>();
        resume->SetItem(f.Target);
        f.Reset();
        f.Owner->FShownBefore = true;
        f.Target->FStartFrame = 4;

        resume->PlayAction(6 * Frame, true); // not frozen: nothing
        QCOMPARE(f.Target->FAnimOffset, 0);
        freeze->PlayAction(10 * Frame, true);
        QVERIFY(f.Target->FFrozen);
        QCOMPARE(f.Target->FAnimFreezeFrame, 6);
        freeze->PlayAction(12 * Frame, true); // the first freeze frame stays
        QCOMPARE(f.Target->FAnimFreezeFrame, 6);
        resume->PlayAction(15 * Frame, true);
        QVERIFY(!f.Target->FFrozen);
        QCOMPARE(f.Target->FAnimOffset, 15 - 4 - 6); // continues from the frozen frame
        QCOMPARE(f.Target->FAnimFreezeFrame, 0);
    }

    // Frozen again after a resume, the animation holds the frame it shows.
    void secondFreezeHoldsTheFrameShown()
    {
        TFixture f;
        auto *freeze = f.Action<TActionStopAnim>();
        freeze->SetItem(f.Target);
        auto *resume = f.Action<TActionContAnim>();
        resume->SetItem(f.Target);
        f.Reset();
        f.Owner->FShownBefore = true;
        f.Target->FStartFrame = 4;
        auto *anim = static_cast<TItemAnim *>(f.Target->FGfx);
        anim->Tempo = 1;

        freeze->PlayAction(10 * Frame, true); // holds frame 6 of its own timeline
        resume->PlayAction(15 * Frame, true); // on from 6, 5 frames behind
        anim->AdvanceTo(19 - 4);
        const qint32 shown = anim->FFrameIndex; // 10 mod 4
        freeze->PlayAction(19 * Frame, true);
        QCOMPARE(f.Target->FAnimFreezeFrame, 19 - 4 - 5);
        for (qint32 rel : {15, 20, 30}) {
            anim->AdvanceTo(rel);
            QCOMPARE(anim->FFrameIndex, shown);
        }
        resume->PlayAction(30 * Frame, true);
        anim->AdvanceTo(30 - 4);
        QCOMPARE(anim->FFrameIndex, shown); // and goes on from it once more
    }

    void changeColor()
    {
        TFixture f;
        f.Action<TActionChangeColor>()->FColor = 0x00332211;
        f.Reset();
        f.Fire(3, false);
        QCOMPARE(f.Scene->Stage->ShownColor, TColor(0x00332211));
        QVERIFY(PlayState().FEvents.isEmpty()); // a seek is silent
        f.Fire(3, true);
        QCOMPARE(PlayState().TakeEvents(), QStringList{"color 0x112233"});
        QVERIFY(f.Scene->Stage->Color != TColor(0x00332211));
    }

    void gotoSceneOnlyWhilePlaying()
    {
        TFixture f;
        f.Action<TActionGotoScene>()->SetScene(f.Other);
        f.Reset();
        f.Fire(0, false);
        QCOMPARE(PlayState().FPendingScene, nullptr);
        f.Fire(0, true);
        QCOMPARE(PlayState().FPendingScene, f.Other);
        QCOMPARE(f.Card.CurrentScene, f.Scene); // the engine switches after the tick
    }

    void gotoUrlLeavesTheCardAlone()
    {
        TFixture f;
        f.Action<TActionGotoURL>()->FURL = QStringLiteral("http://example.com/");
        f.Reset();
        const QString before = f.State();
        f.Fire(2, true);
        QCOMPARE(f.State(), before);
        QVERIFY(PlayState().FEvents.isEmpty());
    }

    void sounds()
    {
        TFixture f;
        auto sound = [&](const QString &file, bool loop) {
            auto *action = new TActionPlaySound(f.Owner);
            action->FSoundFile = action->FSoundName = file;
            action->FLoop = loop;
            return action;
        };
        auto stop = [&](const QString &file) {
            auto *action = new TActionStopSound(f.Owner);
            action->FSoundFile = action->FSoundName = file;
            return action;
        };
        std::unique_ptr<TActionPlaySound> once(sound("once.wav", false));
        std::unique_ptr<TActionPlaySound> loop(sound("loop.wav", true));
        std::unique_ptr<TActionPlaySound> otherLoop(sound("other.wav", true));
        std::unique_ptr<TActionStopSound> stopOnce(stop("once.wav"));
        std::unique_ptr<TActionStopSound> stopLoop(stop("loop.wav"));
        f.Reset();
        f.Owner->FShownBefore = true;
        const QString folder = SoundFolder();

        once->PlayAction(0, false); // seeking: silent
        stopLoop->PlayAction(0, false);
        QVERIFY(f.Sound.FCalls.isEmpty());

        once->PlayAction(0, true);
        once->PlayAction(Frame, true); // started once more
        loop->PlayAction(2 * Frame, true);
        loop->PlayAction(3 * Frame, true); // the same action loops already: it goes on
        QCOMPARE(PlayState().FSoundName, QStringLiteral("loop.wav"));
        stopOnce->PlayAction(4 * Frame, true); // another file plays: nothing
        otherLoop->PlayAction(5 * Frame, true);
        loop->PlayAction(6 * Frame, true); // no longer the looping one: starts again
        stopLoop->PlayAction(7 * Frame, true);
        QCOMPARE(PlayState().FSoundAction, nullptr);
        QCOMPARE(f.Sound.FCalls, (QStringList{"play " + folder + "once.wav", "play " + folder + "once.wav",
                                              "loop " + folder + "loop.wav", "loop " + folder + "other.wav",
                                              "loop " + folder + "loop.wav", "stop"}));
        QCOMPARE(PlayState().TakeEvents(), (QStringList{"play once.wav", "play once.wav", "loop loop.wav",
                                                        "loop other.wav", "loop loop.wav", "stop"}));
    }
};

QTEST_GUILESS_MAIN(TestPlayActions)
#include "test_playactions.moc"
