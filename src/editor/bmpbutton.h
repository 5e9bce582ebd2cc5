#pragma once
// TBmpButton: a button drawn from interface bitmaps, one per state:
//
//     auto *ok = new TBmpButton(form);
//     ok->SetBitmaps("\\StdWin\\Ok", "\\StdWin\\OkR", "\\StdWin\\OkC", "\\StdWin\\Ok");
//     ok->move(120, 90);                     // takes the size of its off bitmap
//     connect(ok, &TBmpButton::clicked, form, &TMyForm::OkClick);
//
// States: dimmed (Dimmed set; the button neither clicks nor rolls over),
// pressed (Pressed set, e.g. while the left button is held), off (mouse
// outside, or outside the roll rectangle when one is set) and roll-over.
// StayDown keeps a button pressed after release (toggle and radio buttons);
// with ClickBackUp a click on a pressed button releases it. Without an off
// bitmap the button paints a plain rectangle (green off, blue roll-over, red
// pressed); with OnPaint set the handler paints instead.
//
// Pictures come through the shared button cache (one copy per name for all
// buttons) and are given back when the button is reloaded or destroyed; on a
// screen with twice the pixels the archive's 2x pictures are drawn.
#include "base/colors.h"
#include "media/buttoncache.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

class TBmpButton : public QWidget
{
    Q_OBJECT
public:
    enum TState { bsOff = 0, bsRoll = 1, bsPressed = 2, bsDimmed = 3 };

    explicit TBmpButton(QWidget *parent = nullptr);
    ~TBmpButton() override;

    // Caption and its placement; drawn only with DrawCaption.
    QString Caption;
    bool DrawCaption = false;
    int TextDX = 0, TextDY = 0;
    int TextPressedDX = 0, TextPressedDY = 0;
    TColor Color = 0x020C9CFF;
    TColor ColorRoll = 0x02000078;
    TColor ColorPressed = 0x02000078;
    TColor ColorDimmed = 0x02882744;
    // The info-bar number shown when the mouse moves over the button (the
    // next number while dimmed).
    int HelpNumber = 0;
    // With HideOnLeave the button hides itself when the mouse leaves it.
    bool HideOnLeave = false;
    // Paints the button instead of its pictures when set.
    std::function<void(QPainter &)> OnPaint;

    // Interface bitmap names per state; setting one reloads the pictures.
    void SetBmpsOff(const QString &name);
    void SetBmpsOn(const QString &name);
    void SetBmpsPressed(const QString &name);
    void SetBmpsDimmed(const QString &name);
    // All four at once (one reload); empty names are not loaded.
    void SetBitmaps(const QString &off, const QString &on, const QString &pressed, const QString &dimmed);
    const QString &BmpsOff() const { return FNames[bsOff]; }
    void ReloadPictures();

    bool Dimmed() const { return FDimmed; }
    void SetDimmed(bool dimmed);
    bool Pressed() const { return FPressed; }
    void SetPressed(bool pressed);
    bool StayDown() const { return FStayDown; }
    void SetStayDown(bool stayDown);
    bool ClickBackUp = false;

    // Roll-over only inside this rectangle (button coordinates) when its
    // right edge is not 0.
    void SetRollRect(int left, int top, int right, int bottom);

    // The state the button shows now.
    TState State() const;
    // The picture drawn for a state (a null image for a button without pictures).
    QImage StatePicture(TState state) const;
    // Paints the button as it looks now at offset on another canvas.
    void PaintTo(QPainter &painter, const QPoint &offset) const;

    QSize sizeHint() const override { return size(); }

signals:
    void clicked();
    void doubleClicked();
    void mouseDown();  // the left button went down on the button (not while dimmed)
    void mouseUp();    // and came up again, inside or outside
    void hint();     // the mouse moved over the button
    void entered();  // the mouse came in
    void left();     // the mouse went away (or the window lost it)

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ReleasePictures();
    bool InRollRect(const QPoint &pos) const;
    void UpdateInside(const QPoint &pos);
    void LoseMouse();
    TColor CaptionColor(TState state) const;

    std::array<QString, 4> FNames;
    std::array<TButtonBitmap, 4> FStreams{};  // held in the button cache
    std::array<QImage, 4> FPictures;          // decoded 1x pictures
    std::array<QImage, 4> FPictures2x;        // 2x pictures when the archive has them
    std::array<int, 4> FStateToPicture{};     // state -> index into FPictures
    bool FDimmed = false;
    bool FPressed = false;
    bool FStayDown = false;
    bool FMouseDown = false;   // the left button went down on this button
    bool FInside = false;
    bool FInRoll = false;
    QRect FRollRect;
};
