#pragma once
// A picture made of one or more equally sized frames. Pixels of exactly the
// transparent key colour are see-through (alpha 0 in the frame images).
#include "document/baseobject.h"
#include "base/colors.h"
#include "document/drawstyle.h"

#include <QImage>

class QPainter;

class TMaskedBitmap : public TBaseObject
{
public:
    explicit TMaskedBitmap(TBaseObject *owner = nullptr) : TBaseObject(owner) {}
    QString ClassName() const override { return QStringLiteral("TMaskedBitmap"); }

    // Cuts the bitmap into frames of the given size (left to right, then top
    // to bottom) masked by the transparent colour. The first call fixes the size.
    void AddFrames(const QImage &bitmap, int frameWidth, int frameHeight);

    int FrameWidth() const { return FFrameWidth; }
    int FrameHeight() const { return FFrameHeight; }
    int FrameCount() const { return int(FFrames.size()); }
    const QImage &Frame(int index) const { return FFrames[index]; }
    bool IsEmpty() const { return FFrames.isEmpty(); }

    // One frame from a media path or a plain file; the placeholder when neither reads.
    void LoadFromFile(const QString &path);
    // directory + name + ".bmp" cut into frameCount frames side by side.
    void LoadStrip(const QString &directory, const QString &name, int frameCount);
    // The interface placeholder picture as the single frame.
    void LoadPlaceholder();

    // Colour of a frame pixel over a background of the transparent colour.
    TColor FramePixel(int index, int x, int y) const;
    // One frame with its top-left at (x, y), see-through where the frame has
    // the transparent colour; dimmed: blended a quarter with the highlight
    // colour of the render settings.
    void DrawFrame(QPainter &painter, int x, int y, int index, TDrawStyle style = dsNormal) const;

    // Converts a picture into a frame image: key-coloured pixels get alpha 0.
    static QImage MaskedImage(const QImage &bitmap, TColor key);

private:
    QList<QImage> FFrames;
    // The frames as drawn: premultiplied (the fast format to paint), and the
    // dimmed ones made on first use for the highlight colour they were made with.
    QList<QImage> FDrawFrames;
    mutable QList<QImage> FDimmedFrames;
    mutable TColor FDimmedWith = 0;
    int FFrameWidth = 0;
    int FFrameHeight = 0;
};

// Reads an image file, finding its name without regard to letter case; a null
// image when there is none or it cannot be read.
QImage ReadImageFileNoCase(const QString &path);
