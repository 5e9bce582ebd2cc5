#pragma once
// The stage picture: the background, the scene's items in painting order and,
// while editing, the selected item's decorations, then the border; composed
// off-screen into one picture of the card's size, which the editor copies to
// the screen and the command line saves.
//
//     TStageComposer composer;
//     TComposeInput input;
//     input.Card = &card;            // its current scene, size and selection
//     const QImage &stage = composer.ComposeStage(input);
#include "base/colors.h"
#include "motion/sidebuttons.h"

#include <QImage>
#include <QPoint>

class TCard;
class TMaskedBitmap;

struct TComposeInput
{
    TCard *Card = nullptr;
    bool Playing = false;

    // What is drawn of the selected item while editing. The path editor asks
    // for the stage without the item's graphic (it draws the item itself), or
    // with only its path, or with the graphic and no decorations.
    bool SelectedGraphic = true;
    bool SelectedFrame = true;   // its bounds framed, the side buttons
    bool SelectedPath = true;    // false also while the path blinks off
    bool ViewMarkers = false;    // "&View Timed Events on Path"
    int HoverButton = 0;         // hit kind of the side button under the pointer
    bool StageSelected = false;  // the stage itself is selected (hit kind 5)

    // While playing: the cursor picture of the item under the pointer.
    const TMaskedBitmap *HoverCursor = nullptr;
    QPoint Pointer;
};

class TStageComposer
{
public:
    // Draws the current scene of input.Card at the positions of its last
    // seek or tick. Without a card or scene the picture is empty.
    const QImage &ComposeStage(const TComposeInput &input);
    // The picture composed last.
    const QImage &Picture() const { return FPicture; }

    TSideButtons &SideButtons() { return FSideButtons; }

private:
    void PaintBackgroundBitmap(const TComposeInput &input);

    QImage FPicture;
    // The background (colour and picture) of the last composition, painted
    // again only when one of these changes.
    QImage FBackground;
    qint64 FBackgroundKey = 0;
    TColor FBackgroundColor = 0;
    int FBackgroundPlacement = -1;
    TSideButtons FSideButtons;
};
