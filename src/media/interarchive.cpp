#include "media/interarchive.h"

#include "media/archiveindex.h"
#include "media/archivestate.h"
#include "base/mediapath.h"
#include "base/findfile.h"
#include "base/settings.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int DefaultBitmapSize = 10;

bool LoadImageFile(const QString &path, QImage &bitmap)
{
    const QString found = FindPathNoCase(path);
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return false;
    QImage image(found);
    if (image.isNull())
        return false;
    bitmap = image;
    return true;
}

} // namespace

void OpenInterfaceArchive(const QString &base)
{
    TArchiveState &state = ArchiveState();
    CloseInterfaceArchive();
    state.InterfaceIndex = ReadArchiveIndex(FindPathNoCase(base + QStringLiteral(".rif")));
    auto data = std::make_unique<QFile>(FindFileNoCase(QString(), base + QStringLiteral(".rdf")));
    // Without its data file the archive stays closed and loose files serve.
    if (data->open(QIODevice::ReadOnly)) {
        state.InterfaceData = std::move(data);
        state.InterfaceOpen = true;
    }
}

void CloseInterfaceArchive()
{
    TArchiveState &state = ArchiveState();
    state.InterfaceData.reset();
    state.InterfaceOpen = false;
}

bool InterfaceArchiveOpen()
{
    return ArchiveState().InterfaceOpen;
}

bool IsInterfaceFilePath(const QString &name)
{
    if (name.contains(u':'))
        return true;
    if (!name.startsWith(u'/'))
        return false;
    const QString found = FindPathNoCase(name);
    return !found.isEmpty() && QFileInfo(found).isFile();
}

bool ReadInterfaceEntry(const QString &entryName, QImage &bitmap)
{
    TArchiveState &state = ArchiveState();
    TArchiveEntry entry;
    if (!state.InterfaceOpen || !FindArchiveEntry(state.InterfaceIndex, entryName, entry))
        return false;
    return DecodeImage(ReadArchiveEntry(*state.InterfaceData, entry), bitmap);
}

QImage LoadInterfaceBitmap(const QString &name)
{
    QImage bitmap;
    if (IsInterfaceFilePath(name)) {
        if (LoadImageFile(name, bitmap))
            return bitmap;
        return CreateFilledBitmap(DefaultBitmapSize, DefaultBitmapSize, NoFillColor);
    }
    QString relative = name;
    if (relative.startsWith(u'\\') || relative.startsWith(u'/'))
        relative.remove(0, 1);
    if (!relative.contains(u'.'))
        relative += QStringLiteral(".bmp");
    QString key = relative;
    key.replace(u'/', u'\\');
    if (ReadInterfaceEntry(key, bitmap))
        return bitmap;
    if (LoadImageFile(Settings().InterfaceDir + ToHostSeparators(relative), bitmap))
        return bitmap;
    return CreateFilledBitmap(DefaultBitmapSize, DefaultBitmapSize, NoFillColor);
}

QImage CreateFilledBitmap(int width, int height, TColor colour)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(colour == NoFillColor ? QColor(Qt::black) : ToQColor(colour));
    return bitmap;
}
