#pragma once
// TLoadingBarForm: the small window with a running animation shown while a
// card loads. It is modal, so the rest of the editor cannot change the card
// meanwhile, but it keeps the event loop running: windows repaint, timers run.
//
//     loadingForm.Run(
//         [&](TLoadingBarForm::TProgress &progress) {   // on a worker thread:
//             bytes = ReadWholeFile(path);               // no document, no widgets
//             progress.Set(50);
//         },
//         [&] { document.OpenFromBytes(bytes); });       // then on the main thread
//
//     loadingForm.LoadWithProgress(cardText, [&](const QString &text) { ReadCard(text); });
//
// Two threads live while the window is shown: the animation thread steps
// through the eight frames every 100 ms and asks the window to repaint (the
// window paints itself, on the main thread); the load thread runs the work,
// hands the finishing step to the main thread and waits for it, then tells the
// animation thread to stop, which closes the window. Run returns after both
// threads have ended and throws again what the work or the finishing step
// threw (the finishing step is skipped when the work failed). A Run asked for
// while one is running throws SitelarksError and leaves the running one be.
#include <QDialog>
#include <QImage>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

class TLoadingBarForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 262, ClientHeight = 79;
    static constexpr int FrameCount = 8;
    static constexpr int FrameInterval = 100; // milliseconds

    // How far the work has got, 0 to 100; -1 (the start) shows no figure.
    class TProgress
    {
    public:
        void Set(int percent) { FPercent = std::clamp(percent, 0, 100); }
        int Percent() const { return FPercent; }
        void Reset() { FPercent = -1; }

    private:
        std::atomic<int> FPercent{-1};
    };

    explicit TLoadingBarForm(QWidget *parent = nullptr);
    ~TLoadingBarForm() override;

    void Run(const std::function<void(TProgress &)> &work, const std::function<void()> &finish);
    // Keeps the card text and has readCard read it on the main thread.
    void LoadWithProgress(const QString &cardText, const std::function<void(const QString &)> &readCard);

    // For the look and the tests: the frame shown, how many frames the
    // animation thread has stepped through, and the figure last painted.
    int FrameNumber() const { return FFrame; }
    int FramesStepped() const { return FFramesStepped; }
    int PaintedPercent() const { return FPaintedPercent; }
    const QImage &Background();

public slots:
    void reject() override; // the window closes only when the load is done

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void AnimationLoop();

    QImage FBackground;
    std::array<QImage, FrameCount> FFrames;
    QPoint FOrigin; // where "stdwin\load\load" lies
    TProgress FProgress;
    std::atomic<int> FFrame{0};
    std::atomic<int> FFramesStepped{0};
    std::atomic<int> FPaintedPercent{-1};
    bool FRunning = false;
    bool FLoadDone = false;
    std::mutex FStopMutex;
    std::condition_variable FStopSignal;
    bool FStop = false;
    std::exception_ptr FFailure;
    QString FCardText;
};
