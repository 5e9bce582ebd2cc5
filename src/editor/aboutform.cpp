#include "editor/aboutform.h"

#include "base/datafiles.h"
#include "base/findfile.h"
#include "base/settings.h"
#include "editor/bmpbutton.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace {
constexpr TColor HeadingGrey = 0x00909090;
constexpr TColor BandColour = 0x00D5D5D5;
} // namespace

TAboutForm::TAboutForm(QWidget *parent) : TStdOrvitForm(parent), FRandom(QRandomGenerator::securelySeeded())
{
    setWindowTitle(tr("About"));
    BackgroundColor = 0x00FFFFFF;
    LineColor = 0x00909090;
    OwnButtonLayout = true;
    InfoPanel->hide();
    OkButton->hide();
    TitleLabel->hide();
    CancelButton->hide();

    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->move(176, 61);
    QPalette grey = VersionLabel->palette();
    grey.setColor(QPalette::WindowText, ToQColor(HeadingGrey));
    VersionLabel->setPalette(grey);

    CloseButton = new TBmpButton(this);
    CloseButton->setObjectName(QStringLiteral("Close"));
    CloseButton->Caption = tr("Close");
    CloseButton->DrawCaption = true;
    CloseButton->TextPressedDX = CloseButton->TextPressedDY = 1;
    CloseButton->Color = 0x00C70703;
    CloseButton->ColorRoll = CloseButton->ColorPressed = 0x00021CDB;
    QFont captionFont = CloseButton->font();
    captionFont.setBold(true);
    CloseButton->setFont(captionFont);
    CloseButton->SetBitmaps(QStringLiteral("\\StdWin\\Message\\Full"), QStringLiteral("\\StdWin\\Message\\FullR"),
                            QStringLiteral("\\StdWin\\Message\\FullC"), QStringLiteral("\\StdWin\\Message\\FullD"));
    connect(CloseButton, &TBmpButton::clicked, this, [this] { CancelClick(); });

    const QString creditsFile = FindFileNoCase(Settings().DataDir, QStringLiteral("credorvane.txt"));
    if (QFileInfo(creditsFile).isFile())
        LoadStringList(&Credits, creditsFile);
    while (!Credits.isEmpty() && Credits.last().trimmed().isEmpty())
        Credits.removeLast();

    SetClientSize(PictureLeft + PictureWidth + 21, PictureTop + PictureHeight + 62);
    const qreal ratio = devicePixelRatioF();
    FPicture = QImage(QSize(PictureWidth, PictureHeight) * ratio, QImage::Format_RGB32);
    FPicture.setDevicePixelRatio(ratio);
    FPicture.fill(Qt::white);
    for (TParticle &particle : FParticles)
        Reborn(particle);
    FTimer.setInterval(100);
    connect(&FTimer, &QTimer::timeout, this, &TAboutForm::Tick);
}

void TAboutForm::Reborn(TParticle &particle)
{
    const int offsetX = FRandom.bounded(-30, 30);
    const int offsetY = FRandom.bounded(-30, 30);
    particle.X = PictureWidth / 2 + offsetX;
    particle.Y = PictureHeight / 2 + offsetY;
    particle.DX = FRandom.bounded(1, 9) * (offsetX < 0 ? -1 : 1);
    particle.DY = FRandom.bounded(1, 9) * (offsetY < 0 ? -1 : 1);
    particle.Colour = ToQColor(TColor(FRandom.bounded(0x1000000)) | 0x02000000);
}

int TAboutForm::ShowAbout()
{
    VersionLabel->setText(QStringLiteral("version 1.0"));
    VersionLabel->adjustSize();
    DelayCounter = StartDelay;
    ScrollCounter = 0;
    InvalidateBackground();
    FTimer.start();
    return exec();
}

void TAboutForm::CancelClick()
{
    FTimer.stop();
    done(mrCancel);
}

TAboutForm::TCreditRow TAboutForm::CreditRow(const QStringList &credits, int scroll, int row)
{
    TCreditRow result;
    result.Y = row * RowHeight - scroll % RowHeight;
    if (credits.isEmpty())
        return result;
    const QString &line = credits[(scroll / RowHeight + row) % credits.size()];
    result.Heading = line.startsWith(u'!');
    result.Text = result.Heading ? line.mid(1) : line;
    return result;
}

void TAboutForm::Tick()
{
    FPicture.fill(Qt::white);
    QPainter painter(&FPicture);
    for (TParticle &particle : FParticles) {
        if (particle.X >= 0 && particle.X < PictureWidth && particle.Y >= 0 && particle.Y < PictureHeight) {
            painter.fillRect(QRect(particle.X, particle.Y, 1, 1), particle.Colour);
            particle.X += particle.DX;
            particle.Y += particle.DY;
        } else {
            Reborn(particle);
        }
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    const int rows = PictureHeight / RowHeight;
    for (int row = 0; row < rows; ++row) {
        const TCreditRow credit = CreditRow(Credits, ScrollCounter, row);
        painter.setFont(credit.Heading ? bold : normal);
        painter.setPen(credit.Heading ? ToQColor(HeadingGrey) : QColor(Qt::black));
        painter.drawText(QRect(0, credit.Y, PictureWidth, RowHeight), Qt::AlignHCenter | Qt::AlignVCenter, credit.Text);
    }
    painter.end();
    update(QRect(PictureLeft, PictureTop, PictureWidth, PictureHeight));
    if (DelayCounter > 0)
        --DelayCounter;
    else
        ++ScrollCounter;
}

void TAboutForm::ComposeBackground(QPainter &painter)
{
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(155, 9), FrameBitmap(QStringLiteral("about\\SitelarksLogo")));
    painter.drawImage(QPoint(0, 19), FrameBitmap(QStringLiteral("about\\OrvaneLogo")));
    const QImage curve = FrameBitmap(QStringLiteral("Message\\SingleCurve"));
    const QSize curveSize = curve.deviceIndependentSize().toSize();
    const int x = width() - curveSize.width();
    const int y = height() - curveSize.height();
    BottomCurveOrigin = QPoint(x, y);
    FillBand(painter, 0, y + 26, x + 1, y + 44, BandColour);
    painter.drawImage(QPoint(x, y), curve);
    CloseButton->move(x + 22, y + 9);
}

void TAboutForm::paintEvent(QPaintEvent *event)
{
    TStdOrvitForm::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(QPoint(PictureLeft, PictureTop), FPicture);
}
