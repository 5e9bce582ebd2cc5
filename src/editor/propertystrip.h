#pragma once
// TPropertyStrip: the property panels of the main window's lower tool strip.
// The strip at its left end holds the image, animation, text and stage
// panels, one at a time for the selection; the path panel lies at the right
// end of the lower strip while the selected item has a path. Every control
// is filled from the panel state the open card answers (UpdatePanels) and
// hands what the person did to the card's property commands; boxes and
// fields show back the value the command took.
//
//     auto *strip = new TPropertyStrip(document, questions, lowerStrip);
//     strip->UpdatePanels();                // after every change of the card
//     castList->resize(strip->CastListWidth(lowerStrip->width()), 96);
//
// Typed boxes take their text on Enter, on Escape and when they lose the
// focus; a list entry is taken when it is chosen. Enter and Escape give the
// keyboard back to the main window.
#include "editor/clearpanel.h"

#include "base/colors.h"

#include <QList>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TBmpButton;
class TCardDocument;
class TItemBase;
class TQuestions;

class TPropertyStrip : public TClearPanel
{
    Q_OBJECT
public:
    TPropertyStrip(TCardDocument &document, TQuestions &questions, QWidget *lowerStrip);

    // Shows and fills the panels for the selection and the mode: none while
    // a path is drawn, greyed while the card plays.
    void UpdatePanels();
    // Places the path panel in a lower strip of that width.
    void PlacePathPanel(int lowerWidth);
    // What the cast list may take of the lower strip: up to the path panel
    // while that shows.
    int CastListWidth(int lowerWidth) const;
    // "&Color..." (and the background pop-up's "Change Color"): the colour
    // dialog from the text's or the stage's colour.
    void MenuColor();

    // Called when the path panel comes or goes (the lower strip is laid out again).
    std::function<void()> OnPathPanelChanged;
    // Runs a control's command with the window's error handling (directly when unset).
    std::function<void(const std::function<void()> &)> Runner;

    static constexpr int StripWidth = 12 + 262 + 12;
    static constexpr int StripHeight = 96;
    static constexpr int PathPanelWidth = 156;

    QWidget *ImagePanel = nullptr;
    QWidget *AnimPanel = nullptr;
    QWidget *TextPanel = nullptr;
    QWidget *StagePanel = nullptr;
    TClearPanel *PathPanel = nullptr;

    TBmpButton *ImageFlip = nullptr;

    TBmpButton *AnimFlip = nullptr;
    TBmpButton *BtnAnimLoops = nullptr;
    QComboBox *AnimTempoCmb = nullptr;

    QComboBox *FontNameCmb = nullptr;
    QComboBox *FontSizeCmb = nullptr;
    QComboBox *FontSpacingCmb = nullptr;
    TBmpButton *FontBold = nullptr;
    TBmpButton *FontItalic = nullptr;
    // FontAlign_Left, FontAlign_Right, FontAlign_Center (tags 0, 1, 2): one place, the current one shows.
    std::array<TBmpButton *, 3> FontAlign{};
    TBmpButton *FontColor = nullptr;
    TBmpButton *FontEffect = nullptr;
    // FontEffect_Effect1 ... 5 and their labels: Blinking, Wave, Bungee, Typewriter, Zoom.
    std::array<QCheckBox *, 5> EffectBoxes{};
    std::array<QLabel *, 5> EffectLabels{};
    QComboBox *FontEffectTempoCmb = nullptr;

    // PathType_Loop, PathType_Repeat, PathType_Once, PathType_Return (tags 0 ... 3).
    std::array<TBmpButton *, 4> PathTypes{};
    TBmpButton *PathReverse = nullptr;
    QComboBox *PathSpeedCmb = nullptr;

    QComboBox *StageSizeCmb = nullptr;
    QLineEdit *BannerWidth = nullptr;
    QLineEdit *BannerHeight = nullptr;
    QCheckBox *Proportions = nullptr;
    TBmpButton *BackgroundColor = nullptr;
    TBmpButton *StageTile = nullptr;
    TBmpButton *BorderVisible = nullptr;
    QComboBox *BorderWidthCmb = nullptr;
    TBmpButton *BorderColor = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildImagePanel();
    void BuildAnimPanel();
    void BuildTextPanel();
    void BuildPathPanel();
    void BuildStagePanel();
    QWidget *NewPanel(const QString &name);
    TBmpButton *NewButton(QWidget *panel, const QString &name, int x, int y);
    TBmpButton *NewToggle(QWidget *panel, const QString &name, int x, int y, const std::function<void(bool)> &press);
    QComboBox *NewNumberBox(QWidget *panel, const QString &name, const QList<qint32> &values, int x, int y, int width,
                            const std::function<qint32(const QString &)> &apply);
    QComboBox *NewListBox(QWidget *panel, const QString &name, const QStringList &entries, int x, int y, int width);
    QLabel *NewLabel(QWidget *panel, const QString &text, int x, int y, int width = -1);
    QLineEdit *NewField(QWidget *panel, const QString &name, int x, int y, bool width);
    // A bar under a colour button that shows the colour.
    QWidget *NewSwatch(TBmpButton *button);
    static void ShowSwatch(QWidget *swatch, TColor color);

    // Runs a control's command, then shows the card's state again.
    void Run(const std::function<void()> &command);
    void ApplyBox(QComboBox *box);
    void StepBox(QComboBox *box, int step);
    void ShowBoxText(QComboBox *box, const QString &text);
    void ApplyField(QLineEdit *field);
    void ShowSizeFields(qint32 width, qint32 height, qint32 sizeIndex);
    void PickColor(TColor start, const std::function<void(TColor)> &apply);
    void GiveKeyboardBack();

    TCardDocument &FDocument;
    TQuestions &FQuestions;
    QList<QComboBox *> FNumberBoxes;
    QList<std::function<qint32(const QString &)>> FBoxCommands;
    // What the panels were last filled for: typed text not yet taken is
    // dropped when the selection moves on.
    const TItemBase *FShownItem = nullptr;
    bool FShownStage = false;
    bool FUpdating = false;
    QWidget *FTextSwatch = nullptr;
    QWidget *FStageSwatch = nullptr;
    QWidget *FBorderSwatch = nullptr;
};
