#pragma once
// TSEMainForm: the search engine window over the media libraries. It draws
// the state of the search session (search/searchsession.h) and hands every
// click and key to it: the result cells around the centre, the search box
// with its nearest topic and drop-down of keywords, pages, history, the
// variant buttons, the add list and OK, which imports the collected objects
// into the image or animation magazine.
//
//     TSEMainForm form(SearchSession(), mainWindow);   // one for the run (TEditorApp)
//     if (form.Execute(scImage) == TStdOrvitForm::mrOk) ...  // the magazine has them
//
// Clicks on cells wait ClickTimer milliseconds for a second click: one
// click re-centres on the object, a double click chooses it. Resting the
// mouse on a filled cell for ActivateSlideShow milliseconds opens the
// preview panel beside it: the object's library picture growing to
// 120 x 120, or an animation's frames played every SlideShowTimer
// milliseconds. Browse mode's arrow buttons repeat while held.
//
// A search, a random page or another page first hides the cells shown:
// cells 23 down to 1 are emptied one by one, FadeOutGrad milliseconds apart,
// then the new centre and cells are drawn. The pauses are timer steps, so
// the window keeps painting and taking typed text meanwhile; its commands
// are turned away until the new cells are drawn.
#include "editor/stdorvitform.h"
#include "search/searchsession.h"

#include <QImage>
#include <QTimer>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class TBmpButton;

class TSEMainForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    explicit TSEMainForm(TSearchSession &session, QWidget *parent = nullptr);
    ~TSEMainForm() override;

    // Shows the window modally for the category. Without the built-in
    // library's folder: "Can not find " + folder (title "Error") and 3.
    // Loads the library indexes when they are not loaded yet.
    int Execute(TSearchCategory category);
    // Prepares for the category (Init) without showing the window.
    void Init(TSearchCategory category);

    TSearchSession &Session() { return FSession; }

    // Controls (owned by the window).
    QComboBox *SearchBox = nullptr;
    QLabel *NearestLabel = nullptr;
    QComboBox *ModeBox = nullptr;
    TBmpButton *SearchButton = nullptr;
    TBmpButton *RandomButton = nullptr;
    TBmpButton *BackButton = nullptr;
    TBmpButton *ForwardButton = nullptr;
    QLabel *HistoryLabel = nullptr;
    QLabel *FoundLabel = nullptr;
    QLabel *PageLabel = nullptr;
    TBmpButton *PrevButton = nullptr;
    TBmpButton *NextButton = nullptr;
    QLabel *NameBar = nullptr;
    QLabel *EssenceBox = nullptr;
    std::array<TBmpButton *, 3> VariantButtons{}; // orientation, size, colour
    TBmpButton *UpButton = nullptr;
    TBmpButton *DownButton = nullptr;
    TBmpButton *AddButton = nullptr;
    // The hover preview (hidden while none is shown).
    QWidget *PreviewPanel = nullptr;
    static constexpr int PreviewSize = 120;
    static constexpr int PreviewGrowSteps = 20;

    // The picture a cell shows (null when empty), in window coordinates.
    const QImage &CellPicture(int cell) const { return FCells[size_t(cell)]; }
    // The centre of a cell, in window coordinates.
    QPoint CellCentre(int cell) const;
    // Redraws everything from the session (after hiding the cells first when
    // the session asks for it).
    void Refresh();
    // Whether the cells are being hidden; the highest cell not emptied yet
    // (0 once all are, during the last pause).
    bool Fading() const { return FFading; }
    int FadeCell() const { return FFadeCell; }

    // The cell the hover preview belongs to (-1 for none), whether it is up,
    // the frame it shows (0 for still pictures) and its growth step (1 ..
    // PreviewGrowSteps).
    int PreviewCell() const { return FPreviewCell; }
    bool PreviewShown() const;
    int PreviewFrame() const { return FPreviewFrame; }
    int PreviewFrameCount() const { return int(FPreviewFrames.size()); }
    int PreviewStep() const { return FPreviewStep; }
    // What the panel shows now, on the previews' lime (at full size).
    QImage PreviewPicture() const;
    // The info-bar number for the mouse at a point of the window.
    int InfoNumberAt(QPoint at) const;

    // The centre cell's picture of a background entry: a picture whose name
    // holds "back" as it is (the cell fits it in); any other tiled over the
    // cell, a "tile" picture larger than 50 pixels first scaled to fit 50 x 50.
    static QImage BackgroundCentre(const QString &entry, QImage picture, int cellSize);

    // The essence box's text: essence and keywords joined by ", ", a new
    // line where a word does not fit, "..." after the fourth line, "." at the end.
    static QString EssenceText(const QStringList &words, const QFontMetrics &metrics, int width);

protected:
    void OkClick() override;
    void DrawBottomCurve(QPainter &painter) override;
    void CancelClick() override;
    bool KeyDown(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TBmpButton *Button(const QString &caption, int x, int y, int width, int height);
    // A button of the interface bitmaps name, nameR, nameC and nameD.
    TBmpButton *IconButton(const QString &name, const QString &caption, int x, int y);
    bool CellPressed(QMouseEvent *event, bool doubleClick);
    void PressCell(int cell, bool doubleClick);
    bool CellFilled(int cell) const;
    // PreviewSet: the object of the cell and its variant, the delay restarted.
    void PreviewSet(int cell);
    void PreviewActivate();
    void PreviewStop();
    void PreviewTick();
    void PlacePreview();
    void ArrowDown(int step);
    void ArrowUp();
    void SearchTextEdited(const QString &text);
    void LoadCells();
    QImage CentrePicture() const;
    void ClickTimerFired();
    // HideImages: empties the next cell, and draws the new ones after the
    // last pause.
    void FadeStep();
    void StopFade();
    void RefreshSearchWords();

    TSearchSession &FSession;
    std::array<QImage, SearchCellCount> FCells;
    QTimer FClickTimer;
    int FClickedCell = -1;
    QTimer FSlideShowDelay;
    QTimer FPreviewTimer;
    int FPreviewCell = -1;
    QString FPreviewName;
    TVariantDigits FPreviewVariant;
    std::vector<QImage> FPreviewFrames; // fitted into PreviewSize x PreviewSize, see-through around
    int FPreviewFrame = 0;
    int FPreviewStep = 0;
    bool FPreviewLoops = false;
    // Results, page and centre the cells were drawn for.
    QStringList FShownResults;
    QString FShownState;
    QTimer FArrowTimer; // UpDownArrowTimer
    int FArrowStep = 0;
    QTimer FFadeTimer;
    bool FFading = false;
    int FFadeCell = 0;
    int FHidesSeen = 0; // the session's HideCount the cells were hidden for
    bool FOpened = false;
    bool FEnterSearched = false;
};
