#pragma once
// The colour dialog of the editor's colour buttons and of "&Color...": it
// starts at a colour, offers the sixteen custom colours of the stored colour
// list (and stores them back when it closes) and answers the colour chosen.
//
//     TColor chosen;
//     if (ChooseColor(this, stage.Color, chosen))
//         document.StageProperties().ChangeBackgroundColor(chosen);
//
// The buttons ask through ColorChooser(), which window tests replace to
// answer without a dialog.
#include "base/colors.h"

#include <functional>

class QWidget;

// The colour dialog itself; true on OK with the colour in chosen.
bool AskColorDialog(QWidget *parent, TColor start, TColor &chosen);

using TColorChooser = std::function<bool(QWidget *parent, TColor start, TColor &chosen)>;
// The chooser the colour buttons ask (AskColorDialog unless replaced).
TColorChooser &ColorChooser();
bool ChooseColor(QWidget *parent, TColor start, TColor &chosen);
