#pragma once
// The playback engine of the open card: the seek that rebuilds the current
// scene at the current frame after every edit, playing the card or a scene
// one tick at a time (the caller's timer calls PlayTick), clicks while
// playing, scene changes asked for by actions, stopping, and the timeline
// commands. Drawing is the caller's: OnCompose runs wherever the stage picture
// has to be composed again.
//
//     TPlaybackEngine engine(card);
//     engine.ScenePlay();              // frame 0 of the current scene
//     engine.PlayTick();               // frame 1, and so on
//     engine.PlayClick(120, 40);       // a mouse release on the stage
//     QStringList what = engine.TakeEvents(); // "play FILE", "scene NAME", ...
//     engine.StopPlay();
#include "motion/playtimes.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

class TCard;
class TItemBase;
class TMaskedBitmap;
class TScene;

// The main window's editing modes (the stage editing sets 2 and 3).
enum TEditMode : qint32 { emEditing = 1, emRubberBand = 2, emPathDrawing = 3, emPlaying = 4 };

class TPlaybackEngine
{
public:
    // The engine drives the card's current scene; the card outlives it. The
    // settings PlayFromFrame and StopResetFrame are taken from Settings() and
    // may be changed afterwards.
    explicit TPlaybackEngine(TCard &card);
    ~TPlaybackEngine();
    TPlaybackEngine(const TPlaybackEngine &) = delete;
    TPlaybackEngine &operator=(const TPlaybackEngine &) = delete;

    bool PlayFromFrame = false;
    bool StopResetFrame = false;

    std::function<void()> OnCompose;                  // compose the stage picture
    std::function<void(qint32 undoCode)> OnUndoStep;  // record an undo step now
    std::function<void(bool playing)> OnPlayChanged;  // dim or undim the controls

    qint32 FEditMode = emEditing;
    bool Playing() const { return FEditMode == emPlaying; }
    // The editing commands do nothing while the card plays or a path is drawn.
    bool EditingBlocked() const { return Playing() || FEditMode == emPathDrawing; }
    // Playing the whole card ("P&lay Sitelark"), not one scene.
    bool PlayingCard() const { return FPlayingCard; }
    qint32 PlayFrame() const { return FPlayFrame; }
    TScene *PendingScene() const;
    TScene *PlayStartScene() const { return FPlayStartScene; }
    TItemBase *PlayStartItem() const { return FPlayStartItem; }

    // Rebuilds the current scene's state at CurrentFrame (nothing while playing).
    void Seek();
    // CurrentFrame becomes frame (through SetCurTimeLine), then Seek.
    void SeekTo(qint32 frame);

    // "P&lay Sitelark": frame 0 of the first scene, then StartPlay.
    void BannerPlay();
    // "Play Scene": the current scene from StartPlay on.
    void ScenePlay();
    void StartPlay();
    // One timer event: the next frame.
    void PlayTick();
    // A mouse release at a stage point while playing.
    void PlayClick(int x, int y);
    void SwitchPendingScene();
    // The stop buttons: back to editing, at the frame reached or, with
    // StopResetFrame, at frame 0 of the scene playback started in.
    void StopPlay();
    // Space (when not drawing a path): play the card while editing, stop while playing.
    void SpaceKey();

    // Where the mouse pointer is over the stage, or nowhere (hover cursor).
    void SetPointer(bool overStage, QPoint point = QPoint());
    // The cursor picture of the item under the pointer while playing, or none.
    TMaskedBitmap *HoverCursor() const { return FHoverCursor; }
    QPoint Pointer() const { return FPointer; }
    TItemBase *HoverItem() const { return FHoverItem; }

    // What playback caused since the last call, in order: "play FILE",
    // "loop FILE" (FILE: the name in the card's sound folder), "stop",
    // "color 0xRRGGBB", "scene NAME".
    QStringList TakeEvents();

    // Timeline commands (timeline.cpp).
    void RewindScene();  // undo code 7
    void RewindBanner(); // undo code 8
    // The frame buttons: a press steps one frame; while held, the timeline
    // timer (every 100 ms) repeats with the pointer's x relative to the button.
    void PressFrameForward(qint64 nowMs);
    void PressFrameBack(qint64 nowMs);
    void ReleaseFrameButton();
    void TimelineTimer(qint64 nowMs, int pointerX, int buttonWidth);
    // Leaving the frame box with its text; an empty box means 0. A text that
    // is not a whole number throws SitelarksError and leaves the frame alone.
    void EnterFrameText(const QString &text);

private:
    TScene *Scene() const;
    const TItemBase *Selected() const;
    QList<TItemBase *> Items() const;
    void ResetStage();
    void Compose();
    void UpdateHover();
    void NotifyPlay(bool playing);
    // The placing of the tick (PlayTick tells why and how).
    void Place(qsizetype i, TItemBase &item);
    void PlaceMovedAgain(const QList<TItemBase *> &items, qsizetype current);

    TCard &FCard;
    TPlayTimes FPlayTimes; // of the scene playing
    // Per item of the tick: not placed yet, or placed and whether its path
    // had ended before.
    enum TPlaced : quint8 { NotPlaced, PlacedRunning, PlacedFinished };
    std::vector<TPlaced> FPlaced;
    qint32 FPlayFrame = 0;
    bool FPlayingCard = false;
    TScene *FPlayStartScene = nullptr;
    TItemBase *FPlayStartItem = nullptr;
    TMaskedBitmap *FHoverCursor = nullptr;
    TItemBase *FHoverItem = nullptr;
    bool FPointerOver = false;
    QPoint FPointer;
    enum { NoButton, BackButton, ForwardButton } FHeldButton = NoButton;
    qint64 FPressTime = 0;
};
