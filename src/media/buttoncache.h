#pragma once
// Shared button bitmaps: every distinct bitmap path is decoded once and kept
// as a BMP file image with a use count, so the bitmap buttons of all windows
// that show the same picture hold one copy.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// What a button holds: the BMP bytes of its bitmap, owned by the cache.
using TButtonBitmap = const QByteArray *;

struct TCacheItem
{
    QString FName;       // lower-case full path of the bitmap
    int FUseCount = 0;
    QByteArray FStream;  // the bitmap written as a BMP file
    int FWidth = 0;      // size of the bitmap in FStream
    int FHeight = 0;
};

class TCache
{
public:
    TCacheItem *Find(const QString &name) const;          // first item of that name
    TCacheItem *FindStream(TButtonBitmap stream) const;   // the item holding the stream
    TCacheItem *Add(std::unique_ptr<TCacheItem> item);     // appended at the end
    // One use fewer; the item goes when no use is left. False for a stream
    // the cache does not hold.
    bool Release(TButtonBitmap stream);
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TCacheItem>> FItems;
};

// The one cache of the program.
TCache &ButtonCache();

// The BMP bytes of a button bitmap, shared through the cache. The name is
// relative to the directory ("StdWin\Single", without extension: ".bmp" is
// added), or a file path of its own. width and height carry the size wanted
// for a missing bitmap in and the size of the bitmap out.
TButtonBitmap AcquireButtonBitmap(const QString &directory, const QString &name, int &width, int &height);

// Gives one use of the stream back; the last release frees it.
void ReleaseButtonBitmap(TButtonBitmap stream);
