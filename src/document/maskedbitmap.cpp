#include "document/maskedbitmap.h"

#include "base/rendersettings.h"
#include "base/settings.h"
#include "media/bmpreader.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QPainter>

// Provided by the resource archives.
bool LoadLibraryBitmap(const QString &path, QImage &bitmap, int variant);
QImage LoadInterfaceBitmap(const QString &name);

QImage TMaskedBitmap::MaskedImage(const QImage &bitmap, TColor key)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = ColorToRgb(key) & 0x00FFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == keyRgb || qAlpha(line[x]) == 0)
                line[x] = keyRgb; // alpha 0, colour of the key
        }
    }
    return image;
}

void TMaskedBitmap::AddFrames(const QImage &bitmap, int frameWidth, int frameHeight)
{
    if (bitmap.isNull() || frameWidth <= 0 || frameHeight <= 0)
        return;
    if (FFrames.isEmpty()) {
        FFrameWidth = frameWidth;
        FFrameHeight = frameHeight;
    }
    const QImage masked = MaskedImage(bitmap, Settings().TransparentColor);
    for (int y = 0; y + FFrameHeight <= masked.height(); y += FFrameHeight)
        for (int x = 0; x + FFrameWidth <= masked.width(); x += FFrameWidth) {
            FFrames.append(masked.copy(x, y, FFrameWidth, FFrameHeight));
            FDrawFrames.append(FFrames.last().convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    FDimmedFrames.clear();
}

QImage ReadImageFileNoCase(const QString &path)
{
    QString found = path;
    if (!QFileInfo::exists(found)) {
        const QFileInfo info(path);
        const QDir dir = info.dir();
        const QStringList names = dir.entryList(QDir::Files);
        found.clear();
        for (const QString &name : names) {
            if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
                found = dir.filePath(name);
                break;
            }
        }
        if (found.isEmpty())
            return QImage();
    }
    // Card folders hold BMP files, read without Qt's plugins (see
    // DecodeBmp); anything else goes to Qt's readers.
    {
        QFile file(found);
        if (file.open(QIODevice::ReadOnly)) {
            const QImage image = DecodeBmp(file.readAll());
            if (!image.isNull())
                return image;
        }
    }
    QImageReader reader(found);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

void TMaskedBitmap::LoadPlaceholder()
{
    const QImage dummy = LoadInterfaceBitmap(QStringLiteral("dummy.bmp"));
    AddFrames(dummy, dummy.width(), dummy.height());
}

void TMaskedBitmap::LoadFromFile(const QString &path)
{
    QImage bitmap;
    LoadLibraryBitmap(path, bitmap, 0);
    if (bitmap.isNull())
        bitmap = ReadImageFileNoCase(path);
    if (bitmap.isNull()) {
        LoadPlaceholder();
        return;
    }
    AddFrames(bitmap, bitmap.width(), bitmap.height());
}

void TMaskedBitmap::LoadStrip(const QString &directory, const QString &name, int frameCount)
{
    const QImage bitmap = ReadImageFileNoCase(directory + name + QStringLiteral(".bmp"));
    if (bitmap.isNull() || frameCount < 1 || bitmap.width() / frameCount < 1) {
        LoadPlaceholder();
        return;
    }
    AddFrames(bitmap, bitmap.width() / frameCount, bitmap.height());
}

TColor TMaskedBitmap::FramePixel(int index, int x, int y) const
{
    const TColor key = Settings().TransparentColor;
    if (index < 0 || index >= FFrames.size())
        return key;
    const QImage &frame = FFrames[index];
    if (!frame.valid(x, y))
        return key;
    const QRgb pixel = frame.pixel(x, y);
    if (qAlpha(pixel) == 0)
        return key;
    return RgbToColor(pixel);
}

namespace {

// Opaque pixels take three quarters of their colour and a quarter of the
// highlight colour; see-through pixels stay see-through.
QImage DimmedFrame(const QImage &frame, TColor highlight)
{
    QImage dimmed = frame.convertToFormat(QImage::Format_ARGB32);
    const QRgb h = ColorToRgb(highlight);
    for (int y = 0; y < dimmed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(dimmed.scanLine(y));
        for (int x = 0; x < dimmed.width(); ++x) {
            const QRgb c = line[x];
            if (qAlpha(c) == 0)
                continue;
            line[x] = qRgb((3 * qRed(c) + qRed(h)) / 4, (3 * qGreen(c) + qGreen(h)) / 4,
                           (3 * qBlue(c) + qBlue(h)) / 4);
        }
    }
    return dimmed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void TMaskedBitmap::DrawFrame(QPainter &painter, int x, int y, int index, TDrawStyle style) const
{
    if (index < 0 || index >= FFrames.size())
        return;
    if (style != dsDimmed) {
        painter.drawImage(x, y, FDrawFrames[index]);
        return;
    }
    const TColor highlight = RenderSettings().HighlightColor;
    if (FDimmedFrames.size() != FFrames.size() || FDimmedWith != highlight) {
        FDimmedFrames = QList<QImage>(FFrames.size());
        FDimmedWith = highlight;
    }
    if (FDimmedFrames[index].isNull())
        FDimmedFrames[index] = DimmedFrame(FFrames[index], highlight);
    painter.drawImage(x, y, FDimmedFrames[index]);
}
