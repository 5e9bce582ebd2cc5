#pragma once
// TStdOrvitForm: the frame every secondary window of the editor derives from.
//
//     class TMyForm : public TStdOrvitForm {
//     public:
//         TMyForm() { SetClientSize(400, 260); SetTitle("Choose a colour"); HelpNumber = 2004; }
//     protected:
//         void OkClick() override { /* call the document's command */ TStdOrvitForm::OkClick(); }
//     };
//     TMyForm form;  if (form.exec() == TStdOrvitForm::mrOk) ...
//
// The frame paints one background picture: the "BackColor" bitmap stretched
// over the window, a white title band ending in the "TopCurve" bitmap behind
// the title label, and the "BottomCurve" bitmap near the bottom right on a
// grey band, carrying the Cancel and OK buttons (unless the subclass sets
// OwnButtonLayout and places them itself). Subclasses change the picture by
// overriding ComposeBackground, DrawTopCurve or DrawBottomCurve, and ask for
// a new one with InvalidateBackground.
//
// Manners: Enter (key down) acts as OK while OK is visible and not dimmed,
// Esc (key up) as Cancel, whichever child has the focus; OK ends exec() with
// mrOk (1), Cancel with mrCancel (2); closing the window counts as Cancel.
// Pressing the mouse in the top 20 pixels drags an outline of the window,
// which moves there when the mouse is let go. The 15-pixel
// info bar at the bottom shows the info text of HelpNumber when the window
// is shown or the mouse moves over its background, of a button's HelpNumber
// (the next number while it is dimmed) and of any child widget's
// "helpNumber" property when the mouse moves over them. F1 emits
// helpRequested with the current info number when ContextSensitiveHelp is on.
#include "base/colors.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QLabel;
class QRubberBand;
class TBmpButton;

class TStdOrvitForm : public QDialog
{
    Q_OBJECT
public:
    enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrNo = 7 };

    explicit TStdOrvitForm(QWidget *parent = nullptr);
    ~TStdOrvitForm() override;

    // Parts of the frame, owned by the window.
    QLabel *TitleLabel = nullptr;
    TBmpButton *OkButton = nullptr;
    TBmpButton *CancelButton = nullptr;
    QWidget *InfoPanel = nullptr;
    QLabel *InfoLabel = nullptr;
    static constexpr int InfoPanelHeight = 15;
    static constexpr int DragBandHeight = 20;

    // Colours of the background picture (set them before it is composed).
    TColor BackgroundColor = 0x026D6D6D;
    TColor LineColor = 0x02909090;
    // Set by subclasses that place OK and Cancel themselves.
    bool OwnButtonLayout = false;
    // Where the last composed bottom curve lies (for subclasses' own buttons).
    QPoint BottomCurveOrigin;
    // The window's own info-bar number.
    int HelpNumber = 0;

    void SetTitle(const QString &title);
    // The window's size (client area; it cannot be resized by the user).
    void SetClientSize(int width, int height);

    // The interface bitmap "StdWin\" + name for this window's screen.
    QImage FrameBitmap(const QString &name) const;
    // The background picture, composed when missing.
    const QImage &Background();
    // Drops the background picture; the next paint composes a new one.
    void InvalidateBackground();
    // Shows the info text of number in the info bar.
    void ShowInfo(int number);

signals:
    void helpRequested(int infoNumber);

protected:
    // In slot order: the operations subclasses override.
    virtual void CancelClick();
    virtual void OkClick();
    // A key pressed anywhere in the window before the child sees it; true
    // when the window used it.
    virtual bool KeyDown(QKeyEvent *event);
    virtual void ComposeBackground(QPainter &painter);
    virtual int BackgroundKind() const { return 0; }
    virtual void DrawTopCurve(QPainter &painter);
    virtual void DrawBottomCurve(QPainter &painter);

    // Fills a band of the background with a colour (corners inclusive).
    static void FillBand(QPainter &painter, int left, int top, int right, int bottom, TColor colour);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void reject() override;

private:
private slots:
    void ButtonHint();

private:
    bool FromThisWindow(QObject *watched) const;
    bool FirstKeyReceiver(QObject *watched) const;

    QImage FBackground;
    bool FCentred = false;
    bool FDragging = false;
    QPoint FDragMouseStart;
    QPoint FDragWindowStart;
    std::unique_ptr<QRubberBand> FOutline;
};
