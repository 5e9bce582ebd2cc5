#include "publish/exportcard.h"
#include "base/savefile.h"

#include "document/card.h"
#include "base/colors.h"
#include "base/error.h"
#include "base/messages.h"
#include "media/aufile.h"
#include "media/gifconvert.h"
#include "media/magazine.h"
#include "media/medialib.h"
#include "base/findfile.h"
#include "publish/description.h"
#include "publish/htmlexport.h"
#include "base/settings.h"
#include "base/startupchecks.h"
#include "base/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

namespace {

void WriteDescriptionFile(const QString &path, const QString &description)
{
    WriteFileOrThrow(path, description.toUtf8());
}

// The origin of a picture entry, as its magazine records it.
QString PictureOrigin(const QString &entry, QString *mediaName, QString *folder)
{
    static const QString image = QStringLiteral("Image\\"), animation = QStringLiteral("Animation\\");
    if (entry.startsWith(animation)) {
        *mediaName = entry.mid(animation.size());
        *folder = QStringLiteral("Animation/");
        return AnimMagazine().OriginOf(*mediaName);
    }
    *mediaName = entry.startsWith(image) ? entry.mid(image.size()) : entry;
    *folder = QStringLiteral("Image/");
    return ImageMagazine().OriginOf(*mediaName);
}

// A library picture is published as the library's ready-made GIF.
bool ExportLibraryPicture(const QString &origin, const QString &gifPath)
{
    const QString library = Settings().searchLibrary;
    if (library.isEmpty() || !QFileInfo(library).isDir()) {
        ReportMessage(QStringLiteral("Error"), QStringLiteral("Can not find ") + QDir::toNativeSeparators(library));
        return false;
    }
    if (!ExtractLibraryGif(origin.mid(4), gifPath)) {
        ReportMessage(QStringLiteral("Error"),
                      QStringLiteral("Could not find library gif. Please make sure your CD is inserted."));
        return false;
    }
    return true;
}

} // namespace

QStringList ExportPictures(const QStringList &exportImageList, const QString &folder, QStringList *missing)
{
    QStringList written;
    const TSettings &s = Settings();
    for (const QString &entry : exportImageList) {
        QString name, mediaFolder;
        const QString origin = PictureOrigin(entry, &name, &mediaFolder);
        // The GIF is named like the description names it: the whole media
        // name, dots included.
        const QString gifName = ReplaceIllegalHtmlChars(name) + QStringLiteral(".gif");
        const QString gifPath = folder + gifName;
        if (s.SearchEnabled && origin.startsWith(QLatin1String("LIB\\"), Qt::CaseInsensitive)) {
            if (ExportLibraryPicture(origin, gifPath))
                written.append(gifName);
            else if (missing)
                missing->append(entry);
            continue;
        }
        // The placeholder of the closing item normally has no bitmap: it is
        // published as one see-through pixel, so that every picture the
        // description names exists.
        const QString bitmap = FindPathNoCase(s.InstanceTempDir + mediaFolder + name + QStringLiteral(".Bmp"));
        if (bitmap.isEmpty()) {
            if (entry.compare(QLatin1String("Image\\Dummy"), Qt::CaseInsensitive) == 0) {
                QImage pixel(1, 1, QImage::Format_RGB32);
                pixel.fill(ToQColor(s.TransparentColor));
                ConvertImageToGifFile(pixel, gifPath, s.TransparentColor);
                written.append(gifName);
            }
            continue;
        }
        try {
            ConvertBmpToGifFile(bitmap, gifPath, s.TransparentColor);
            written.append(gifName);
        } catch (const SitelarksError &e) {
            ReportMessage(QStringLiteral("Error"), e.Text());
            if (missing)
                missing->append(entry);
        }
    }
    return written;
}

QStringList ExportSounds(const QStringList &exportSoundList, const QString &folder, QStringList *missing)
{
    QStringList written;
    for (const QString &sound : exportSoundList) {
        // Play-sound actions name the file with its ".wav"; older cards may not.
        QString base = Settings().InstanceTempDir + QStringLiteral("Sound/") + sound;
        if (base.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            base.chop(4);
        const QString wav = FindPathNoCase(base + QStringLiteral(".wav"));
        if (wav.isEmpty()) {
            if (missing)
                missing->append(QStringLiteral("Sound\\") + sound);
            continue;
        }
        const QString auName = ReplaceIllegalHtmlChars(sound) + QStringLiteral(".au");
        bool converted = false;
        if (wav.endsWith(QLatin1String(".wav"))) {
            converted = ConvertWavToAu(wav.chopped(4), folder + auName);
        } else {
            TWaveTool tool;
            TAudio audio;
            converted = ReadWaveFile(tool, audio, wav) && WriteAuFile(tool, audio, folder + auName);
        }
        if (!converted) {
            if (missing)
                missing->append(QStringLiteral("Sound\\") + sound);
            continue;
        }
        written.append(auName);
        // Browsers play no ".au": the player plays this copy of the sound.
        QString copyName = ReplaceIllegalHtmlChars(sound);
        if (!copyName.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            copyName += QStringLiteral(".wav");
        const QString copy = folder + copyName;
        if (QFileInfo::exists(copy))
            QFile::remove(copy);
        if (QFile::copy(wav, copy))
            written.append(copyName);
        else if (missing)
            missing->append(copyName);
    }
    return written;
}

QStringList CopyPlayerFiles(const QString &folder)
{
    QStringList written;
    const QString classes = FindPathNoCase(Settings().ApplicationDir + QStringLiteral("classes"));
    if (classes.isEmpty())
        return written;
    QDir().mkpath(folder);
    const QFileInfoList files = QDir(classes).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString destination = folder + file.fileName();
        if (QFileInfo::exists(destination))
            QFile::remove(destination);
        if (!QFile::copy(file.filePath(), destination))
            throw SitelarksError(QStringLiteral("Cannot copy %1 to %2")
                                     .arg(QDir::toNativeSeparators(file.filePath()), QDir::toNativeSeparators(folder)));
        written.append(file.fileName());
    }
    return written;
}

namespace {

// What an export writes besides the player's files.
bool IsExportFileName(const QString &name)
{
    static const QStringList suffixes = {
        QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("dsc"), QStringLiteral("gif"),
        QStringLiteral("au"),   QStringLiteral("wav"), QStringLiteral("ogg"), QStringLiteral("mp3"),
        QStringLiteral("m4a"),  QStringLiteral("js"),  QStringLiteral("css"), QStringLiteral("class")};
    return suffixes.contains(QFileInfo(name).suffix().toLower());
}

// Entry names of folder (files, or folders when dirs), without regard to case.
QSet<QString> EntryNames(const QString &folder, QDir::Filters kind)
{
    QSet<QString> names;
    if (folder.isEmpty())
        return names;
    for (const QString &name : QDir(folder).entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot))
        names.insert(name.toLower());
    return names;
}

// Moves the finished export in place of folder (an earlier export or
// nothing). The earlier export is removed only after the new one is there.
void PutInPlace(const QString &staging, const QString &folder)
{
    const QString target = QDir::cleanPath(folder);
    QString earlier;
    if (QFileInfo::exists(target)) {
        QTemporaryDir aside(target + QStringLiteral(".old-XXXXXX"));
        if (!aside.isValid() || !QDir().rmdir(aside.path()) || !QDir().rename(target, aside.path()))
            throw SitelarksError(QStringLiteral("Cannot replace the folder %1").arg(QDir::toNativeSeparators(target)));
        aside.setAutoRemove(false);
        earlier = aside.path();
    }
    if (!QDir().rename(staging, target)) {
        if (!earlier.isEmpty())
            QDir().rename(earlier, target);
        throw SitelarksError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(target)));
    }
    // The working folder was private to this export; the published one is
    // readable like any other folder.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (!earlier.isEmpty())
        ClearDirectory(earlier);
}

} // namespace

bool IsReplaceableExportFolder(const QString &folder, QString *why)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.exists())
        return true;
    auto refuse = [&](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    if (!info.isDir() || info.isSymLink())
        return refuse(QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(info.filePath())));
    const QString classes = FindPathNoCase(Settings().ApplicationDir + QStringLiteral("classes"));
    const QSet<QString> playerFiles = EntryNames(classes, QDir::Files);
    const QSet<QString> playerFolders = EntryNames(classes, QDir::Dirs);
    const QFileInfoList entries =
        QDir(info.filePath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString lower = entry.fileName().toLower();
        const bool ours = entry.isSymLink() ? false
                          : entry.isDir()   ? playerFolders.contains(lower)
                                            : playerFiles.contains(lower) || IsExportFileName(lower);
        if (!ours)
            return refuse(QStringLiteral("%1 holds %2, which an export does not write")
                              .arg(QDir::toNativeSeparators(info.filePath()), entry.fileName()));
    }
    return true;
}

bool ExportCard(const TCard &card, const QString &path, TExportReport *report, qint64 minFreeBytes)
{
    if (CheckDiskSpaceForPublishing(path, minFreeBytes))
        return false;
    TExportReport local;
    TExportReport &r = report ? *report : local;
    r = TExportReport();
    r.Paths = CalcFileForExport(path);
    QString why;
    if (!IsReplaceableExportFolder(r.Paths.Folder, &why))
        throw SitelarksError(QStringLiteral("Cannot export into %1: %2; choose another folder")
                                 .arg(QDir::toNativeSeparators(r.Paths.Folder), why));

    // Everything is written into a fresh folder beside the export folder, so
    // that no earlier file stays and a failed export leaves nothing.
    const QString parent = QFileInfo(QDir::cleanPath(r.Paths.Folder)).absolutePath();
    if (!QDir().mkpath(parent))
        throw SitelarksError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(parent)));
    QTemporaryDir staging(parent + QLatin1Char('/') + QLatin1Char('.') + r.Paths.BaseName
                          + QStringLiteral(".export-XXXXXX"));
    if (!staging.isValid())
        throw SitelarksError(QStringLiteral("Cannot create a folder in %1: %2")
                                 .arg(QDir::toNativeSeparators(parent), staging.errorString()));
    const QString folder = staging.path() + QLatin1Char('/');
    const QString basePath = folder + r.Paths.BaseName;

    r.Description = BuildDescription(card, r.Paths.BaseName, r.Lists);
    WriteDescriptionFile(basePath + QStringLiteral(".dsc"), r.Description);
    r.WrittenFiles.append(r.Paths.BaseName + QStringLiteral(".dsc"));
    WriteHtmlPage(Settings().HtmlTemplate, basePath + QStringLiteral(".html"), r.Description,
                  card.CardWidth, card.CardHeight, r.Lists.TextBoxes);
    r.WrittenFiles.append(r.Paths.BaseName + QStringLiteral(".html"));

    r.WrittenFiles += ExportPictures(r.Lists.ExportImageList, folder, &r.Missing);
    r.WrittenFiles += ExportSounds(r.Lists.ExportSoundList, folder, &r.Missing);
    r.WrittenFiles += CopyPlayerFiles(folder);
    PutInPlace(staging.path(), r.Paths.Folder);
    staging.setAutoRemove(false);
    return true;
}
