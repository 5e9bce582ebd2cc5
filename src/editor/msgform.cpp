#include "editor/msgform.h"

#include "editor/bmpbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <bit>

namespace {

constexpr TColor BandColour = 0x00D5D5D5;
constexpr TColor MessageColour = 0x00400000;

} // namespace

TMsgForm::TMsgForm(const QString &title, const QString &text, int buttons, const QString &checkText, QWidget *parent)
    : TStdOrvitForm(parent), Title(title.isEmpty() ? QStringLiteral("Error") : title)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(Title);
    BackgroundColor = 0x00FFFFFF;
    LineColor = 0x00909090;
    OwnButtonLayout = true;
    // The buttons' band runs along the bottom edge: the box has no info bar.
    InfoPanel->hide();
    ButtonCount = std::popcount(unsigned(buttons) & 0x1FFu);
    OkButton->setVisible(buttons & MsgOk);
    CancelButton->setVisible(buttons & MsgCancel);

    // The title label holds the message, below the title picture.
    TitleLabel->setText(text);
    TitleLabel->setWordWrap(false);
    QFont messageFont = TitleLabel->font();
    messageFont.setBold(false);
    TitleLabel->setFont(messageFont);
    QPalette messagePalette = TitleLabel->palette();
    messagePalette.setColor(QPalette::WindowText, ToQColor(MessageColour));
    TitleLabel->setPalette(messagePalette);
    TitleLabel->adjustSize();
    if (TitleLabel->width() > MaxMessageWidth) {
        TitleLabel->setWordWrap(true);
        TitleLabel->setFixedWidth(MaxMessageWidth);
        TitleLabel->setFixedHeight(TitleLabel->heightForWidth(MaxMessageWidth));
    }
    TitleLabel->move(MessageLeft, MessageTop);
    int messageHeight = TitleLabel->height();

    if (!checkText.isEmpty()) {
        CheckBox = new QCheckBox(checkText, this);
        CheckBox->setObjectName(QStringLiteral("CheckBox"));
        QPalette checkPalette = CheckBox->palette();
        checkPalette.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
        CheckBox->setPalette(checkPalette);
        CheckBox->adjustSize();
        CheckBox->move(MessageLeft, MessageTop + messageHeight + 10);
        // The box grows by the check box so that it never covers the buttons.
        messageHeight += 10 + CheckBox->height();
    }

    if (ButtonCount == 1) {
        for (TBmpButton *button : {OkButton, CancelButton}) {
            button->SetBitmaps(QStringLiteral("\\StdWin\\Message\\Full"), QStringLiteral("\\StdWin\\Message\\FullR"),
                               QStringLiteral("\\StdWin\\Message\\FullC"), QStringLiteral("\\StdWin\\Message\\FullD"));
        }
    } else {
        // The Cancel pictures carry their caption; OK writes its own on
        // the blank "Yes" pictures, so a question reads OK and Cancel.
        CancelButton->DrawCaption = false;
        CancelButton->SetBitmaps(QStringLiteral("\\StdWin\\Message\\SaveCancel"),
                                 QStringLiteral("\\StdWin\\Message\\SaveCancelR"),
                                 QStringLiteral("\\StdWin\\Message\\SaveCancelC"),
                                 QStringLiteral("\\StdWin\\Message\\SaveCancelD"));
        OkButton->SetBitmaps(QStringLiteral("\\StdWin\\Message\\Yes"), QStringLiteral("\\StdWin\\Message\\YesR"),
                             QStringLiteral("\\StdWin\\Message\\YesC"), QStringLiteral("\\StdWin\\Message\\Yes"));
    }
    SetClientSize(std::max(TitleLabel->width() + 100, 310), std::max(messageHeight + 100, 140));
}

void TMsgForm::ComposeBackground(QPainter &painter)
{
    painter.fillRect(rect(), Qt::white);
    QImage titlePicture = FrameBitmap(QStringLiteral("Message\\") + Title);
    if (titlePicture.deviceIndependentSize().width() < 70)
        titlePicture = FrameBitmap(QStringLiteral("Message\\Warning"));
    painter.drawImage(QPoint(0, 0), titlePicture);

    const QImage curve = FrameBitmap(ButtonCount == 1 ? QStringLiteral("Message\\SingleCurve")
                                                      : QStringLiteral("Message\\BottomCurve"));
    const QSize curveSize = curve.deviceIndependentSize().toSize();
    const int x = width() - curveSize.width();
    const int y = height() - curveSize.height();
    BottomCurveOrigin = QPoint(x, y);
    if (ButtonCount == 1) {
        FillBand(painter, 0, y + 26, x + 1, y + 44, BandColour);
        OkButton->move(x + 22, y + 9);
        CancelButton->move(x + 22, y + 9);
    } else {
        FillBand(painter, 0, y + 18, x + 1, y + 36, BandColour);
        CancelButton->move(x + 27, y);
        OkButton->move(x + 91, y);
    }
    painter.drawImage(QPoint(x, y), curve);
}

int ShowMsg(const QString &title, const QString &text, int buttons)
{
    bool checked = false;
    return ShowMsgCheck(title, text, buttons, QString(), checked);
}

int ShowMsgCheck(const QString &title, const QString &text, int buttons, const QString &checkText, bool &checked)
{
    TMsgForm form(title, text, buttons, checkText);
    const int result = form.exec();
    checked = form.CheckBox && form.CheckBox->isChecked();
    return result;
}
