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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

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

QStringList ExportPictures(const QStringList &exportImageList, const QString &folder)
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
        }
    }
    return written;
}

QStringList ExportSounds(const QStringList &exportSoundList, const QString &folder)
{
    QStringList written;
    for (const QString &sound : exportSoundList) {
        // Play-sound actions name the file with its ".wav"; older cards may not.
        QString base = Settings().InstanceTempDir + QStringLiteral("Sound/") + sound;
        if (base.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            base.chop(4);
        const QString wav = FindPathNoCase(base + QStringLiteral(".wav"));
        if (wav.isEmpty())
            continue;
        const QString auName = ReplaceIllegalHtmlChars(sound) + QStringLiteral(".au");
        bool converted = false;
        if (wav.endsWith(QLatin1String(".wav"))) {
            converted = ConvertWavToAu(wav.chopped(4), folder + auName);
        } else {
            TWaveTool tool;
            TAudio audio;
            converted = ReadWaveFile(tool, audio, wav) && WriteAuFile(tool, audio, folder + auName);
        }
        if (!converted)
            continue;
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

bool ExportCard(const TCard &card, const QString &path, TExportReport *report, qint64 minFreeBytes)
{
    if (CheckDiskSpaceForPublishing(path, minFreeBytes))
        return false;
    TExportReport local;
    TExportReport &r = report ? *report : local;
    r = TExportReport();
    r.Paths = CalcFileForExport(path);
    QDir().mkpath(r.Paths.Folder); // an existing folder is reused

    r.Description = BuildDescription(card, r.Paths.BaseName, r.Lists);
    WriteDescriptionFile(r.Paths.BasePath + QStringLiteral(".dsc"), r.Description);
    r.WrittenFiles.append(r.Paths.BaseName + QStringLiteral(".dsc"));
    WriteHtmlPage(Settings().HtmlTemplate, r.Paths.BasePath + QStringLiteral(".html"), r.Description,
                  card.CardWidth, card.CardHeight, r.Lists.TextBoxes);
    r.WrittenFiles.append(r.Paths.BaseName + QStringLiteral(".html"));

    r.WrittenFiles += ExportPictures(r.Lists.ExportImageList, r.Paths.Folder);
    r.WrittenFiles += ExportSounds(r.Lists.ExportSoundList, r.Paths.Folder);
    r.WrittenFiles += CopyPlayerFiles(r.Paths.Folder);
    return true;
}
