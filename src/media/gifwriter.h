#pragma once
// GIF89a writer on giflib: still pictures and animations made of palette
// frames, with a transparent index, per-frame delays and a loop count.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <utility>

struct TGifFrame
{
    TGifFrame() = default;
    TGifFrame(QImage image, int delay) : Image(std::move(image)), Delay(delay) {}

    QImage Image;  // Format_Indexed8 (at most 256 colours) or Format_Mono/MonoLSB
    int Delay = 0; // hundredths of a second before the next frame
    // Where the frame lies on the screen the first frame sets; a frame that
    // keeps what lies below it (KeepBelow) only needs the part that changed,
    // with the transparent index where the frame before shows through.
    QPoint Offset;
    bool KeepBelow = false;
};

// The GIF file image. The first frame sets the screen size and the others lie
// within it; the first frame's colour table is the global one and a frame
// with another table gets its own. Frames of an animation are cleared after
// their delay unless the next one keeps them (KeepBelow). transparentIndex -1 means no transparency. loopCount is written
// as the repeat count of a NETSCAPE2.0 block when there is more than one
// frame (0 = for ever).
// Throws SitelarksError for frames that cannot be written.
QByteArray EncodeGif(const QList<TGifFrame> &frames, int transparentIndex = -1, int loopCount = 0);

// EncodeGif written to path through QSaveFile.
void WriteGifFile(const QString &path, const QList<TGifFrame> &frames, int transparentIndex = -1,
                  int loopCount = 0);
