#include "editor/transcolorform.h"

#include "editor/colordialog.h"

#include "base/datafiles.h"
#include "base/messages.h"
#include "base/settings.h"
#include "editor/clearpaintbox.h"
#include "media/transcolor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int SampleLeft = 200, SampleTop = 60, SampleSize = 48;

QLineEdit *MakeBox(QWidget *parent, const QString &name, int x)
{
    auto *label = new QLabel(name, parent);
    label->move(x, 100);
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(3);
    box->setGeometry(x + 14, 96, 36, 22);
    return box;
}

} // namespace

TTransColorForm::TTransColorForm(QWidget *parent) : TStdOrvitForm(parent)
{
    setWindowTitle(tr("Transparent Color:"));
    SetTitle(tr("Sitelark Transparent Color: "));
    SetClientSize(360, 250);

    ColorList = new QComboBox(this);
    ColorList->setObjectName(QStringLiteral("ColorList"));
    ColorList->setGeometry(16, 60, 160, 24);
    connect(ColorList, &QComboBox::activated, this, [this](int index) {
        TColor color;
        if (TransColorOfEntry(ColorList->itemText(index), color))
            ShowColor(color);
    });
    RedBox = MakeBox(this, QStringLiteral("R"), 16);
    GreenBox = MakeBox(this, QStringLiteral("G"), 72);
    BlueBox = MakeBox(this, QStringLiteral("B"), 128);
    for (QLineEdit *box : {RedBox, GreenBox, BlueBox})
        box->installEventFilter(this);

    Sample = new TClearPaintBox(this);
    Sample->setObjectName(QStringLiteral("Sample"));
    Sample->setGeometry(SampleLeft, SampleTop, SampleSize, SampleSize);
    Sample->setCursor(Qt::PointingHandCursor);
    Sample->OnPaint = [this](QPainter &painter, const QRect &) {
        painter.fillRect(Sample->rect(), Qt::black);
        painter.fillRect(Sample->rect().adjusted(1, 1, -1, -1), ToQColor(BoxColor()));
    };
    Sample->OnMouseDown = [this](QMouseEvent *) { PickColor(); };

    auto *note = new QLabel(QStringLiteral("NOTE: Sitelarks media library uses the following \n"
                                           "transparent color values: 0, 255, 0.\n"
                                           "Use this values when using any of the library items."),
                            this);
    note->setObjectName(QStringLiteral("Note"));
    note->move(16, 130);
}

void TTransColorForm::FillList()
{
    ColorList->clear();
    ColorList->addItems(TransColorList().Entries());
}

bool TTransColorForm::ChooseColor(TColor current, TColor &chosen)
{
    const int index = TransColorList().Note(current);
    FillList();
    ColorList->setCurrentIndex(index);
    ShowColor(current);
    if (exec() != mrOk)
        return false;
    chosen = BoxColor();
    return true;
}

TColor TTransColorForm::BoxColor() const
{
    return ColorOfBoxes(RedBox->text(), GreenBox->text(), BlueBox->text());
}

void TTransColorForm::ShowColor(TColor color)
{
    RedBox->setText(QString::number(color & 0xFF));
    GreenBox->setText(QString::number((color >> 8) & 0xFF));
    BlueBox->setText(QString::number((color >> 16) & 0xFF));
    Sample->update();
}

void TTransColorForm::ApplyBox(QLineEdit *box)
{
    box->setText(QString::number(ApplyColorBox(box->text())));
    Sample->update();
}

bool TTransColorForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == RedBox || box == GreenBox || box == BlueBox)) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ApplyBox(box);
                return true;
            }
            const QString text = key->text();
            if (key->key() != Qt::Key_Backspace && !text.isEmpty()) {
                if (!IsColorBoxKey(text.at(0)))
                    return true;
                if (text == QLatin1String("+") || text == QLatin1String("-")) {
                    box->setText(StepColorBox(box->text(), text == QLatin1String("+") ? 1 : -1));
                    Sample->update();
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            ApplyBox(box);
        }
    }
    return TStdOrvitForm::eventFilter(watched, event);
}

void TTransColorForm::PickColor()
{
    TColor chosen = 0;
    if (AskColorDialog(this, BoxColor(), chosen))
        ShowColor(chosen);
}

void TTransColorForm::OkClick()
{
    for (QLineEdit *box : {RedBox, GreenBox, BlueBox})
        ApplyBox(box);
    TransColorList().Note(BoxColor());
    TStdOrvitForm::OkClick();
}

bool EditTransparentColor(TTransColorForm &form, bool cardHasMedia)
{
    if (cardHasMedia) {
        ReportMessage(QStringLiteral("Warning"), TransColorLockedText());
        return false;
    }
    TColor chosen = 0;
    return form.ChooseColor(Settings().TransparentColor, chosen) && ChangeTransparentColor(chosen);
}
