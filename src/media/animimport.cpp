#include "media/animimport.h"

#include "base/error.h"
#include "base/messages.h"
#include "media/imageimport.h"
#include "media/imageload.h"
#include "media/magazine.h"
#include "base/medianames.h"
#include "media/quantize.h"
#include "base/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool AllDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// The extension as the name rule cuts it: from the last "." of the file name.
QString ExtensionOf(const QString &file)
{
    const QString name = ExtractFileNamePart(file);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot) : QString();
}

QStringList FramesOf(const QString &chosen, const QString &base)
{
    const QFileInfo info(chosen);
    const QString extension = ExtensionOf(chosen);
    QDir folder = info.absoluteDir();
    QStringList names;
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (ExtensionOf(entry).compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        const QString stem = ExtractNameOnly(entry);
        if (stem.startsWith(base, Qt::CaseInsensitive) && AllDigits(QStringView(stem).mid(base.size())))
            names.append(entry);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder.filePath(name));
    return paths;
}

// Copies a block of whole pixels between two pictures of one format.
void CopyBlock(const QImage &from, int fromX, QImage &to, int toX, int width, int height, bool mirror)
{
    const int bytes = from.depth() / 8;
    for (int y = 0; y < height; ++y) {
        const uchar *src = from.constScanLine(y) + size_t(fromX) * bytes;
        uchar *dst = to.scanLine(y) + size_t(toX) * bytes;
        if (!mirror) {
            memcpy(dst, src, size_t(width) * bytes);
            continue;
        }
        for (int x = 0; x < width; ++x)
            memcpy(dst + size_t(x) * bytes, src + size_t(width - 1 - x) * bytes, size_t(bytes));
    }
}

} // namespace

QString FrameBaseName(const QString &file)
{
    QString name = ExtractNameOnly(file);
    if (name.isEmpty() || !IsAsciiDigit(name.back()))
        return QStringLiteral("NONE");
    while (!name.isEmpty() && IsAsciiDigit(name.back()))
        name.chop(1);
    return name;
}

TFrameGroups GroupFrameFiles(const QStringList &chosen)
{
    TFrameGroups result;
    for (const QString &file : chosen) {
        const QString base = FrameBaseName(file);
        if (base == QLatin1String("NONE")) {
            result.Invalid.append(ExtractNameOnly(file));
            continue;
        }
        const bool known = std::any_of(result.Groups.begin(), result.Groups.end(),
                                       [&base](const TFileList &group) { return group.FBaseName == base; });
        if (!known)
            result.Groups.append({base, FramesOf(file, base)});
    }
    return result;
}

QString InvalidAnimationText(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return Quoted(names.first()) + QStringLiteral(" is not a valid animation file.");
    QString text;
    for (qsizetype i = 0; i + 1 < names.size(); ++i)
        text += Quoted(names[i]) + QStringLiteral(", ");
    return text + QStringLiteral("and ") + Quoted(names.last()) + QStringLiteral(" are not valid animation files.");
}

TCombinedFrames CombineFrames(const QStringList &frameFiles, const QString &name, const QString &path,
                              TQuestions &questions)
{
    const SitelarksError loadError(QStringLiteral("Error loading animation ") + Quoted(name) + QLatin1Char('.'));
    if (frameFiles.isEmpty())
        throw loadError;
    QImage first;
    try {
        first = LoadImageFile(frameFiles.first(), 24);
    } catch (const SitelarksError &) {
        throw loadError;
    }
    TCombinedFrames result;
    result.Frames = int(frameFiles.size());
    result.FrameWidth = first.width();
    result.FrameHeight = first.height();
    if (qint64(result.FrameWidth) * result.Frames > 0x7FFFFFFF)
        throw loadError;
    QImage strip(result.FrameWidth * result.Frames, result.FrameHeight, QImage::Format_RGB32);
    if (strip.isNull())
        throw SitelarksError(QStringLiteral("Not enough memory to load image ") + Quoted(name) + QLatin1Char('.'));
    strip.fill(ColorToRgb(Settings().TransparentColor));

    for (int i = 0; i < result.Frames; ++i) {
        QImage frame;
        try {
            frame = i == 0 ? first : LoadImageFile(frameFiles[i], 24);
        } catch (const SitelarksError &) {
            throw loadError;
        }
        if (frame.size() != first.size())
            throw SitelarksError(QStringLiteral("Could not import animation ") + Quoted(name)
                                 + QStringLiteral(" because frames sizes do not match."));
        CopyBlock(frame, 0, strip, i * result.FrameWidth, result.FrameWidth, result.FrameHeight, false);
    }
    result.Saved = SaveMagazineBitmap(strip, path, questions);
    return result;
}

QImage FlipAnimationStrip(const QImage &strip, int frames, int frameWidth, int frameHeight)
{
    QImage source = strip;
    if (source.depth() < 8)
        source = source.convertToFormat(QImage::Format_Indexed8);
    QImage result = source.copy();
    const int count = frameWidth > 0 ? qBound(0, frames, source.width() / frameWidth) : 0;
    const int height = qBound(0, frameHeight, source.height());
    for (int d = 0; d < count; ++d)
        CopyBlock(source, d * frameWidth, result, d * frameWidth, frameWidth, height, true);
    return result;
}

int ImportAnimation(const TFileList &group, bool fromFrames, int frames, int frameWidth, int frameHeight,
                    TQuestions &questions)
{
    TMagazine &magazine = AnimMagazine();
    const QString baseName = SanitizeName(group.FBaseName.isEmpty() ? QStringLiteral("Anim") : group.FBaseName);
    bool renamed = false;
    const QString name = FreeMediaName(baseName, &renamed);
    if (renamed && !questions.Confirm(RenameQuestionText(baseName, name)))
        return -1;
    const QString file = magazine.MagazineFilePath(name, false);
    try {
        if (group.FFiles.isEmpty())
            throw SitelarksError(QStringLiteral("Error loading animation ") + Quoted(name) + QLatin1Char('.'));
        if (fromFrames) {
            const TCombinedFrames combined = CombineFrames(group.FFiles, name, file, questions);
            if (!combined.Saved)
                return -1;
            frames = combined.Frames;
            frameWidth = combined.FrameWidth;
            frameHeight = combined.FrameHeight;
        } else if (!SaveMagazineBitmap(LoadImageFile(group.FFiles.first(), 0), file, questions)) {
            return -1;
        }
        const int index = CreateImageRecord(magazine, group.FFiles.first(), name);
        if (index < 0) {
            QFile::remove(file);
            throw SitelarksError(QStringLiteral("Error loading animation ") + Quoted(name) + QLatin1Char('.'));
        }
        auto *record = static_cast<TAnimDB *>(magazine.Item(index));
        record->FFrameWidth = frameWidth;
        record->FFrames = frames;
        record->FFrameHeight = frameHeight;
        magazine.AddListedName(name);
        return index;
    } catch (const SitelarksError &error) {
        ReportMessage(QStringLiteral("Error"), error.Text());
        return -1;
    }
}

QStringList ImportAnimationFiles(const QStringList &chosen, TQuestions &questions, const TImportProgress &progress)
{
    const TFrameGroups found = GroupFrameFiles(chosen);
    QStringList names;
    const int total = int(found.Groups.size());
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total))
            return names;
        const TFileList &group = found.Groups[i];
        if (group.FFiles.size() == 1
            && !questions.Confirm(Quoted(group.FBaseName) + QStringLiteral(" is a one-frame animation. ")
                                  + QLatin1Char('\n') + QStringLiteral("Do you want to import it anyway?")))
            continue;
        const int index = ImportAnimation(group, true, 0, 0, 0, questions);
        if (index >= 0)
            names.append(AnimMagazine().Item(index)->FName);
    }
    if (progress)
        progress(total, total);
    if (!found.Invalid.isEmpty())
        ReportMessage(QStringLiteral("Error"), InvalidAnimationText(found.Invalid));
    return names;
}
