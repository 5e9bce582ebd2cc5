#include "media/buttoncache.h"

#include "media/archivestate.h"
#include "media/interarchive.h"
#include "base/mediapath.h"
#include "base/findfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <algorithm>

TCacheItem *TCache::Find(const QString &name) const
{
    for (const auto &item : FItems) {
        if (item->FName == name)
            return item.get();
    }
    return nullptr;
}

TCacheItem *TCache::FindStream(TButtonBitmap stream) const
{
    for (const auto &item : FItems) {
        if (&item->FStream == stream)
            return item.get();
    }
    return nullptr;
}

TCacheItem *TCache::Add(std::unique_ptr<TCacheItem> item)
{
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

bool TCache::Release(TButtonBitmap stream)
{
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [stream](const auto &item) { return &item->FStream == stream; });
    if (it == FItems.end())
        return false;
    if (--(*it)->FUseCount <= 0)
        FItems.erase(it);
    return true;
}

TCache &ButtonCache()
{
    return ArchiveState().Buttons;
}

TButtonBitmap AcquireButtonBitmap(const QString &directory, const QString &name, int &width, int &height)
{
    QString relative = name;
    QString path;
    if (IsInterfaceFilePath(relative)) {
        path = relative;
    } else {
        relative.replace(u'/', u'\\');
        if (relative.startsWith(u'\\'))
            relative.remove(0, 1);
        path = directory + ToHostSeparators(relative);
    }
    if (!relative.contains(u'.'))
        path += QStringLiteral(".bmp");

    const QString cacheName = path.toLower();
    TCache &cache = ButtonCache();
    if (TCacheItem *item = cache.Find(cacheName)) {
        ++item->FUseCount;
        width = item->FWidth;
        height = item->FHeight;
        return &item->FStream;
    }

    // Button names come without extension; the archive entry always has one.
    QImage bitmap;
    bool found = ReadInterfaceEntry(relative + QStringLiteral(".bmp"), bitmap);
    if (!found) {
        const QString file = FindPathNoCase(path);
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            QImage loaded(file);
            found = !loaded.isNull();
            if (found)
                bitmap = loaded;
        }
    }
    if (found) {
        width = bitmap.width();
        height = bitmap.height();
    } else {
        // A size that cannot make a bitmap falls back to the default empty one.
        if (width <= 0 || height <= 0)
            width = height = 10;
        bitmap = CreateFilledBitmap(width, height, NoFillColor);
    }

    auto item = std::make_unique<TCacheItem>();
    item->FName = cacheName;
    item->FUseCount = 1;
    item->FWidth = bitmap.width();
    item->FHeight = bitmap.height();
    QBuffer buffer(&item->FStream);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "BMP");
    buffer.close();
    return &cache.Add(std::move(item))->FStream;
}

void ReleaseButtonBitmap(TButtonBitmap stream)
{
    ButtonCache().Release(stream);
}
