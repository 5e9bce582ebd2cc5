#pragma once
// TTextForm: the "Text Window", in which the text of a text item is written
// and its font, size, bold, italic and alignment are chosen. The memo takes
// at most TextMaxLength characters (a line break counts as one) and
// TextMaxLines lines: typing or pasting beyond either keeps what fits and
// drops the rest of what came in, never text that was there before. OK is
// dimmed while the memo is empty; Enter is a line break and Esc does not
// cancel (only the buttons end the window).
//
//     TTextChoice chosen;
//     if (form.Edit(TextChoiceOf(*text), chosen))
//         EditSelectedText(document, chosen);
#include "commands/textcommands.h"
#include "editor/stdorvitform.h"

class QComboBox;
class QPlainTextEdit;

class TTextForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    explicit TTextForm(QWidget *parent = nullptr);

    // Fills the window from current and shows it modally; true on OK with
    // the window's choices in chosen (left as it was on Cancel).
    bool Edit(const TTextChoice &current, TTextChoice &chosen);
    // Fills the window without showing it.
    void Fill(const TTextChoice &current);
    // The window's choices and lines as they stand.
    TTextChoice Choice() const;
    // The memo's lines: none for an empty memo.
    QStringList MemoLines() const;

    QPlainTextEdit *MemoText = nullptr;
    QComboBox *CBoxFont = nullptr;
    QComboBox *CBoxSize = nullptr;
    TBmpButton *BtnBold = nullptr;
    TBmpButton *BtnItalic = nullptr;
    TBmpButton *BtnAlignLeft = nullptr;
    TBmpButton *BtnAlignCenter = nullptr;
    TBmpButton *BtnAlignRight = nullptr;

    // The info-bar numbers of the font box, the size box and the memo.
    static constexpr int FontHelp = 12070, SizeHelp = 12080, MemoHelp = 12090, OtherHelp = 12120;

protected:
    bool KeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void MemoContentsChange(int position, int removed, int added);
    // Drops what the last change brought in beyond the memo's limits.
    void LimitMemo();
    void MemoTextChange();
    void CBoxFontChange();
    void CBoxSizeChange();
    void SetAlign(quint8 align);
    void UpdateMemoFont();
    void BitmapFontAlert(QObject *caller);
    quint8 Align() const;

    bool FFilling = false;
    bool FLimiting = false;
    int FChangePosition = 0, FChangeAdded = 0; // the memo's last change
};
