#include "media/imageimport.h"

#include "base/error.h"
#include "base/messages.h"
#include "media/animimport.h"
#include "media/imageformat.h"
#include "media/imageload.h"
#include "base/medianames.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

int IndexOfRecord(const TMagazine &magazine, const TBaseMediaDB *record)
{
    for (int i = 0; i < magazine.Count(); ++i)
        if (magazine.Item(i) == record)
            return i;
    return -1;
}

void RemoveMediaFile(const TMagazine &magazine, const TBaseMediaDB *record)
{
    const QString file = magazine.FindMediaFile(record->FFileName);
    if (!file.isEmpty())
        QFile::remove(file);
}

// Drops a removed record and its file. Its twin goes too when it is removed
// as well; a twin still in use only loses its link.
void DropRemovedRecord(TMagazine &magazine, TBaseMediaDB *record)
{
    RemoveMediaFile(magazine, record);
    if (auto *image = dynamic_cast<TImageDB *>(record); image && !image->FFlipName.isEmpty()) {
        const int twinIndex = magazine.FindItem(image->FFlipName);
        auto *twin = twinIndex >= 0 ? dynamic_cast<TImageDB *>(magazine.Item(twinIndex)) : nullptr;
        if (twin && twin != record) {
            if (twin->FRemoved) {
                RemoveMediaFile(magazine, twin);
                magazine.DeleteRecord(twinIndex);
            } else {
                twin->FFlipName.clear();
            }
        }
    }
    magazine.DeleteRecord(IndexOfRecord(magazine, record));
}

TImageDB *ImageRecord(TMagazine &magazine, const QString &name)
{
    return dynamic_cast<TImageDB *>(magazine.FindRecord(name));
}

} // namespace

int CreateImageRecord(TMagazine &magazine, const QString &source, const QString &name)
{
    TImageFileInfo info;
    if (!ImageFileInfo(magazine.MagazineFilePath(name, false), info))
        return -1;
    std::unique_ptr<TBaseMediaDB> record = magazine.NewRecord();
    auto *image = dynamic_cast<TImageDB *>(record.get());
    if (!image)
        return -1;
    image->FOrigin = QFileInfo(source).absoluteFilePath();
    TImageFileInfo sourceInfo;
    if (ImageFileInfo(source, sourceInfo))
        image->FFormatName = sourceInfo.FormatName;
    image->FFileName = name + QStringLiteral(".bmp");
    image->FName = name;
    image->FFileSize = info.FileSize;
    image->FWidth = info.Width;
    image->FHeight = info.Height;
    image->FBitsPerPixel = info.BitsPerPixel;
    image->FTimesUsed = 0;
    image->FFlipName.clear();
    image->FRemoved = false;
    return magazine.AddItemSorted(std::move(record));
}

QString FreeMediaName(const QString &baseName, bool *renamed)
{
    int counter = 1;
    QString candidate = baseName;
    for (;;) {
        const QString kind = MediaKindOf(candidate);
        if (kind == QLatin1String("NotExist"))
            break;
        TMagazine &magazine = kind == QLatin1String("Image") ? ImageMagazine() : AnimMagazine();
        TBaseMediaDB *record = magazine.FindRecord(candidate);
        if (record->FRemoved) {
            DropRemovedRecord(magazine, record);
            continue;
        }
        ++counter;
        candidate = baseName + QLatin1Char('_') + QString::number(counter);
    }
    if (renamed)
        *renamed = counter > 1;
    return candidate;
}

QString RenameQuestionText(const QString &baseName, const QString &newName, const QString &extension)
{
    return QStringLiteral("A file named ") + Quoted(baseName + extension) + QStringLiteral(" already exists. ")
           + QLatin1Char('\n') + QStringLiteral("The new file will be named ") + Quoted(newName + extension)
           + QStringLiteral(" .");
}

int ImportImageFile(const QString &path, TQuestions &questions)
{
    TMagazine &magazine = ImageMagazine();
    if (QFileInfo(path).absoluteFilePath().contains(magazine.Folder(), Qt::CaseInsensitive))
        return -1;
    QString baseName = SanitizeName(ExtractNameOnly(path));
    if (baseName.isEmpty())
        baseName = QStringLiteral("Image");
    bool renamed = false;
    const QString name = FreeMediaName(baseName, &renamed);
    if (renamed && !questions.Confirm(RenameQuestionText(baseName, name)))
        return -1;
    try {
        const QImage image = LoadImageFile(path, 0);
        const QString file = magazine.MagazineFilePath(name, false);
        if (!SaveMagazineBitmap(image, file, questions))
            return -1;
        const int index = CreateImageRecord(magazine, path, name);
        if (index < 0) {
            QFile::remove(file);
            throw SitelarksError(QStringLiteral("Error loading image ") + Quoted(name) + QLatin1Char('.'));
        }
        magazine.AddListedName(name);
        return index;
    } catch (const SitelarksError &error) {
        ReportMessage(QStringLiteral("Error"), error.Text());
        return -1;
    }
}

QStringList ImportImageFiles(const QStringList &paths, TQuestions &questions, const TImportProgress &progress)
{
    QStringList names;
    for (int i = 0; i < paths.size(); ++i) {
        if (progress && !progress(i, int(paths.size())))
            return names;
        const QString &path = paths[i];
        const int index = ImportImageFile(path, questions);
        if (index >= 0)
            names.append(ImageMagazine().Item(index)->FName);
    }
    if (progress)
        progress(int(paths.size()), int(paths.size()));
    return names;
}

int PasteImage(const QImage &picture, TQuestions &questions)
{
    if (picture.isNull()) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Error while pasting image from Clipboard"));
        return -1;
    }
    TMagazine &magazine = ImageMagazine();
    int n = 1;
    QString name = QStringLiteral("Image(1)");
    while (MediaKindOf(name) != QLatin1String("NotExist"))
        name = QStringLiteral("Image(%1)").arg(++n);
    try {
        const QString file = magazine.MagazineFilePath(name, false);
        if (!SaveMagazineBitmap(picture, file, questions))
            return -1;
        const int index = CreateImageRecord(magazine, file, name);
        if (index < 0) {
            QFile::remove(file);
            throw SitelarksError(QStringLiteral("Error while pasting image from Clipboard"));
        }
        magazine.AddListedName(name);
        return index;
    } catch (const SitelarksError &error) {
        ReportMessage(QStringLiteral("Error"), error.Text());
        return -1;
    }
}

QString FlipImage(TMagazine &magazine, const QString &name, TQuestions &questions)
{
    TImageDB *record = ImageRecord(magazine, name);
    if (!record)
        return {};
    if (!record->FFlipName.isEmpty())
        return record->FFlipName;
    const QString originalName = record->FName;
    try {
        QString file = magazine.FindMediaFile(record->FFileName);
        if (file.isEmpty())
            file = magazine.Folder() + record->FFileName;
        QImage picture = LoadImageFile(file, 0);
        if (auto *anim = dynamic_cast<TAnimDB *>(record))
            picture = FlipAnimationStrip(picture, anim->FFrames, anim->FFrameWidth, anim->FFrameHeight);
        else
            picture = picture.mirrored(true, false);

        const QString twinName = FreeMediaName(originalName + QStringLiteral("_flip"), nullptr);
        const QString twinFile = magazine.MagazineFilePath(twinName, false);
        if (!SaveMagazineBitmap(picture, twinFile, questions))
            return {};
        const int index = CreateImageRecord(magazine, twinFile, twinName);
        if (index < 0) {
            QFile::remove(twinFile);
            throw SitelarksError(QStringLiteral("Error saving image ") + Quoted(twinName) + QLatin1Char('.'));
        }
        // Dropping removed records on the way may have moved the original.
        record = ImageRecord(magazine, originalName);
        auto *twin = static_cast<TImageDB *>(magazine.Item(index));
        twin->FFlipName = record ? originalName : QString();
        if (record) {
            record->FFlipName = twinName;
            auto *anim = dynamic_cast<TAnimDB *>(record);
            auto *twinAnim = dynamic_cast<TAnimDB *>(twin);
            if (anim && twinAnim) {
                twinAnim->FFrameWidth = anim->FFrameWidth;
                twinAnim->FFrames = anim->FFrames;
                twinAnim->FFrameHeight = anim->FFrameHeight;
            }
        }
        magazine.AddListedName(twinName);
        return twinName;
    } catch (const SitelarksError &error) {
        ReportMessage(QStringLiteral("Error"), error.Text());
        return {};
    }
}
