#pragma once
// What the property panels and the "&Item" menu show for the open card's
// selection, as plain data: the window fills its controls from it. The
// panels change the card through TPropertyCommands and TStageProperties.
//
//     const TPanelState panels = UpdatePanels(document); // on panelsChanged
//     sizeBox.setText(QString::number(panels.Text.Size));
#include "base/colors.h"

#include <QString>
#include <QtGlobal>

class TCardDocument;

// The panel mode kept with every undo step.
enum TPanelMode : quint8 { pmNone = 0, pmImage = 1, pmAnimation = 2, pmText = 3, pmBackground = 5 };

struct TAnimPanel
{
    bool Visible = false;
    bool LoopPressed = false; // loops without end
    qint32 Tempo = 0;         // shown: 21 - Tempo
};

struct TTextPanel
{
    bool Visible = false;
    QString FontName;
    qint32 Size = 0;
    qint32 Spacing = 0;
    bool Bold = false, Italic = false;
    quint8 Align = 0; // the one alignment button shown: 0 left, 1 right, 2 centre
    TColor Color = 0;
    bool EffectsPressed = false;
    bool Effects[5] = {}; // the user's order: Blinking, Wave, Bungee, Typewriter, Zoom
    bool EffectControlsEnabled = false; // the check boxes and the effect tempo box
    TColor EffectLabelColor = 0;
    qint32 EffectTempo = 0; // shown: 21 - EffectDelay
};

struct TPathPanel
{
    bool Visible = false;
    qint32 PathType = -1; // the pressed path-type button
    qint32 Speed = 0;
};

struct TStagePanel
{
    bool Visible = false;
    bool BorderVisiblePressed = false;
    bool BorderWidthEnabled = false;  // and the border colour button undimmed
    bool TileDimmed = false;          // no background picture
    bool TilePressed = false;         // the picture is tiled
    qint32 BorderWidth = 0;
    qint32 Width = 0, Height = 0;
    qint32 SizeIndex = -1;            // the stage size box's entry
    bool Proportions = false;
    TColor Color = 0, BorderColor = 0;
};

struct TPanelState
{
    quint8 Mode = pmNone;
    bool ImageVisible = false;
    TAnimPanel Anim;
    TTextPanel Text;
    TPathPanel Path;
    TStagePanel Stage;
};

// The panels for the selection; the document's panel mode follows.
TPanelState UpdatePanels(TCardDocument &document);

// The path panel's left edge: 3 pixels from the lower panel's right end, but
// not left of x = 410 while the text panel is visible.
int PathPanelLeft(int lowerPanelWidth, int pathPanelWidth, bool textPanelVisible);

struct TMenuEntryState
{
    bool Visible = false;
    bool Enabled = false;
    bool Checked = false;
};

// The "&Item" menu as it opens. The entries up to "&Order" are always
// shown; those after its separator by the selection.
struct TItemMenuState
{
    TMenuEntryState Delete, Replace, Deselect, Order, Duplicate;
    TMenuEntryState Color, Tile, Center, Speed, Flip, Loop, Tempo, Font, Size, Style, Alignment, Spacing, Effect;
    // The checked entries of the submenus (0, empty or -1: none).
    qint32 SpeedChecked = 0;
    qint32 TempoChecked = 0;
    QString FontChecked;
    qint32 SizeChecked = 0;
    qint32 SpacingChecked = -1;
    qint32 AlignChecked = -1; // 0 "&Left", 1 "&Rignt", 2 "&Center"
    bool BoldChecked = false, ItalicChecked = false;
    bool EffectChecked[5] = {};
};

TItemMenuState ItemMenuState(const TCardDocument &document);

// Where the colour dialog of "&Color..." starts: the selected text's colour,
// else the stage colour.
TColor ColorDialogStart(const TCardDocument &document);
