#include "editor/logoform.h"

#include "editor/interfacepicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TLogoForm::TLogoForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setEnabled(false);
    setWindowTitle(QStringLiteral("Sitelarks"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    const QScreen *screen = QGuiApplication::primaryScreen();
    FLogo = InterfacePicture(QStringLiteral("logo"), screen ? screen->devicePixelRatio() : 1.0);
    setFixedSize(FLogo.deviceIndependentSize().toSize());
}

void TLogoForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TLogoForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!FLogo.isNull())
        painter.drawImage(QPoint(0, 0), FLogo);
}

void TLogoForm::HideSplash()
{
    if (FHiddenAndReleased)
        return;
    FHiddenAndReleased = true;
    FLogo = QImage();
    repaint();
    hide();
}
