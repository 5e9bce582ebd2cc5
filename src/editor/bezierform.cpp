#include "editor/bezierform.h"

#include "commands/carddocument.h"
#include "editor/mainform.h"
#include "editor/stageview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

TBezierForm::TBezierForm(TMainForm &main, TCardDocument &document, TStageView &view)
    : QObject(&main), FMain(main), FView(view), FDrawing(document)
{
    FDrawing.OnFrame = [this] { FView.update(); };
    FDrawing.OnFinished = [this] {
        if (QWidget::mouseGrabber() == &FView)
            FView.releaseMouse();
        FBlink.stop();
        FView.update();
    };
    FView.installEventFilter(this);
    // Undo, Open or New replaced the card: the item drawn on is gone.
    connect(&document, &TCardDocument::cardChanged, this, [this] { FDrawing.Abandon(); });
    FBlink.setInterval(LabelBlinkMs);
    connect(&FBlink, &QTimer::timeout, this, [this] { FDrawing.ToggleLabel(); });
}

void TBezierForm::CreateOrContinue()
{
    bool started = false;
    FMain.RunCommand([&] { started = FDrawing.CreateOrContinue(); });
    if (started)
        FBlink.start();
}

void TBezierForm::HandlePress(QPoint point)
{
    FMain.RunCommand([&] {
        if (FDrawing.StartOnHandle(point.x(), point.y()))
            FView.grabMouse();
    });
}

bool TBezierForm::Cancel()
{
    bool cancelled = false;
    FMain.RunCommand([&] { cancelled = FDrawing.Cancel(); });
    return cancelled;
}

void TBezierForm::Paint()
{
    QPainter painter(&FView);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QImage &frame = FDrawing.Frame();
    painter.drawImage(QRect(QPoint(0, 0), frame.size()), frame);
}

bool TBezierForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &FView || !FDrawing.Active())
        return false;
    const auto point = [event] { return TStageView::StagePoint(static_cast<QMouseEvent *>(event)->position()); };
    switch (event->type()) {
    case QEvent::Paint:
        Paint();
        return true;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            FView.grabMouse();
            const QPoint at = point();
            FMain.RunCommand([&] { FDrawing.MouseDown(at.x(), at.y()); });
        }
        return true;
    case QEvent::MouseMove: {
        const QPoint at = point();
        FMain.RunCommand([&] {
            FDrawing.MouseMove(at.x(), at.y());
            if (FDrawing.Active())
                FMain.ShowInfo(FDrawing.InfoMessageAt(at.x(), at.y()));
        });
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            FMain.RunCommand([&] { FDrawing.MouseUp(); });
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}
