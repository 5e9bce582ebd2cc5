#include "editor/bmpbutton.h"

#include "base/settings.h"
#include "editor/interfacepicture.h"

#include <QMouseEvent>
#include <QPainter>

TBmpButton::TBmpButton(QWidget *parent) : QWidget(parent)
{
    FStateToPicture.fill(-1);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(10, 10);
}

TBmpButton::~TBmpButton()
{
    ReleasePictures();
}

void TBmpButton::SetBmpsOff(const QString &name)
{
    FNames[bsOff] = name;
    ReloadPictures();
}

void TBmpButton::SetBmpsOn(const QString &name)
{
    FNames[bsRoll] = name;
    ReloadPictures();
}

void TBmpButton::SetBmpsPressed(const QString &name)
{
    FNames[bsPressed] = name;
    ReloadPictures();
}

void TBmpButton::SetBmpsDimmed(const QString &name)
{
    FNames[bsDimmed] = name;
    ReloadPictures();
}

void TBmpButton::SetBitmaps(const QString &off, const QString &on, const QString &pressed, const QString &dimmed)
{
    FNames = {off, on, pressed, dimmed};
    ReloadPictures();
}

void TBmpButton::ReleasePictures()
{
    for (TButtonBitmap &stream : FStreams) {
        if (stream)
            ReleaseButtonBitmap(stream);
        stream = nullptr;
    }
    FPictures = {};
    FPictures2x = {};
    FStateToPicture.fill(-1);
}

void TBmpButton::ReloadPictures()
{
    ReleasePictures();
    if (FNames[bsOff].isEmpty()) {
        update();
        return;
    }
    // Off first (its size is the button's), then dimmed, roll-over, pressed;
    // the pressed state shows whichever was loaded last.
    int last = -1;
    for (const TState state : {bsOff, bsDimmed, bsRoll, bsPressed}) {
        const QString &name = FNames[state];
        if (name.isEmpty())
            continue;
        int width = 0, height = 0;
        FStreams[state] = AcquireButtonBitmap(Settings().InterfaceDir, name, width, height);
        FPictures[state] = QImage::fromData(*FStreams[state], "BMP");
        FPictures2x[state] = InterfacePicture2x(name);
        last = state;
    }
    FStateToPicture[bsOff] = bsOff;
    FStateToPicture[bsDimmed] = FStreams[bsDimmed] ? bsDimmed : bsOff;
    FStateToPicture[bsRoll] = FStreams[bsRoll] ? bsRoll : bsOff;
    FStateToPicture[bsPressed] = last;
    resize(FPictures[bsOff].size());
    update();
}

void TBmpButton::SetDimmed(bool dimmed)
{
    if (FDimmed == dimmed)
        return;
    FDimmed = dimmed;
    if (dimmed)
        FMouseDown = false;
    update();
}

void TBmpButton::SetPressed(bool pressed)
{
    FMouseDown = false;
    if (FPressed == pressed)
        return;
    FPressed = pressed;
    update();
}

void TBmpButton::SetStayDown(bool stayDown)
{
    FStayDown = stayDown;
    if (!stayDown && FPressed)
        SetPressed(false);
}

void TBmpButton::SetRollRect(int left, int top, int right, int bottom)
{
    FRollRect = right == 0 ? QRect() : QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    update();
}

TBmpButton::TState TBmpButton::State() const
{
    if (FDimmed)
        return bsDimmed;
    if (FPressed)
        return bsPressed;
    if (!FInside || !FInRoll)
        return bsOff;
    return bsRoll;
}

QImage TBmpButton::StatePicture(TState state) const
{
    const int index = FStateToPicture[state];
    return index < 0 ? QImage() : FPictures[index];
}

TColor TBmpButton::CaptionColor(TState state) const
{
    switch (state) {
    case bsDimmed: return ColorDimmed;
    case bsPressed: return ColorPressed;
    case bsRoll: return ColorRoll;
    case bsOff: break;
    }
    return Color;
}

void TBmpButton::PaintTo(QPainter &painter, const QPoint &offset) const
{
    const TState state = State();
    const QRect area(offset, size());
    const int index = FStateToPicture[state];
    if (index < 0) {
        const QColor plain = state == bsPressed ? Qt::red : state == bsRoll ? Qt::blue : Qt::green;
        painter.fillRect(area, plain);
    } else {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QImage &picture = ratio > 1.0 && !FPictures2x[index].isNull() ? FPictures2x[index] : FPictures[index];
        painter.drawImage(area, picture);
    }
    if (DrawCaption && !Caption.isEmpty()) {
        QRect text = area.translated(TextDX, TextDY);
        if (state == bsPressed)
            text.translate(TextPressedDX, TextPressedDY);
        painter.setFont(font());
        painter.setPen(ToQColor(CaptionColor(state)));
        painter.drawText(text, Qt::AlignCenter, Caption);
    }
}

void TBmpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnPaint) {
        OnPaint(painter);
        return;
    }
    PaintTo(painter, QPoint(0, 0));
}

bool TBmpButton::InRollRect(const QPoint &pos) const
{
    return FRollRect.isNull() ? rect().contains(pos) : FRollRect.contains(pos);
}

void TBmpButton::UpdateInside(const QPoint &pos)
{
    FInside = rect().contains(pos);
    FInRoll = InRollRect(pos);
}

void TBmpButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || FDimmed) {
        event->ignore();
        return;
    }
    FPressed = ClickBackUp ? !FPressed : true;
    FMouseDown = true;
    UpdateInside(event->position().toPoint());
    update();
    emit mouseDown();
}

void TBmpButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !FDimmed)
        emit doubleClicked();
}

void TBmpButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const bool wasInside = FInside;
    const bool wasInRoll = FInRoll;
    UpdateInside(pos);
    if (!FDimmed) {
        if (FInside != wasInside && FInside)
            emit entered();
        if (FInRoll != wasInRoll && !FPressed)
            update();
    }
    if (!FDimmed || FInside)
        emit hint();
}

void TBmpButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !FMouseDown) {
        event->ignore();
        return;
    }
    FMouseDown = false;
    UpdateInside(event->position().toPoint());
    if (!(FStayDown && FPressed))
        FPressed = false;
    update();
    emit mouseUp();
    if (FInside && !FDimmed)
        emit clicked();
}

void TBmpButton::LoseMouse()
{
    if (!FStayDown)
        FPressed = false;
    FMouseDown = false;
    FInside = false;
    FInRoll = false;
    update();
    emit left();
    if (HideOnLeave)
        hide();
}

void TBmpButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Hovering or holding the button is what keeps the mouse; leaving loses it.
    if (FInside || FMouseDown)
        LoseMouse();
}

void TBmpButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window losing the focus takes the mouse away from a held button.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && (FMouseDown || FInside))
        LoseMouse();
}
