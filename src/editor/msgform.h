#pragma once
// TMsgForm: the program's message box, and the calls every window uses:
//
//     ShowMsg("Error", "Not a Sitelarks Project", MsgOk);               // -> 1
//     if (ShowMsg("Confirm", "Overwrite the file?", MsgOkCancel) == 1) ...
//     bool quiet = false;
//     ShowMsgCheck("Notification Message", text, MsgOkCancel, "Do not notify again", quiet);
//
// buttons is a bit set: MsgOk (4) shows the OK button, MsgCancel (8) the
// Cancel button. With one button it is a wide "Full" button captioned OK or
// Cancel; with both, OK and Cancel. The result is 1 when OK closed
// the box and 2 when Cancel or Esc did. An empty title means "Error". The
// box is created for each message, shown modally on top, and destroyed.
#include "editor/stdorvitform.h"

class QCheckBox;

inline constexpr int MsgOk = 4;
inline constexpr int MsgCancel = 8;
inline constexpr int MsgOkCancel = MsgOk | MsgCancel;

class TMsgForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    TMsgForm(const QString &title, const QString &text, int buttons, const QString &checkText = QString(),
             QWidget *parent = nullptr);

    // The widest a message line gets before it wraps.
    static constexpr int MaxMessageWidth = 420;
    static constexpr int MessageLeft = 24;
    static constexpr int MessageTop = 50;

    QCheckBox *CheckBox = nullptr;
    int ButtonCount = 0;
    QString Title;

protected:
    void ComposeBackground(QPainter &painter) override;
};

int ShowMsg(const QString &title, const QString &text, int buttons);
// The same with a check box (clear when the box opens); checked receives its
// state when the box closes.
int ShowMsgCheck(const QString &title, const QString &text, int buttons, const QString &checkText, bool &checked);
