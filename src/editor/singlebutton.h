#pragma once
// The captioned button of the frame's single-button look ("StdWin\Single"
// and its states), as the magazine and library windows use it beside their
// lists.
#include <QString>

class QWidget;
class TBmpButton;

// A button on parent at (x, y), named objectName, showing caption.
TBmpButton *MakeSingleButton(QWidget *parent, const QString &objectName, const QString &caption, int x, int y);
