#pragma once
// TLogoForm: the splash window shown while the editor starts. Borderless,
// black, takes no input, centred, the size of the interface bitmap "logo",
// which it paints at (0, 0) until it is hidden.
//
//     TLogoForm splash;
//     splash.show();          // at start-up, before the slow steps
//     ...
//     splash.HideSplash();    // from the main window's show handler; once only
#include <QImage>
#include <QWidget>

class TLogoForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLogoForm(QWidget *parent = nullptr);

    // Releases the logo picture, repaints and hides the window; later calls
    // do nothing.
    void HideSplash();
    bool HiddenAndReleased() const { return FHiddenAndReleased; }
    const QImage &Logo() const { return FLogo; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QImage FLogo;
    bool FHiddenAndReleased = false;
};
