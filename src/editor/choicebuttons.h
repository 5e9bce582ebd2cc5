#pragma once
// TChoiceButtons: one-of-several choices as round bitmap buttons with a
// caption label each, as the start-up window and the wizard's question page
// show them:
//
//     auto *choices = new TChoiceButtons(form);
//     choices->SetChoices({"Start from Scratch", ...}, QPoint(40, 70), 50);
//     connect(choices, &TChoiceButtons::selected, form, [](int i) { ... });
//
// Pressing a button or its label selects the choice: its button stays
// pressed and its label turns RGB(174, 253, 4); the other buttons are
// released and their labels turn RGB(254, 191, 0).
#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>

class QLabel;
class QPainter;
class QWidget;
class TBmpButton;

class TChoiceButtons : public QObject
{
    Q_OBJECT
public:
    explicit TChoiceButtons(QWidget *parent);

    // Replaces the choices: button i at origin + (0, step * i), 22 x 22
    // pixels, its label 40 pixels to the right and 4 lower. Nothing is
    // selected afterwards.
    void SetChoices(const QStringList &captions, QPoint origin, int step);
    void Select(int index);
    int Selected() const { return FSelected; }
    int Count() const { return int(FButtons.size()); }
    TBmpButton *Button(int index) const { return FButtons.value(index); }
    QLabel *Label(int index) const { return FLabels.value(index); }

signals:
    void selected(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *FParent;
    QList<TBmpButton *> FButtons;
    QList<QLabel *> FLabels;
    int FSelected = -1;
};

// The dark panel behind the choices of the start-up and wizard windows,
// from below the title to a little above bottom.
void PaintChoicePanel(QPainter &painter, int width, int bottom);

// A tip field below the choices: its height follows its number of lines.
void ShowTip(QLabel *tip, const QString &text);
