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
// click re-centres on the object, a double click chooses it.
#include "editor/stdorvitform.h"
#include "search/searchsession.h"

#include <QImage>
#include <QTimer>
#include <array>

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

    // The picture a cell shows (null when empty), in window coordinates.
    const QImage &CellPicture(int cell) const { return FCells[size_t(cell)]; }
    // The centre of a cell, in window coordinates.
    QPoint CellCentre(int cell) const;
    // Redraws everything from the session.
    void Refresh();

    // The essence box's text: essence and keywords joined by ", ", a new
    // line where a word does not fit, "..." after the fourth line, "." at the end.
    static QString EssenceText(const QStringList &words, const QFontMetrics &metrics, int width);

protected:
    void OkClick() override;
    void CancelClick() override;
    bool KeyDown(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TBmpButton *Button(const QString &caption, int x, int y, int width, int height);
    bool CellPressed(QMouseEvent *event, bool doubleClick);
    void SearchTextEdited(const QString &text);
    void LoadCells();
    QImage CentrePicture() const;
    void ClickTimerFired();

    TSearchSession &FSession;
    std::array<QImage, SearchCellCount> FCells;
    QTimer FClickTimer;
    int FClickedCell = -1;
    bool FOpened = false;
    bool FEnterSearched = false;
};
