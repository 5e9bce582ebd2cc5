#pragma once
// Picture graphics: a still image, and an animation whose frames stand side
// by side in one strip.
#include "document/gfxitem.h"

class TMagazine;

class TItemImage : public TGfxItemBase
{
public:
    explicit TItemImage(TBaseObject *owner = nullptr);
    ~TItemImage() override; // gives the picture and its magazine use back
    QString ClassName() const override { return QStringLiteral("TItemImage"); }
    QString ClassDesc() const override { return QStringLiteral("Image"); }

    void CollectMedia(QStringList &collector) override;
    QString MediaName() const override { return FMediaName; }
    void ApplyMediaName() override;
    int GetWidth() const override;
    int GetHeight() const override;
    // Editor hits: the pixel of frame 0 is not the transparent colour.
    bool IsOpaqueAt(int x, int y) const override;
    // Frame 0 with its top-left at the item's position less the half size
    // (motion/itemdraw.cpp, as the other drawing members).
    void Draw(QPainter &painter, TDrawStyle style) override;
    bool HitTest(int x, int y) const override;
    void DrawPreview(QPainter &painter, QPoint point) override;

    // Shows the picture directory + name + ".bmp" (nothing happens for the
    // name shown now); the image magazine's use counts follow.
    void SetImageMedia(const QString &directory, const QString &name);

    QString FMediaName = QStringLiteral("Dummy");
    TMaskedBitmap *FPicture = nullptr; // held through the BitmapCache

protected:
    void SaveFields(TTextStr &stream, const QString &label) override;
    void LoadFields(TTextStr &stream) override;
    // Gives the use of the media name back to the magazine.
    void ReleaseMediaUse();
    void TakeMediaUse(const QString &name);

    TMagazine *FMagazine;       // the image or the animation magazine
    bool FMediaCounted = false; // the magazine counts a use of FMediaName
};

class TItemAnim : public TItemImage
{
public:
    explicit TItemAnim(TBaseObject *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TItemAnim"); }
    QString ClassDesc() const override { return QStringLiteral("Animation"); }

    void CenterHotSpot() override;
    // Editor hits on the frame shown now.
    bool IsOpaqueAt(int x, int y) const override;
    // The current frame, at the same place as an image.
    void Draw(QPainter &painter, TDrawStyle style) override;
    // Chooses the frame for a frame relative to the item's start (Tempo,
    // AnimTempoLoop, freeze and resume).
    void AdvanceTo(qint32 frame) override;
    void Rewind() override { FFrameIndex = 0; }
    qint32 TimelineFrames() const override;

    // Shows the strip directory + name + ".bmp" cut into frameCount frames;
    // the animation magazine's use counts follow. A strip without frames is
    // not shown; the previous picture stays.
    void SetAnimMedia(const QString &directory, const QString &name, qint32 frameCount);

    // Published: setting the tempo also makes it the AnimTempo setting.
    void SetTempo(qint32 tempo);

    qint32 FFrameIndex = 0;
    qint32 Tempo = 0;
    qint32 AnimTempoLoop = 0;
    qint32 FFrameCount = 0; // the frame count the strip was set with (saved)

protected:
    void SaveFields(TTextStr &stream, const QString &label) override;
    void LoadFields(TTextStr &stream) override;
};
