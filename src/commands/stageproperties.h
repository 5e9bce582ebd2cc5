#pragma once
// The stage panel of the open card: the card size (width and height fields,
// the stage size box and the proportions check box), the border, the tile
// button and the stage colour. Each command records its undo step where it
// has one, changes the stage, seeks and has the panels refreshed; commands
// do nothing while the card plays or a path is drawn, and a value the stage
// has already records no step (they answer false).
//
//     TStageProperties &stage = document.StageProperties();
//     const TStageSizeFields shown = stage.EnterStageWidth(widthField.text());
//     widthField.setText(QString::number(shown.Width)); // and the height, the size box
#include "base/colors.h"

#include <QObject>
#include <QString>

class TCardDocument;
class TStage;

// What the width, height and stage size boxes show after a change.
struct TStageSizeFields
{
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 SizeIndex = -1; // the stage size box's entry
};

class TStageProperties : public QObject
{
    Q_OBJECT

public:
    explicit TStageProperties(TCardDocument &document, QObject *parent = nullptr);

    // The width or height field left (or Enter, Escape): a number clamped
    // to 10 ... 800 wide and 10 ... 600 high (0 when unreadable). A new size
    // records undo code 1; with the proportions on the other side follows.
    TStageSizeFields EnterStageWidth(const QString &text);
    TStageSizeFields EnterStageHeight(const QString &text);
    // An entry of the stage size box: a preset with a width and a height
    // becomes the card size, whatever the proportions check box says.
    TStageSizeFields ChooseStageSize(qsizetype index);
    // The proportions check box (and the setting StageProportions).
    void SetProportions(bool on);
    bool Proportions() const;

    // The border-visible button (no undo), the border width box (0 for no
    // number, 1 ... 99; undo code 15 when it differs) and the border colour
    // after the dialog's OK (undo code 15).
    bool SetBorderVisible(bool pressed);
    qint32 EnterBorderWidthText(const QString &text);
    bool ChangeBorderColor(TColor color);
    // The stage colour button, and "&Color..." with the stage selected,
    // after the dialog's OK (undo code 27).
    bool ChangeBackgroundColor(TColor color);
    // The tile button as it stands after the press, and "&Tile", which
    // toggles (stage selected; undo code 28).
    bool SetTileButton(bool pressed);
    bool MenuTile();

signals:
    // The card size changed: the stage view and its bitmaps take the new size.
    void stageResized(int width, int height);

private:
    bool Blocked() const;
    TStage *Stage() const;
    TStageSizeFields ApplySize(qint32 width, qint32 height, bool widthChanged, bool proportions);
    TStageSizeFields Fields() const;
    void Refresh();

    TCardDocument &FDocument;
};
