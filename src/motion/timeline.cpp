// The timeline commands of the playback engine: rewinding, the frame buttons
// with their auto-repeat, and the frame box.
#include "motion/playback.h"

#include "document/card.h"
#include "base/error.h"

#include <algorithm>

namespace {

// The forward button repeats only after it has been held this long.
constexpr qint64 ForwardRepeatDelayMs = 500;
// Dragging the pointer this far beside a held button steps faster.
constexpr int FastDragPixels = 20;

} // namespace

void TPlaybackEngine::RewindScene()
{
    if (Playing() || FCard.CurrentFrame <= 0)
        return;
    if (OnUndoStep)
        OnUndoStep(7); // "rewind scene"
    FCard.SetCurTimeLine(0);
    Seek();
}

void TPlaybackEngine::RewindBanner()
{
    if (Playing() || FCard.SceneCount() == 0)
        return;
    if (FCard.CurrentScene == FCard.SceneAt(0) && FCard.CurrentFrame <= 0)
        return;
    if (OnUndoStep)
        OnUndoStep(8); // "rewind card"
    FCard.SetCurTimeLine(0);
    FCard.SetScene(FCard.SceneAt(0));
    Seek();
}

void TPlaybackEngine::PressFrameForward(qint64 nowMs)
{
    if (Playing())
        return;
    FHeldButton = ForwardButton;
    FPressTime = nowMs;
    SeekTo(FCard.CurrentFrame + 1);
}

void TPlaybackEngine::PressFrameBack(qint64 nowMs)
{
    if (Playing() || FCard.CurrentFrame <= 0)
        return;
    FHeldButton = BackButton;
    FPressTime = nowMs;
    SeekTo(FCard.CurrentFrame - 1);
}

void TPlaybackEngine::ReleaseFrameButton()
{
    FHeldButton = NoButton;
    FPressTime = 0;
}

void TPlaybackEngine::TimelineTimer(qint64 nowMs, int pointerX, int buttonWidth)
{
    if (Playing())
        return;
    if (FHeldButton == BackButton) {
        // Dragged left of the button: a tenth of the distance per repeat.
        const qint32 step = pointerX <= -FastDragPixels ? -pointerX / 10 : 1;
        SeekTo(std::max(0, FCard.CurrentFrame - step));
    } else if (FHeldButton == ForwardButton && nowMs - FPressTime > ForwardRepeatDelayMs) {
        const int beyond = pointerX - buttonWidth;
        const qint32 step = beyond >= FastDragPixels ? beyond / 10 : 1;
        SeekTo(FCard.CurrentFrame + step);
    }
}

void TPlaybackEngine::EnterFrameText(const QString &text)
{
    const QString value = text.isEmpty() ? QStringLiteral("0") : text;
    bool ok = false;
    const qint32 frame = value.toInt(&ok);
    if (!ok || frame < 0)
        throw SitelarksError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    SeekTo(frame);
}
