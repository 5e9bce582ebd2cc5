#include "media/libitems.h"
#include "base/savefile.h"

#include <QBuffer>

#include "base/error.h"
#include "media/bmpwriter.h"
#include "media/medialib.h"

#include <QDir>
#include <cmath>

namespace {

// Palette pictures keep their depth; others go through Qt's BMP writer.
void WriteBitmap(const QString &destination, const QImage &bitmap)
{
    const QImage::Format format = bitmap.format();
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        WriteBmpFile(destination, bitmap);
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, "BMP") || !WriteFileSafely(destination, bytes))
        throw SitelarksError(QStringLiteral("Cannot create file ") + QDir::toNativeSeparators(destination));
}

} // namespace

bool TLibItemImage::SaveToFile(const QString &destination)
{
    QImage bitmap;
    if (!LoadLibraryBitmap(FPath, bitmap, lvLibrary))
        return false;
    WriteBitmap(destination, bitmap);
    return true;
}

bool TLibItemAnim::SaveToFile(const QString &destination)
{
    QImage strip;
    if (!LoadLibraryBitmap(FPath, strip, lvLibrary)) {
        FFrameWidth = 0;
        FFrameHeight = 0;
        return false;
    }
    // A frame count below 1 would divide by zero: the strip is then one frame.
    const int frames = FFrames > 0 ? FFrames : 1;
    FFrameWidth = int(std::lround(double(strip.width()) / frames));
    FFrameHeight = strip.height();
    WriteBitmap(destination, strip);
    return true;
}

bool TLibItemSound::SaveToFile(const QString &destination)
{
    QString path = FPath;
    if (!path.contains(u'.'))
        path += QStringLiteral(".wav");
    return ExtractLibraryEntryToFile(path, destination, lvLibrary);
}

TLibItemBase *TLibItemsCont::Add(std::unique_ptr<TLibItemBase> item)
{
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TLibItemsCont::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

TLibItemBase *TLibItemsCont::Find(const QString &name) const
{
    for (const auto &item : FItems) {
        if (item->FName == name)
            return item.get();
    }
    return nullptr;
}

bool TLibItemsCont::ExistsPath(const QString &path) const
{
    for (const auto &item : FItems) {
        if (item->FPath == path)
            return true;
    }
    return false;
}
