#pragma once
// TAboutForm: the about window with its animated credits.
//
//     aboutForm.ShowAbout();   // modal; Close (or Esc) ends it
//
// The credits are the lines of "credorvane.txt" in the data directory; a
// line starting with "!" is a heading, drawn without the "!" in bold grey.
// A 265 x 233 picture at (194, 80) shows 100 coloured particles flying out
// of its centre and the credits, which stand still for 40 ticks and then
// scroll up one pixel a tick (one tick every 100 ms).
#include "editor/stdorvitform.h"

#include <QImage>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <array>

class QLabel;

class TAboutForm : public TStdOrvitForm
{
    Q_OBJECT
public:
    static constexpr int PictureLeft = 194, PictureTop = 80;
    static constexpr int PictureWidth = 265, PictureHeight = 233;
    static constexpr int RowHeight = 15;
    static constexpr int ParticleCount = 100;
    static constexpr int StartDelay = 40;

    explicit TAboutForm(QWidget *parent = nullptr);

    // Sets the version label, resets the counters, starts the animation and
    // shows the window modally.
    int ShowAbout();

    // One credits row of the picture: what it shows, whether it is a heading,
    // and where its top lies.
    struct TCreditRow
    {
        QString Text;
        bool Heading = false;
        int Y = 0;
    };
    static TCreditRow CreditRow(const QStringList &credits, int scroll, int row);

    // One step of the animation (the timer calls it).
    void Tick();
    const QImage &AnimationPicture() const { return FPicture; }

    QStringList Credits;
    QLabel *VersionLabel = nullptr;
    TBmpButton *CloseButton = nullptr;
    int DelayCounter = StartDelay;
    int ScrollCounter = 0;

protected:
    void ComposeBackground(QPainter &painter) override;
    void CancelClick() override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct TParticle
    {
        int X = 0, Y = 0, DX = 0, DY = 0;
        QColor Colour;
    };
    void Reborn(TParticle &particle);

    std::array<TParticle, ParticleCount> FParticles;
    QImage FPicture;
    QTimer FTimer;
    QRandomGenerator FRandom;
};
