#pragma once
// TSaveMsgForm: the save-changes confirmation, created for each question.
//
//     switch (ConfirmSaveChanges(mainWindow, "Confirm", "Do you want to save the changes?")) {
//     case TSaveMsgForm::Yes: ...   // 1
//     case TSaveMsgForm::No: ...    // 7
//     case TSaveMsgForm::Cancel: ...// 2
//     }
//
// "Yes" is the OK button (Enter and a typed upper-case Y answer it), "No"
// (an upper-case N), Cancel (Esc, or closing the window). Lower-case y and n
// do nothing.
#include "editor/stdorvitform.h"

class TBmpButton;

class TSaveMsgForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    enum TAnswer { Yes = 1, Cancel = 2, No = 7 };

    explicit TSaveMsgForm(QWidget *parent = nullptr);

    void SetQuestion(const QString &caption, const QString &question);
    TBmpButton *NoButton = nullptr;

protected:
    bool KeyDown(QKeyEvent *event) override;
    void ComposeBackground(QPainter &painter) override;
};

// Shows the confirmation modally; returns 1 (Yes), 7 (No) or 2 (Cancel).
int ConfirmSaveChanges(QWidget *parent, const QString &caption, const QString &question);
