/*
 * Asks a modal question with Yes, No and Cancel buttons over a background picture and hands the
 * answer back as an integer. ConfirmSaveChanges builds the form, sets its texts and runs it; the
 * No button and the Y and N keys end it through done(), whose code becomes the result of exec().
 * Other keys go to the base form.
 */
#include "editor/savemsgform.h"

#include "editor/bmpbutton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {
// The buttons sit on the band of the "Message\SaveBg" picture.
constexpr int ButtonTop = 70;
// Left edges 64 apart: 158 + 64 = 222, 222 + 64 = 286.
constexpr int YesLeft = 158, NoLeft = 222, CancelLeft = 286;
} // namespace

TSaveMsgForm::TSaveMsgForm(QWidget *parent) : TStdOrvitForm(parent)
{
    BackgroundColor = 0x00FFFFFF;
    OwnButtonLayout = true;
    InfoPanel->hide();

    // font() returns a read-only reference, so bold is cleared on a copy that is then set back.
    QFont questionFont = TitleLabel->font();
    questionFont.setBold(false);
    TitleLabel->setFont(questionFont);
    TitleLabel->move(77, 29);

    OkButton->SetBitmaps(QStringLiteral("\\StdWin\\Message\\Yes"), QStringLiteral("\\StdWin\\Message\\YesR"),
                         QStringLiteral("\\StdWin\\Message\\YesC"), QStringLiteral("\\StdWin\\Message\\Yes"));
    OkButton->Caption = tr("Yes");
    NoButton = new TBmpButton(this);
    NoButton->setObjectName(QStringLiteral("No"));
    NoButton->Caption = tr("No");
    NoButton->SetBitmaps(QStringLiteral("\\StdWin\\Message\\No"), QStringLiteral("\\StdWin\\Message\\NoR"),
                         QStringLiteral("\\StdWin\\Message\\NoC"), QStringLiteral("\\StdWin\\Message\\NoD"));
    connect(NoButton, &TBmpButton::clicked, this, [this] { done(No); });
    CancelButton->SetBitmaps(QStringLiteral("\\StdWin\\Message\\SaveCancel"),
                             QStringLiteral("\\StdWin\\Message\\SaveCancelR"),
                             QStringLiteral("\\StdWin\\Message\\SaveCancelC"),
                             QStringLiteral("\\StdWin\\Message\\SaveCancel"));
    // The No and Cancel pictures carry their captions; Yes writes its own on
    // the blank "Yes" pictures (the message box writes OK there).
    CancelButton->DrawCaption = false;
    OkButton->move(YesLeft, ButtonTop);
    NoButton->move(NoLeft, ButtonTop);
    CancelButton->move(CancelLeft, ButtonTop);

    // The window is the size of its background picture.
    const QSize size = FrameBitmap(QStringLiteral("Message\\SaveBg")).deviceIndependentSize().toSize();
    // The picture sets the size only while the buttons fit: with a picture 300 wide and a Cancel
    // button 60 wide, the width is 286 + 60 = 346. The height never drops below 110.
    SetClientSize(std::max(size.width(), CancelLeft + CancelButton->width()), std::max(size.height(), 110));
}

void TSaveMsgForm::SetQuestion(const QString &caption, const QString &question)
{
    setWindowTitle(caption);
    TitleLabel->setText(question);
    // A new text does not resize a label placed by move(), so it is fitted here.
    TitleLabel->adjustSize();
}

void TSaveMsgForm::ComposeBackground(QPainter &painter)
{
    // White shows wherever the window is larger than the picture.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), FrameBitmap(QStringLiteral("Message\\SaveBg")));
}

bool TSaveMsgForm::KeyDown(QKeyEvent *event)
{
    // Only the upper-case letters answer (typed with Shift or Caps Lock).
    const auto upper = [event](Qt::Key key, QLatin1String letter) {
        // Caps Lock alone is recognised by the text "Y"; with Shift held the key is enough, even
        // if Caps Lock turns the text into "y".
        return event->key() == key && (event->text() == letter || (event->modifiers() & Qt::ShiftModifier));
    };
    if (upper(Qt::Key_Y, QLatin1String("Y"))) {
        done(Yes);
        return true;
    }
    if (upper(Qt::Key_N, QLatin1String("N"))) {
        done(No);
        return true;
    }
    return TStdOrvitForm::KeyDown(event);
}

int ConfirmSaveChanges(QWidget *parent, const QString &caption, const QString &question)
{
    // The form lives on the stack, and exec() blocks until it is answered, so it is gone when the
    // caller gets the code.
    TSaveMsgForm form(parent);
    form.SetQuestion(caption, question);
    return form.exec();
}
