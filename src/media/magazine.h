#pragma once
// The card's three magazines (image, animation, sound): a folder of media
// files in the instance temp directory, its magazine file and the records.
#include "media/magazinefile.h"
#include "media/mediadb.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TMagazine : public QObject
{
    Q_OBJECT

public:
    explicit TMagazine(TMagazineKind kind, QObject *parent = nullptr);
    ~TMagazine() override;

    TMagazineKind Kind() const { return FKind; }
    // Instance temp directory + "Image/", "Animation/" or "Sound/".
    QString Folder() const;
    // "ImageMagazine.INI", "AnimMagazine.INI" or "SoundMagazine.INI".
    QString MagazineFileName() const;
    QString MagazineFilePath() const; // folder + magazine file name
    // ".bmp" or ".wav".
    QString MediaExtension() const;

    // The records, in list order.
    int Count() const { return int(FItems.size()); }
    TBaseMediaDB *Item(int index) const { return FItems.at(size_t(index)).get(); }
    TBaseMediaDB *FindRecord(const QString &name) const; // FindItem's record or nullptr
    // A new, empty record of this magazine's class (not added).
    std::unique_ptr<TBaseMediaDB> NewRecord() const { return NewMediaRecord(FKind); }

    // Rebuilds the records from the magazine file; records whose media file
    // is missing are dropped. Throws SitelarksError for a damaged number line.
    void LoadMagazine();
    // Writes the magazine file (removed records included). Throws on failure.
    void SaveMagazine();
    // Drops removed records with their files, saves, and deletes media files
    // of the folder that no record names.
    void CleanMagazineFolder();

    // Inserts after every name that is not greater (locale-aware,
    // case-sensitive); returns the index.
    int AddItemSorted(std::unique_ptr<TBaseMediaDB> record);
    // First record whose name equals the name ignoring ASCII case; -1 if none.
    int FindItem(const QString &name) const;
    // Destroys the record at index (its file stays); its name leaves the list.
    void DeleteRecord(int index);
    void SetLibraryOrigin(int index, const QString &mediaPath);
    QString OriginOf(const QString &name) const;
    void ChangeTimesUsed(const QString &name, int delta);
    // Brings a removed record (and a removed flipped twin) back to the list.
    void RestoreItem(const QString &name);

    // Folder + name (+ "_flip") + media extension.
    QString MagazineFilePath(const QString &name, bool flipped) const;
    // The existing file of that name in the folder, letter case ignored;
    // empty when there is none.
    QString FindMediaFile(const QString &fileName) const;

    // The names the magazine window lists, in its order.
    const QStringList &ListedNames() const { return FListed; }
    void AddListedName(const QString &name);
    void RemoveListedName(const QString &name);

    // Directory the import dialog was last opened in ("LAST_DIR" line).
    const QString &LastDir() const { return FLastDir; }
    void SetLastDir(const QString &dir) { FLastDir = dir; }

signals:
    void ListChanged();

private:
    void Restore(TBaseMediaDB *record);

    TMagazineKind FKind;
    TMediaRecords FItems;
    QStringList FListed;
    QString FLastDir;
};

TMagazine &ImageMagazine();
TMagazine &AnimMagazine();
TMagazine &SoundMagazine();

void LoadAllMagazines();
void SaveAllMagazines();
void CleanAllMagazineFolders();

// "Image" when the image magazine has the name, else "Anim" when the
// animation magazine has it, else "NotExist".
QString MediaKindOf(const QString &name);
