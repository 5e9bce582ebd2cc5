#include "media/medialib.h"
#include "base/savefile.h"

#include "base/error.h"
#include "base/messages.h"
#include "media/archiveindex.h"
#include "media/archivestate.h"
#include "base/findfile.h"
#include "base/settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ImageType = QStringLiteral("image");
const QString AnimType = QStringLiteral("anim");
const QString BkdType = QStringLiteral("bkd");
const QString SoundType = QStringLiteral("sound");
const QString CursorsType = QStringLiteral("cursors");

// Length of a variant suffix such as "\o1s1c1.bmp".
constexpr qsizetype VariantSuffixLength = 11;

void ReportError(const QString &text)
{
    ReportMessage(QStringLiteral("Error"), text);
}

int TypeSlot(const QString &type)
{
    if (type == ImageType)
        return 0;
    if (type == AnimType)
        return 1;
    if (type == BkdType)
        return 2;
    return -1;
}

void BuildList(TMediaIndexList &list, const QString &type, int variant);

// The list of a type without any message; nullptr for an unknown type. A
// library list is read on its first use after LoadLibraryIndexes.
const TMediaIndexList *IndexListOf(const QString &type, int variant)
{
    TArchiveState &state = ArchiveState();
    const int slot = TypeSlot(type);
    if (slot >= 0) {
        static const TMediaIndexList none;
        if (variant < 0 || variant >= 3)
            return &none;
        TMediaIndexList &list = state.Lists[size_t(slot)][size_t(variant)];
        bool &read = state.ListsRead[size_t(slot)][size_t(variant)];
        if (state.LibrariesLoaded && !read) {
            read = true;
            BuildList(list, type, variant);
        }
        return &list;
    }
    if (type == SoundType) {
        if (state.LibrariesLoaded && !state.SoundListRead) {
            state.SoundListRead = true;
            BuildList(state.SoundList, SoundType, lvLibrary);
        }
        return &state.SoundList;
    }
    if (type == CursorsType) {
        static TMediaIndexList cursors;
        cursors = {TLibraryIndex{QString(), state.CursorIndex}};
        return &cursors;
    }
    return nullptr;
}

const QStringList &VariantDirs(int variant)
{
    const TSettings &settings = Settings();
    switch (variant) {
    case lvPreview: return settings.PreviewDirs;
    case lvApplet: return settings.JavaDirs;
    default: return settings.LibraryDirs;
    }
}

QString WithSlash(const QString &dir)
{
    return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

void BuildList(TMediaIndexList &list, const QString &type, int variant)
{
    const TArchiveState &state = ArchiveState();
    const QStringList &dirs = state.VariantDirs[size_t(variant)];
    list.clear();
    for (qsizetype i = 0; i < state.LibraryNames.size(); ++i) {
        const QString dir = WithSlash(i < dirs.size() ? dirs[i] : QString());
        TLibraryIndex index;
        index.Name = state.LibraryNames[i];
        // A library without a directory or without this index has no entries
        // of the type; it is still listed so that lookups find it empty.
        if (!dir.isEmpty())
            index.Lines = ReadArchiveIndex(FindPathNoCase(dir + type + QStringLiteral(".rif")));
        list.append(index);
    }
}

struct TLocatedEntry
{
    QString DataFile;
    TArchiveEntry Entry;
};

// Finds the entry of a lower-cased media path.
bool LocateEntry(const QString &path, int variant, TLocatedEntry &located)
{
    const TMediaPath media = ParseMediaPath(path);
    if (media.Type == CursorsType) {
        const QString &data = ArchiveState().CursorData;
        located.DataFile = FindFileNoCase(QString(), data.isEmpty() ? Settings().DataDir + QStringLiteral("cursors.rdf") : data);
        return FindArchiveEntry(ArchiveState().CursorIndex, media.Key, located.Entry);
    }
    const QStringList *index = FindLibraryIndex(media.Type, media.Library, variant);
    if (!index)
        return false;
    TArchiveEntry entry;
    if (!FindArchiveEntry(*index, media.Key, entry))
        return false;
    const QString dir = LibraryDirectory(media.Library, variant);
    if (dir.isEmpty())
        return false;
    located.DataFile = FindFileNoCase(QString(), dir + media.Type + QStringLiteral(".rdf"));
    located.Entry = entry;
    return true;
}

QByteArray ReadLocated(const QString &path, int variant)
{
    TLocatedEntry located;
    if (!LocateEntry(path, variant, located))
        return {};
    return ReadArchiveData(located.DataFile, located.Entry);
}

QString ExistingFile(const QString &path)
{
    const QString found = FindPathNoCase(path);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

} // namespace

void LoadCursorArchiveIndex(const QString &indexPath)
{
    TArchiveState &state = ArchiveState();
    const QString index = indexPath.isEmpty() ? Settings().DataDir + QStringLiteral("cursors.rif") : indexPath;
    const qsizetype dot = index.lastIndexOf(u'.');
    state.CursorData = (dot > index.lastIndexOf(u'/') ? index.left(dot) : index) + QStringLiteral(".rdf");
    state.CursorIndex = ReadArchiveIndex(FindPathNoCase(index));
}

const QStringList &CursorArchiveIndex()
{
    return ArchiveState().CursorIndex;
}

void LoadLibraryIndexes()
{
    ReleaseLibraryIndexes();
    TArchiveState &state = ArchiveState();
    const TSettings &settings = Settings();
    if (!settings.SearchEnabled || settings.searchLibrary.isEmpty()
        || !QFileInfo(FindPathNoCase(settings.searchLibrary)).isDir())
        return;
    state.LibraryNames = settings.LibraryNames;
    for (int variant = lvLibrary; variant <= lvApplet; ++variant)
        state.VariantDirs[size_t(variant)] = VariantDirs(variant);
    state.LibrariesLoaded = true;
}

bool LibraryIndexesLoaded()
{
    return ArchiveState().LibrariesLoaded;
}

void ReleaseLibraryIndexes()
{
    TArchiveState &state = ArchiveState();
    for (auto &lists : state.Lists)
        for (TMediaIndexList &list : lists)
            list.clear();
    state.ListsRead = {};
    state.SoundList.clear();
    state.SoundListRead = false;
    state.LibraryNames.clear();
    state.VariantDirs = {};
    state.LibrariesLoaded = false;
}

const TMediaIndexList &MediaIndexList(const QString &type, int variant)
{
    static const TMediaIndexList none;
    const TMediaIndexList *list = IndexListOf(type.toLower(), variant);
    if (!list) {
        ReportError(QStringLiteral("Bad media type ") + type);
        return none;
    }
    return *list;
}

const QStringList *FindLibraryIndex(const QString &type, const QString &library, int variant)
{
    const QString lowerType = type.toLower();
    const TMediaIndexList *list = IndexListOf(lowerType, variant);
    if (!list) {
        ReportError(QStringLiteral("Bad media type ") + type);
        return nullptr;
    }
    if (lowerType == CursorsType)
        return &ArchiveState().CursorIndex;
    for (const TLibraryIndex &index : *list) {
        if (index.Name.compare(library, Qt::CaseInsensitive) == 0)
            return &index.Lines;
    }
    ReportError(QStringLiteral("Bad media library ") + type + u' ' + library.toLower());
    return nullptr;
}

QString LibraryDirectory(const QString &library, int variant)
{
    const TSettings &settings = Settings();
    const QStringList &dirs = VariantDirs(variant);
    for (qsizetype i = 0; i < settings.LibraryNames.size(); ++i) {
        if (settings.LibraryNames[i].compare(library, Qt::CaseInsensitive) == 0)
            return WithSlash(i < dirs.size() ? dirs[i] : QString());
    }
    ReportError(QStringLiteral("Library not found ") + library.toLower());
    return {};
}

bool LoadLibraryBitmap(const QString &path, QImage &bitmap, int variant)
{
    QString wanted = path;
    if (!wanted.contains(u'.'))
        wanted += QStringLiteral(".bmp");
    if (IsPlainFilePath(wanted)) {
        const QString file = ExistingFile(wanted);
        if (file.isEmpty())
            return false;
        QImage loaded(file);
        if (loaded.isNull())
            return false;
        bitmap = loaded;
        return true;
    }
    return DecodeImage(ReadLocated(wanted.toLower(), variant), bitmap);
}

bool LibraryEntryExists(const QString &path, int variant)
{
    QString wanted = path;
    if (!wanted.contains(u'.'))
        wanted += QStringLiteral(".bmp");
    if (IsPlainFilePath(wanted))
        return !ExistingFile(wanted).isEmpty();
    TLocatedEntry located;
    return LocateEntry(wanted.toLower(), variant, located) && ArchiveEntryFits(located.DataFile, located.Entry);
}

QStringList ListEntryVariants(const QString &path)
{
    const TMediaPath media = ParseMediaPath(path.toLower());
    const QStringList *index = FindLibraryIndex(media.Type, media.Library, lvLibrary);
    QStringList names;
    if (!index)
        return names;
    for (const QString &line : *index) {
        const QString name = ArchiveLineName(line);
        if (name.size() > VariantSuffixLength && QStringView(name).chopped(VariantSuffixLength) == media.Key)
            names.append(name);
    }
    return names;
}

QByteArray ExtractLibraryEntry(const QString &path, int variant)
{
    if (IsPlainFilePath(path)) {
        QFile file(ExistingFile(path));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }
    return ReadLocated(path.toLower(), variant);
}

bool ExtractLibraryEntryToFile(const QString &path, const QString &destination, int variant)
{
    const QByteArray bytes = ExtractLibraryEntry(path, variant);
    if (bytes.isEmpty())
        return false;
    if (!WriteFileSafely(destination, bytes))
        throw SitelarksError(QStringLiteral("Cannot create file ") + QDir::toNativeSeparators(destination));
    return true;
}

bool ExtractLibraryGif(const QString &path, const QString &destination)
{
    QString wanted = path.toLower();
    if (wanted.contains(QStringLiteral(".bmp"))) {
        const qsizetype dot = wanted.lastIndexOf(u'.');
        const qsizetype sep = std::max(wanted.lastIndexOf(u'\\'), wanted.lastIndexOf(u'/'));
        if (dot > sep)
            wanted.truncate(dot);
        wanted += QStringLiteral(".gif");
    }
    return ExtractLibraryEntryToFile(wanted, destination, lvApplet);
}
