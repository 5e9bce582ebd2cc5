#include "editor/choicebuttons.h"

#include "editor/bmpbutton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor SelectedColour(174, 253, 4);
const QColor OtherColour(254, 191, 0);

void Colour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
} // namespace

TChoiceButtons::TChoiceButtons(QWidget *parent) : QObject(parent), FParent(parent) {}

void TChoiceButtons::SetChoices(const QStringList &captions, QPoint origin, int step)
{
    qDeleteAll(FButtons);
    qDeleteAll(FLabels);
    FButtons.clear();
    FLabels.clear();
    FSelected = -1;
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new TBmpButton(FParent);
        button->setObjectName(QStringLiteral("Choice%1").arg(i + 1));
        button->SetBitmaps(QStringLiteral("\\StdWin\\StartUp\\PurpleRadioOff"),
                           QStringLiteral("\\StdWin\\StartUp\\PurpleRadioOff"),
                           QStringLiteral("\\StdWin\\StartUp\\PurpleRadioOn"), QString());
        button->SetStayDown(true);
        button->resize(22, 22);
        button->move(origin + QPoint(0, step * i));
        auto *label = new QLabel(captions[i], FParent);
        label->setObjectName(QStringLiteral("ChoiceLabel%1").arg(i + 1));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->adjustSize();
        label->move(origin + QPoint(40, step * i + 4));
        label->installEventFilter(this);
        Colour(label, OtherColour);
        connect(button, &TBmpButton::clicked, this, [this, i] { Select(i); });
        button->show();
        label->show();
        FButtons << button;
        FLabels << label;
    }
}

void TChoiceButtons::Select(int index)
{
    if (index < 0 || index >= Count())
        return;
    FSelected = index;
    for (int i = 0; i < Count(); ++i) {
        FButtons[i]->SetPressed(i == index);
        Colour(FLabels[i], i == index ? SelectedColour : OtherColour);
    }
    emit selected(index);
}

bool TChoiceButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const qsizetype i = FLabels.indexOf(static_cast<QLabel *>(watched));
        if (i >= 0 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            Select(int(i));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ShowTip(QLabel *tip, const QString &text)
{
    tip->setText(text);
    tip->setWordWrap(true);
    // The lines as they wrap in the field's width, times the text height.
    const QRect used = QFontMetrics(tip->font()).boundingRect(QRect(0, 0, tip->width(), 10000), Qt::TextWordWrap, text);
    tip->setFixedHeight(qMax(used.height(), QFontMetrics(tip->font()).height()) + 4);
}

void PaintChoicePanel(QPainter &painter, int width, int bottom)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(58, 36, 92));
    painter.drawRoundedRect(QRect(10, 38, width - 20, bottom - 44), 8, 8);
}
