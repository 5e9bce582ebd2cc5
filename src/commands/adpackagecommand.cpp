#include "commands/adpackagecommand.h"

#include "base/error.h"
#include "base/settings.h"
#include "commands/carddocument.h"
#include "commands/viewerplay.h"
#include "document/card.h"
#include "document/scene.h"
#include "motion/playback.h"
#include "publish/exportcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SitelarksError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return file.readAll();
}

void WriteWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SitelarksError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

// Removes the export folder however the packaging ends.
struct TFolderGuard
{
    QString Folder;
    ~TFolderGuard() { QDir(Folder).removeRecursively(); }
};

bool IsSound(const QString &name)
{
    return name.endsWith(QLatin1String(".au"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

} // namespace

std::optional<TAdPackageReport> PackageCard(TCardDocument &document, const QString &zipPath,
                                            const TAdProfile &profile)
{
    const TSettings &s = Settings();
    if (s.PlayTimer <= 0)
        throw SitelarksError(QStringLiteral("The PlayTimer setting must be greater than 0"));
    TCard &card = document.Card();
    const QString work = s.InstanceTempDir + QStringLiteral("adpackage/");
    QDir(work).removeRecursively();
    TFolderGuard guard{work};
    TExportReport exported;
    if (!ExportCard(card, work + QStringLiteral("index"), &exported))
        return std::nullopt;
    const QString folder = exported.Paths.Folder;

    TAdPackageReport report;
    report.Profile = profile;
    report.ZipPath = QFileInfo(zipPath).absoluteFilePath();
    report.Addresses = exported.Lists.WebAddresses;
    report.ClickTags = ClickTagNames(int(report.Addresses.size()));

    const QString pageName = exported.Paths.BaseName + QStringLiteral(".html");
    const QString page = QString::fromUtf8(ReadWhole(folder + pageName));
    QList<TZipEntry> entries;
    entries.append({QStringLiteral("index.html"),
                    AdPageHtml(page, card.CardWidth, card.CardHeight, report.Addresses, profile).toUtf8()});
    for (const QString &name : exported.WrittenFiles) {
        if (name == pageName)
            continue;
        QString why;
        if (name.endsWith(QLatin1String(".dsc"), Qt::CaseInsensitive))
            why = QStringLiteral("the page carries the description");
        else if (name.endsWith(QLatin1String(".au"), Qt::CaseInsensitive))
            why = QStringLiteral("browsers play the WAV copy, not .au");
        else if (IsSound(name) && !profile.AllowsAudio)
            why = QStringLiteral("sound: %1 allows no audio").arg(profile.Name);
        else if (!name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) && !IsSound(name) && !page.contains(name))
            why = QStringLiteral("the page does not use it");
        if (!why.isEmpty()) {
            report.Dropped.append({name, why});
            continue;
        }
        entries.append({name, ReadWhole(folder + name)});
    }

    // The backup image: the card played from its start as a viewer sees it.
    // A frame every BackupFrameTicks ticks, over the first BackupSeconds.
    const int every = qMax(1, profile.BackupFrameTicks);
    const int frameMs = s.PlayTimer * every;
    const int frames = qMax(1, BackupSeconds * 1000 / frameMs);
    QList<QImage> pictures;
    pictures.reserve(frames);
    TPlaybackEngine &engine = document.Playback();
    TScene *scene = card.CurrentScene;
    const qint32 frame = card.CurrentFrame;
    PrepareViewerPlay(card, engine);
    PlayViewerTicks(engine, false, (frames - 1) * every, {}, [&](int tick) {
        if (tick % every == 0)
            pictures.append(ViewerPicture(card));
    });
    engine.StopPlay();
    if (scene && card.CurrentScene != scene)
        card.SetScene(scene);
    engine.SeekTo(frame);
    if (pictures.isEmpty() || pictures.first().isNull())
        throw SitelarksError(QStringLiteral("The card has no stage to draw"));
    report.Backup = EncodeBackupGif(pictures, frameMs, profile.GifLoopCount);
    for (int &tick : report.Backup.FirstTicks)
        tick *= every;
    report.Plays = profile.GifLoopCount + 1;

    QString base = report.ZipPath;
    if (base.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        base.chop(4);
    report.AnimatedBackup = base + QStringLiteral("-backup.gif");
    report.StillBackup = base + QStringLiteral("-backup-static.gif");
    WriteWhole(report.AnimatedBackup, report.Backup.Animated);
    WriteWhole(report.StillBackup, report.Backup.Still);

    WriteZipFile(report.ZipPath, entries);
    for (const TZipEntry &entry : entries)
        report.ZipFiles.append(entry.Name);
    report.ZipBytes = QFileInfo(report.ZipPath).size();
    report.Rules = AdBudget(profile, report.ZipBytes, int(entries.size()), report.Backup.DurationMs, report.Plays);
    return report;
}

QString AdPackageReportText(const TAdPackageReport &r)
{
    QString text = QStringLiteral("Ad package for %1: %2 (%3 bytes, %4 files)\n")
                       .arg(r.Profile.Name, QDir::toNativeSeparators(r.ZipPath))
                       .arg(r.ZipBytes)
                       .arg(r.ZipFiles.size());
    for (const QString &name : r.ZipFiles)
        text += QStringLiteral("  %1\n").arg(name);
    for (const TDroppedFile &d : r.Dropped)
        text += QStringLiteral("Dropped %1: %2\n").arg(d.Name, d.Why);
    for (int i = 0; i < int(r.Addresses.size()); ++i)
        text += QStringLiteral("Exit %1: %2\n").arg(r.ClickTags[i], r.Addresses[i]);
    if (r.Addresses.isEmpty())
        text += QStringLiteral("The card has no web address: the ad has no exit\n");
    text += QStringLiteral("Backup image: %1 (%2 bytes, %3 frames, %4 s, %5 plays%6), still %7 (%8 bytes)\n")
                .arg(QDir::toNativeSeparators(r.AnimatedBackup))
                .arg(r.Backup.Animated.size())
                .arg(r.Backup.FrameCount)
                .arg(QString::number(r.Backup.DurationMs / 1000.0, 'g', 12))
                .arg(r.Plays)
                .arg(r.Backup.ExactColors ? QStringLiteral(", exact colours") : QStringLiteral(", colours quantised"))
                .arg(QDir::toNativeSeparators(r.StillBackup))
                .arg(r.Backup.Still.size());
    for (const TBudgetRule &rule : r.Rules)
        text += BudgetRuleText(rule) + u'\n';
    return text;
}

std::optional<TAdPackageReport> CardAdBudget(TCardDocument &document)
{
    const QString zip = Settings().InstanceTempDir + QStringLiteral("budget.zip");
    std::optional<TAdPackageReport> report = PackageCard(document, zip, *FindAdProfile(QStringLiteral("iab")));
    if (report) {
        QFile::remove(zip);
        QFile::remove(report->AnimatedBackup);
        QFile::remove(report->StillBackup);
    }
    return report;
}
