#include "media/mediapreview.h"

#include "base/settings.h"

#include <QImageReader>
#include <cmath>

QList<QImage> BuildPreviewList(const TMagazine &magazine, const TImageDB &record, TColor background)
{
    const QString file = magazine.FindMediaFile(record.FFileName);
    if (file.isEmpty())
        return {};
    QImageReader reader(file, "bmp");
    QImage picture = reader.read().convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    const QRgb key = ColorToRgb(Settings().TransparentColor) | 0xFF000000u;
    const QRgb back = ColorToRgb(background) | 0xFF000000u;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = back;
    }
    const auto *anim = dynamic_cast<const TAnimDB *>(&record);
    if (!anim || anim->FFrames < 1 || anim->FFrameWidth < 1)
        return {picture};
    QList<QImage> frames;
    const int height = anim->FFrameHeight > 0 ? anim->FFrameHeight : picture.height();
    for (int i = 0; i < anim->FFrames && (i + 1) * anim->FFrameWidth <= picture.width(); ++i)
        frames.append(picture.copy(i * anim->FFrameWidth, 0, anim->FFrameWidth, height));
    return frames;
}

QRect PreviewRect(const QSize &picture, int box)
{
    int width = picture.width(), height = picture.height();
    if (width > box || height > box) {
        if (width >= height) {
            height = int(std::lround(double(height) * box / width));
            width = box;
        } else {
            width = int(std::lround(double(width) * box / height));
            height = box;
        }
    }
    return QRect((box - width) / 2, (box - height) / 2, width, height);
}

namespace {

QString OriginLine(const TBaseMediaDB &record)
{
    return record.FOrigin.startsWith(QLatin1String("LIB\\"), Qt::CaseInsensitive) ? QStringLiteral("Origin: Library")
                                                                                   : QStringLiteral("Origin: Import");
}

} // namespace

QStringList MediaInfoLines(const TBaseMediaDB &record)
{
    QStringList lines{QStringLiteral("Times Used: ") + QString::number(record.FTimesUsed), QString(),
                      OriginLine(record)};
    const QString size = QStringLiteral("Size: ") + QString::number(record.FFileSize) + QStringLiteral(" bytes");
    if (const auto *sound = dynamic_cast<const TSoundDB *>(&record)) {
        lines << size << QStringLiteral("Length: ") + QString::number(sound->FLength) + QStringLiteral(" sec")
              << QStringLiteral("Channels: ") + QString::number(sound->FChannels)
              << QString::number(sound->FBitsPerSample) + QStringLiteral(" bits, ")
                     + QString::number(sound->FSampleRate / 1000.0) + QStringLiteral(" Khz");
        return lines;
    }
    const auto *image = dynamic_cast<const TImageDB *>(&record);
    if (!image)
        return lines;
    int width = image->FWidth, height = image->FHeight;
    if (const auto *anim = dynamic_cast<const TAnimDB *>(image)) {
        lines << QStringLiteral("Frames: ") + QString::number(anim->FFrames);
        width = anim->FFrameWidth;
        height = anim->FFrameHeight;
    }
    lines << size << QStringLiteral("Width: ") + QString::number(width) + QStringLiteral(" pixels")
          << QStringLiteral("Height: ") + QString::number(height) + QStringLiteral(" pixels")
          << QStringLiteral("Pixel Depth: ") + QString::number(image->FBitsPerPixel) + QStringLiteral(" bit");
    return lines;
}
