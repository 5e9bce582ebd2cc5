#include "editor/stdorvitform.h"

#include "base/infobar.h"
#include "base/settings.h"
#include "editor/bmpbutton.h"
#include "editor/interfacepicture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>

namespace {

constexpr TColor TitleColour = 0x00C70703;
constexpr TColor ButtonCaptionOff = 0x00C70703;
constexpr TColor ButtonCaptionRoll = 0x00021CDB;
constexpr TColor ButtonCaptionDimmed = 0x006D6D6D;

void SetButtonColours(TBmpButton *button)
{
    button->DrawCaption = true;
    button->TextPressedDX = 1;
    button->TextPressedDY = 1;
    QFont captionFont = button->font();
    captionFont.setBold(true);
    button->setFont(captionFont);
    button->Color = ButtonCaptionOff;
    button->ColorRoll = ButtonCaptionRoll;
    button->ColorPressed = ButtonCaptionRoll;
    button->ColorDimmed = ButtonCaptionDimmed;
}

} // namespace

TStdOrvitForm::TStdOrvitForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);

    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->move(8, 8);
    QPalette titlePalette = TitleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, ToQColor(TitleColour));
    TitleLabel->setPalette(titlePalette);
    QFont titleFont = TitleLabel->font();
    titleFont.setBold(true);
    TitleLabel->setFont(titleFont);

    CancelButton = new TBmpButton(this);
    CancelButton->setObjectName(QStringLiteral("Cancel"));
    CancelButton->Caption = tr("Cancel");
    CancelButton->SetBitmaps(QStringLiteral("\\StdWin\\Cancel"), QStringLiteral("\\StdWin\\CancelR"),
                             QStringLiteral("\\StdWin\\CancelC"), QStringLiteral("\\StdWin\\Cancel"));
    SetButtonColours(CancelButton);
    OkButton = new TBmpButton(this);
    OkButton->setObjectName(QStringLiteral("Ok"));
    OkButton->Caption = tr("OK");
    OkButton->SetBitmaps(QStringLiteral("\\StdWin\\Ok"), QStringLiteral("\\StdWin\\OkR"),
                         QStringLiteral("\\StdWin\\OkC"), QStringLiteral("\\StdWin\\Ok"));
    SetButtonColours(OkButton);
    connect(CancelButton, &TBmpButton::clicked, this, [this] { CancelClick(); });
    connect(OkButton, &TBmpButton::clicked, this, [this] { OkClick(); });

    InfoPanel = new QWidget(this);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    InfoPanel->setAutoFillBackground(true);
    QPalette infoPalette = InfoPanel->palette();
    infoPalette.setColor(QPalette::Window, ToQColor(0x006D6D6D));
    infoPalette.setColor(QPalette::WindowText, Qt::white);
    InfoPanel->setPalette(infoPalette);
    InfoLabel = new QLabel(InfoPanel);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->move(4, 0);
    QFont infoFont = InfoLabel->font();
    infoFont.setPixelSize(11);
    InfoLabel->setFont(infoFont);

    SetClientSize(320, 180);
}

TStdOrvitForm::~TStdOrvitForm()
{
    qApp->removeEventFilter(this);
}

void TStdOrvitForm::SetTitle(const QString &title)
{
    TitleLabel->setText(title);
    TitleLabel->adjustSize();
    InvalidateBackground();
}

void TStdOrvitForm::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
    InvalidateBackground();
}

QImage TStdOrvitForm::FrameBitmap(const QString &name) const
{
    return InterfacePicture(QStringLiteral("StdWin\\") + name, devicePixelRatioF());
}

const QImage &TStdOrvitForm::Background()
{
    const qreal ratio = devicePixelRatioF();
    if (FBackground.isNull() || FBackground.devicePixelRatio() != ratio || FBackground.deviceIndependentSize() != QSizeF(size())) {
        FBackground = QImage(size() * ratio, QImage::Format_RGB32);
        FBackground.setDevicePixelRatio(ratio);
        FBackground.fill(ToQColor(BackgroundColor));
        QPainter painter(&FBackground);
        ComposeBackground(painter);
    }
    return FBackground;
}

void TStdOrvitForm::InvalidateBackground()
{
    FBackground = QImage();
    update();
}

void TStdOrvitForm::FillBand(QPainter &painter, int left, int top, int right, int bottom, TColor colour)
{
    painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(colour));
}

void TStdOrvitForm::ComposeBackground(QPainter &painter)
{
    BackgroundKind();
    painter.drawImage(rect(), FrameBitmap(QStringLiteral("BackColor")));
    DrawTopCurve(painter);
    DrawBottomCurve(painter);
}

void TStdOrvitForm::DrawTopCurve(QPainter &painter)
{
    const QImage curve = FrameBitmap(QStringLiteral("TopCurve"));
    const int x = TitleLabel->width() + 5;
    const int height = int(curve.deviceIndependentSize().height());
    FillBand(painter, 0, 0, x, height, 0x00FFFFFF);
    painter.drawImage(QPoint(x, 0), curve);
}

void TStdOrvitForm::DrawBottomCurve(QPainter &painter)
{
    const QImage curve = FrameBitmap(QStringLiteral("BottomCurve"));
    const QSize curveSize = curve.deviceIndependentSize().toSize();
    const int x = width() - curveSize.width() - 8;
    const int y = height() - curveSize.height() - InfoPanelHeight - 25;
    BottomCurveOrigin = QPoint(x, y);
    FillBand(painter, 0, y + 19, x + 1, y + 35, LineColor);
    painter.drawImage(QPoint(x, y), curve);
    if (!OwnButtonLayout) {
        CancelButton->move(x + 29, y + 2);
        OkButton->move(x + 97, y + 2);
    }
}

void TStdOrvitForm::ShowInfo(int number)
{
    InfoBar().ShowInfo([this](const QString &text) { InfoLabel->setText(text); InfoLabel->adjustSize(); }, number);
}

void TStdOrvitForm::CancelClick()
{
    done(mrCancel);
}

void TStdOrvitForm::OkClick()
{
    done(mrOk);
}

void TStdOrvitForm::reject()
{
    CancelClick();
}

bool TStdOrvitForm::KeyDown(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (OkButton->isVisible() && !OkButton->Dimmed())
            OkClick();
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        if (Settings().ContextSensitiveHelp)
            emit helpRequested(InfoBar().CurrentInfoNumber());
        return true;
    }
    // Esc acts on its release; its press must not reach the dialog's own handling.
    return event->key() == Qt::Key_Escape;
}

void TStdOrvitForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Background());
}

void TStdOrvitForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    InfoPanel->setGeometry(0, height() - InfoPanelHeight, width(), InfoPanelHeight);
    InfoLabel->resize(width() - 8, InfoPanelHeight);
    InvalidateBackground();
}

void TStdOrvitForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!FCentred) {
        FCentred = true;
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(screen->availableGeometry().center() - rect().center());
    }
    for (TBmpButton *button : findChildren<TBmpButton *>())
        connect(button, &TBmpButton::hint, this, &TStdOrvitForm::ButtonHint, Qt::UniqueConnection);
    qApp->installEventFilter(this);
    ShowInfo(HelpNumber);
}

void TStdOrvitForm::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    FDragging = false;
    FOutline.reset();
    FBackground = QImage();
    QDialog::hideEvent(event);
}

void TStdOrvitForm::ButtonHint()
{
    if (const auto *button = qobject_cast<TBmpButton *>(sender()))
        ShowInfo(button->HelpNumber + (button->Dimmed() ? 1 : 0));
}

void TStdOrvitForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < DragBandHeight) {
        FDragging = true;
        FDragMouseStart = event->globalPosition().toPoint();
        FDragWindowStart = pos();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TStdOrvitForm::mouseMoveEvent(QMouseEvent *event)
{
    if (FDragging) {
        // The outline follows the mouse; the window moves when it is let go.
        if (!FOutline)
            FOutline = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
        FOutline->setGeometry(QRect(FDragWindowStart + event->globalPosition().toPoint() - FDragMouseStart,
                                    frameGeometry().size()));
        FOutline->show();
        return;
    }
    ShowInfo(HelpNumber);
    QDialog::mouseMoveEvent(event);
}

void TStdOrvitForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (FDragging && event->button() == Qt::LeftButton) {
        FDragging = false;
        FOutline.reset();
        move(FDragWindowStart + event->globalPosition().toPoint() - FDragMouseStart);
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

bool TStdOrvitForm::FromThisWindow(QObject *watched) const
{
    const auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->window() == this;
}

bool TStdOrvitForm::FirstKeyReceiver(QObject *watched) const
{
    // A key the focused child ignores travels on to its parents; the window
    // looks at it once, on its way to the first receiver.
    if (!FromThisWindow(watched))
        return false;
    QWidget *focus = focusWidget();
    return watched == (focus ? focus : static_cast<const QObject *>(this));
}

bool TStdOrvitForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (FirstKeyReceiver(watched))
            return KeyDown(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (FirstKeyReceiver(watched) && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
            !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            CancelClick();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (FromThisWindow(watched) && watched != this) {
            const QVariant number = watched->property("helpNumber");
            if (number.isValid())
                ShowInfo(number.toInt());
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
