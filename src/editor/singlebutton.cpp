#include "editor/singlebutton.h"

#include "editor/bmpbutton.h"

TBmpButton *MakeSingleButton(QWidget *parent, const QString &objectName, const QString &caption, int x, int y)
{
    auto *button = new TBmpButton(parent);
    button->setObjectName(objectName);
    button->Caption = caption;
    button->DrawCaption = true;
    button->TextPressedDX = button->TextPressedDY = 1;
    button->SetBitmaps(QStringLiteral("\\StdWin\\Single"), QStringLiteral("\\StdWin\\SingleR"),
                       QStringLiteral("\\StdWin\\SingleC"), QStringLiteral("\\StdWin\\SingleD"));
    button->move(x, y);
    return button;
}
