#include "editor/loadingbarform.h"

#include "base/error.h"
#include "editor/interfacepicture.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <chrono>
#include <memory>

namespace {
constexpr QRgb BandColour = 0xD5D5D5;
} // namespace

TLoadingBarForm::TLoadingBarForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Loading"));
    setFixedSize(ClientWidth, ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    for (int i = 0; i < FrameCount; ++i)
        FFrames[i] = InterfacePicture(QStringLiteral("stdwin\\load\\load%1").arg(i + 1), ratio);
}

TLoadingBarForm::~TLoadingBarForm() = default;

const QImage &TLoadingBarForm::Background()
{
    const qreal ratio = devicePixelRatioF();
    if (FBackground.isNull() || FBackground.devicePixelRatio() != ratio) {
        const QImage load = InterfacePicture(QStringLiteral("stdwin\\load\\load"), ratio);
        const QSize loadSize = load.deviceIndependentSize().toSize();
        FOrigin = QPoint(ClientWidth - loadSize.width(), ClientHeight - loadSize.height());
        FBackground = QImage(QSize(ClientWidth, ClientHeight) * ratio, QImage::Format_RGB32);
        FBackground.setDevicePixelRatio(ratio);
        FBackground.fill(Qt::white);
        QPainter painter(&FBackground);
        painter.drawImage(FOrigin, load);
        painter.fillRect(QRect(QPoint(0, FOrigin.y() + 59), QPoint(FOrigin.x(), ClientHeight - 1)), QColor(BandColour));
    }
    return FBackground;
}

void TLoadingBarForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Background());
    painter.drawImage(FOrigin + QPoint(47, 57), FFrames[FFrame % FrameCount]);
    FPaintedPercent = FProgress.Percent();
    if (FPaintedPercent >= 0) {
        QFont figure = font();
        figure.setPixelSize(11);
        figure.setBold(true);
        painter.setFont(figure);
        painter.setPen(QColor(3, 7, 199));
        painter.drawText(QRect(0, FOrigin.y() + 57, FOrigin.x() + 42, ClientHeight - FOrigin.y() - 57),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(FPaintedPercent));
    }
}

void TLoadingBarForm::AnimationLoop()
{
    std::unique_lock lock(FStopMutex);
    while (true) {
        FFrame = (FFrame + 1) % FrameCount;
        ++FFramesStepped;
        QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
        if (FStopSignal.wait_for(lock, std::chrono::milliseconds(FrameInterval), [this] { return FStop; }))
            break;
    }
    QMetaObject::invokeMethod(this, [this] {
        FLoadDone = true;
        accept();
    }, Qt::QueuedConnection);
}

void TLoadingBarForm::Run(const std::function<void(TProgress &)> &work, const std::function<void()> &finish)
{
    // One load at a time: a second one asked for from inside the first waits
    // for nobody and would end the first one's window.
    if (FRunning)
        throw SitelarksError(QStringLiteral("A card is being loaded already"));
    FProgress.Reset();
    FFailure = nullptr;
    FStop = false;
    FLoadDone = false;
    FRunning = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    std::unique_ptr<QThread> animation(QThread::create([this] { AnimationLoop(); }));
    std::unique_ptr<QThread> loader(QThread::create([this, &work, &finish] {
        try {
            if (work)
                work(FProgress);
        } catch (...) {
            FFailure = std::current_exception();
        }
        if (!FFailure && finish) {
            // The document belongs to the main thread: it finishes the load.
            QMetaObject::invokeMethod(this, [this, &finish] {
                try {
                    finish();
                } catch (...) {
                    FFailure = std::current_exception();
                }
            }, Qt::BlockingQueuedConnection);
        }
        {
            std::lock_guard lock(FStopMutex);
            FStop = true;
        }
        FStopSignal.notify_all();
    }));
    animation->start();
    loader->start();
    exec();
    loader->wait();
    animation->wait();
    FRunning = false;
    if (FFailure)
        std::rethrow_exception(FFailure);
}

void TLoadingBarForm::LoadWithProgress(const QString &cardText, const std::function<void(const QString &)> &readCard)
{
    FCardText = cardText;
    Run({}, [this, &readCard] { readCard(FCardText); });
    FCardText.clear();
}

void TLoadingBarForm::reject()
{
    if (!FRunning || FLoadDone)
        QDialog::reject();
}

void TLoadingBarForm::closeEvent(QCloseEvent *event)
{
    if (FRunning && !FLoadDone)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
