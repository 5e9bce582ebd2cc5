#include "media/gifwriter.h"
#include "base/savefile.h"

#include "base/error.h"

#include <QRect>
#include <gif_lib.h>

#include <memory>
#include <vector>

namespace {

int WriteToBuffer(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

struct TMapDeleter
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};
using TMapPtr = std::unique_ptr<ColorMapObject, TMapDeleter>;

// Closes the encoder (writing the trailer) exactly once.
class TEncoder
{
public:
    explicit TEncoder(QByteArray *out)
    {
        int error = 0;
        FGif = EGifOpen(out, WriteToBuffer, &error);
        if (!FGif)
            Fail(error);
    }
    ~TEncoder()
    {
        if (FGif)
            EGifCloseFile(FGif, nullptr);
    }
    GifFileType *Gif() const { return FGif; }
    void Check(int result)
    {
        if (result == GIF_ERROR)
            Fail(FGif->Error);
    }
    void Close()
    {
        int error = 0;
        GifFileType *gif = FGif;
        FGif = nullptr;
        if (EGifCloseFile(gif, &error) == GIF_ERROR)
            Fail(error);
    }

private:
    [[noreturn]] static void Fail(int error)
    {
        const char *text = GifErrorString(error);
        throw SitelarksError(QStringLiteral("The GIF image cannot be written: %1")
                                 .arg(QString::fromLatin1(text ? text : "unknown error")));
    }
    GifFileType *FGif = nullptr;
};

QImage ToIndexed8(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Indexed8:
        return image;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return image.convertToFormat(QImage::Format_Indexed8);
    default:
        throw SitelarksError(QStringLiteral("Only palette images can be written as GIF frames."));
    }
}

TMapPtr MakeMap(const QList<QRgb> &table)
{
    int size = 2;
    while (size < int(table.size()))
        size *= 2;
    std::vector<GifColorType> colors(size_t(size), GifColorType{0, 0, 0});
    for (int i = 0; i < int(table.size()); ++i)
        colors[size_t(i)] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                             GifByteType(qBlue(table[i]))};
    TMapPtr map(GifMakeMapObject(size, colors.data()));
    if (!map)
        throw SitelarksError(QStringLiteral("Not enough memory to write the GIF image."));
    return map;
}

void PutLoopBlock(TEncoder &encoder, int loopCount)
{
    static const char application[] = "NETSCAPE2.0";
    const GifByteType loop[3] = {1, GifByteType(loopCount & 0xFF), GifByteType((loopCount >> 8) & 0xFF)};
    encoder.Check(EGifPutExtensionLeader(encoder.Gif(), APPLICATION_EXT_FUNC_CODE));
    encoder.Check(EGifPutExtensionBlock(encoder.Gif(), 11, application));
    encoder.Check(EGifPutExtensionBlock(encoder.Gif(), 3, loop));
    encoder.Check(EGifPutExtensionTrailer(encoder.Gif()));
}

} // namespace

QByteArray EncodeGif(const QList<TGifFrame> &frames, int transparentIndex, int loopCount)
{
    if (frames.isEmpty())
        throw SitelarksError(QStringLiteral("A GIF image needs at least one frame."));
    if (transparentIndex > 255 || loopCount < 0 || loopCount > 0xFFFF)
        throw SitelarksError(QStringLiteral("Invalid GIF transparency or loop count."));

    QList<QImage> images;
    for (const TGifFrame &frame : frames)
        images.append(ToIndexed8(frame.Image));
    const int width = images.first().width();
    const int height = images.first().height();
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
        throw SitelarksError(QStringLiteral("A GIF image is 1 to 65535 pixels wide and high."));
    const QRect screen(0, 0, width, height);
    for (int f = 0; f < int(images.size()); ++f) {
        const QImage &image = images[f];
        if (!screen.contains(QRect(frames[f].Offset, image.size())) || image.isNull())
            throw SitelarksError(QStringLiteral("Every frame of a GIF animation lies within its first frame."));
        if (image.colorCount() < 1 || image.colorCount() > 256)
            throw SitelarksError(QStringLiteral("A GIF frame has 1 to 256 colours."));
    }

    QByteArray out;
    TEncoder encoder(&out);
    EGifSetGifVersion(encoder.Gif(), true);
    const QList<QRgb> globalTable = images.first().colorTable();
    TMapPtr globalMap = MakeMap(globalTable);
    encoder.Check(EGifPutScreenDesc(encoder.Gif(), width, height, 8,
                                    transparentIndex >= 0 ? transparentIndex : 0, globalMap.get()));
    const bool animated = frames.size() > 1;
    if (animated)
        PutLoopBlock(encoder, loopCount);

    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int f = 0; f < int(images.size()); ++f) {
        const QImage &image = images[f];
        TMapPtr localMap;
        if (image.colorTable() != globalTable)
            localMap = MakeMap(image.colorTable());
        const int mapSize = (localMap ? localMap : globalMap)->ColorCount;

        if (animated || transparentIndex >= 0 || frames[f].Delay > 0) {
            GraphicsControlBlock gcb{};
            // Clearing each frame keeps the see-through parts of one frame
            // from showing the frame before.
            const bool nextKeeps = f + 1 < int(frames.size()) && frames[f + 1].KeepBelow;
            gcb.DisposalMode = !animated ? DISPOSAL_UNSPECIFIED : nextKeeps ? DISPOSE_DO_NOT : DISPOSE_BACKGROUND;
            gcb.UserInputFlag = false;
            gcb.DelayTime = qBound(0, frames[f].Delay, 0xFFFF);
            gcb.TransparentColor = transparentIndex >= 0 ? transparentIndex : NO_TRANSPARENT_COLOR;
            GifByteType extension[4];
            const size_t length = EGifGCBToExtension(&gcb, extension);
            encoder.Check(EGifPutExtension(encoder.Gif(), GRAPHICS_EXT_FUNC_CODE, int(length), extension));
        }
        // giflib keeps a copy of the last local colour map and forgets it
        // without freeing when the next frame has none.
        GifFileType *gif = encoder.Gif();
        if (!localMap && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        const int frameWidth = image.width();
        encoder.Check(EGifPutImageDesc(gif, frames[f].Offset.x(), frames[f].Offset.y(), frameWidth, image.height(),
                                       false, localMap.get()));
        for (int y = 0; y < image.height(); ++y) {
            const uchar *src = image.constScanLine(y);
            for (int x = 0; x < frameWidth; ++x) {
                if (src[x] >= mapSize)
                    throw SitelarksError(QStringLiteral("A GIF frame uses a colour beyond its colour table."));
                line[size_t(x)] = src[x];
            }
            encoder.Check(EGifPutLine(encoder.Gif(), line.data(), frameWidth));
        }
    }
    encoder.Close();
    return out;
}

void WriteGifFile(const QString &path, const QList<TGifFrame> &frames, int transparentIndex, int loopCount)
{
    const QByteArray data = EncodeGif(frames, transparentIndex, loopCount);
    QString reason;
    if (!WriteFileSafely(path, data, &reason))
        throw SitelarksError(QStringLiteral("Cannot write the file \"%1\": %2").arg(path, reason));
}
