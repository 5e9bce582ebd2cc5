#pragma once
// TTransColorForm: the transparent colour window of Edit > "Transparent
// Color..": the list of colours used in this run, the red, green and blue
// boxes, the sample (a click opens the colour dialog) and the note on the
// library's colour.
//
//     TColor chosen;
//     if (form.ChooseColor(Settings().TransparentColor, chosen))
//         ChangeTransparentColor(chosen);
#include "editor/stdorvitform.h"

class QComboBox;
class QLineEdit;
class TClearPaintBox;

class TTransColorForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    explicit TTransColorForm(QWidget *parent = nullptr);

    // Shows the window on current; true on OK with the colour of the boxes.
    bool ChooseColor(TColor current, TColor &chosen);

    // The colour the boxes show now.
    TColor BoxColor() const;

    QComboBox *ColorList = nullptr;
    QLineEdit *RedBox = nullptr;
    QLineEdit *GreenBox = nullptr;
    QLineEdit *BlueBox = nullptr;
    TClearPaintBox *Sample = nullptr;

    // The sample's click: the colour dialog with the custom colours.
    void PickColor();

protected:
    void OkClick() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowColor(TColor color);
    void ApplyBox(QLineEdit *box);
    void FillList();
};

// Edit > "Transparent Color..": the warning while the card has items or
// background pictures (cardHasMedia), else the window; stores a changed
// colour. True when the colour changed.
bool EditTransparentColor(TTransColorForm &form, bool cardHasMedia);
