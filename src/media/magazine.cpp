#include "media/magazine.h"

#include "base/error.h"
#include "base/textfile.h"
#include "base/datafiles.h"
#include "base/findfile.h"
#include "base/settings.h"
#include "base/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool SameTextAscii(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

TMagazine::TMagazine(TMagazineKind kind, QObject *parent) : QObject(parent), FKind(kind) {}

TMagazine::~TMagazine() = default;

QString TMagazine::Folder() const
{
    QString sub;
    switch (FKind) {
    case TMagazineKind::Image: sub = QStringLiteral("Image/"); break;
    case TMagazineKind::Anim: sub = QStringLiteral("Animation/"); break;
    case TMagazineKind::Sound: sub = QStringLiteral("Sound/"); break;
    }
    return FindFileNoCase(Settings().InstanceTempDir, sub);
}

QString TMagazine::MagazineFileName() const
{
    switch (FKind) {
    case TMagazineKind::Anim: return QStringLiteral("AnimMagazine.INI");
    case TMagazineKind::Sound: return QStringLiteral("SoundMagazine.INI");
    default: return QStringLiteral("ImageMagazine.INI");
    }
}

QString TMagazine::MagazineFilePath() const
{
    return FindFileNoCase(Folder(), MagazineFileName());
}

QString TMagazine::MediaExtension() const
{
    return FKind == TMagazineKind::Sound ? QStringLiteral(".wav") : QStringLiteral(".bmp");
}

TBaseMediaDB *TMagazine::FindRecord(const QString &name) const
{
    const int index = FindItem(name);
    return index < 0 ? nullptr : Item(index);
}

void TMagazine::LoadMagazine()
{
    FItems.clear();
    FListed.clear();
    emit ListChanged();

    QFile file(FindPathNoCase(Folder() + MagazineFileName()));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    TMediaRecords read;
    try {
        read = ParseMagazineLines(SplitTextLines(DecodeTextFile(file.readAll())), FKind);
    } catch (const SitelarksError &e) {
        throw SitelarksError(QStringLiteral("%1 in the magazine file %2")
                                 .arg(e.Text(), QDir::toNativeSeparators(QFileInfo(file.fileName()).absoluteFilePath())));
    }
    for (auto &record : read) {
        if (!FindMediaFile(record->FFileName).isEmpty())
            FItems.push_back(std::move(record));
    }
    for (const auto &record : FItems) {
        if (!record->FRemoved)
            FListed.append(record->FName);
    }
    emit ListChanged();
}

void TMagazine::SaveMagazine()
{
    const QString path = MagazineFilePath();
    const QByteArray bytes = (FormatMagazineLines(FItems, FLastDir).join(QStringLiteral("\r\n"))
                              + QStringLiteral("\r\n")).toUtf8();
    // A magazine file lives in the working copy: scratch.
    if (!WriteScratchFile(path, bytes))
        throw SitelarksError(QStringLiteral("Cannot create file ") + QDir::toNativeSeparators(path));
}

void TMagazine::CleanMagazineFolder()
{
    QSet<QString> kept; // lower-case full paths of the files still named
    const QString folder = Folder();
    for (int i = Count() - 1; i >= 0; --i) {
        TBaseMediaDB *record = Item(i);
        const QString file = FindMediaFile(record->FFileName);
        if (record->FRemoved) {
            if (!file.isEmpty())
                QFile::remove(file);
            DeleteRecord(i);
        } else {
            kept.insert((file.isEmpty() ? folder + record->FFileName : file).toLower());
        }
    }
    SaveMagazine();

    const QString extension = MediaExtension();
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.endsWith(extension, Qt::CaseInsensitive) && !kept.contains((folder + entry).toLower()))
            QFile::remove(folder + entry);
    }
}

int TMagazine::AddItemSorted(std::unique_ptr<TBaseMediaDB> record)
{
    size_t at = 0;
    while (at < FItems.size() && QString::localeAwareCompare(FItems[at]->FName, record->FName) <= 0)
        ++at;
    FItems.insert(FItems.begin() + qsizetype(at), std::move(record));
    return int(at);
}

int TMagazine::FindItem(const QString &name) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (SameTextAscii(FItems[i]->FName, name))
            return int(i);
    }
    return -1;
}

void TMagazine::DeleteRecord(int index)
{
    if (index < 0 || index >= Count())
        return;
    const QString name = FItems[size_t(index)]->FName;
    FItems.erase(FItems.begin() + index);
    if (FListed.removeOne(name))
        emit ListChanged();
}

void TMagazine::SetLibraryOrigin(int index, const QString &mediaPath)
{
    if (index >= 0 && index < Count())
        Item(index)->FOrigin = QStringLiteral("LIB\\") + mediaPath;
}

QString TMagazine::OriginOf(const QString &name) const
{
    const TBaseMediaDB *record = FindRecord(name);
    return record ? record->FOrigin : QString();
}

void TMagazine::ChangeTimesUsed(const QString &name, int delta)
{
    TBaseMediaDB *record = FindRecord(name);
    if (!record)
        return;
    RestoreItem(name);
    record->FTimesUsed = std::max(0, std::max(0, record->FTimesUsed) + delta);
}

void TMagazine::RestoreItem(const QString &name)
{
    TBaseMediaDB *record = FindRecord(name);
    if (!record)
        return;
    Restore(record);
    if (FKind == TMagazineKind::Sound)
        return;
    const QString twin = static_cast<TImageDB *>(record)->FFlipName;
    if (!twin.isEmpty()) {
        if (TBaseMediaDB *flipped = FindRecord(twin))
            Restore(flipped);
    }
}

void TMagazine::Restore(TBaseMediaDB *record)
{
    if (!record->FRemoved)
        return;
    record->FRemoved = false;
    AddListedName(record->FName);
}

QString TMagazine::MagazineFilePath(const QString &name, bool flipped) const
{
    return Folder() + name + (flipped ? QStringLiteral("_flip") : QString()) + MediaExtension();
}

QString TMagazine::FindMediaFile(const QString &fileName) const
{
    if (fileName.isEmpty())
        return {};
    const QString found = FindPathNoCase(Folder() + fileName);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

void TMagazine::AddListedName(const QString &name)
{
    FListed.append(name);
    emit ListChanged();
}

void TMagazine::RemoveListedName(const QString &name)
{
    if (FListed.removeOne(name))
        emit ListChanged();
}

TMagazine &ImageMagazine()
{
    static TMagazine magazine(TMagazineKind::Image);
    return magazine;
}

TMagazine &AnimMagazine()
{
    static TMagazine magazine(TMagazineKind::Anim);
    return magazine;
}

TMagazine &SoundMagazine()
{
    static TMagazine magazine(TMagazineKind::Sound);
    return magazine;
}

void LoadAllMagazines()
{
    SoundMagazine().LoadMagazine();
    ImageMagazine().LoadMagazine();
    AnimMagazine().LoadMagazine();
}

void SaveAllMagazines()
{
    SoundMagazine().SaveMagazine();
    ImageMagazine().SaveMagazine();
    AnimMagazine().SaveMagazine();
}

void CleanAllMagazineFolders()
{
    SoundMagazine().CleanMagazineFolder();
    ImageMagazine().CleanMagazineFolder();
    AnimMagazine().CleanMagazineFolder();
}

QString MediaKindOf(const QString &name)
{
    if (ImageMagazine().FindItem(name) >= 0)
        return QStringLiteral("Image");
    if (AnimMagazine().FindItem(name) >= 0)
        return QStringLiteral("Anim");
    return QStringLiteral("NotExist");
}
