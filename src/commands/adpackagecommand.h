#pragma once
// File > Export Ad Package... without its window: the open card as an HTML5
// zip for an ad network, its backup images, and the budget report.
#include "publish/adpackage.h"

#include <QString>
#include <QStringList>
#include <optional>

class TCardDocument;

struct TDroppedFile
{
    QString Name;
    QString Why;
};

struct TAdPackageReport
{
    TAdProfile Profile;
    QString ZipPath;
    QStringList ZipFiles;       // names in the zip, in order
    qint64 ZipBytes = 0;
    QList<TDroppedFile> Dropped; // exported files the zip leaves out
    QStringList Addresses;      // the card's web addresses, in the click tags' order
    QStringList ClickTags;      // their names
    QString AnimatedBackup;     // paths beside the zip
    QString StillBackup;
    TBackupGif Backup;
    int Plays = 0;              // times the backup animation runs
    QList<TBudgetRule> Rules;
    bool Passed() const { return BudgetPasses(Rules); }
};

// The frames the backup image takes: the first 15 seconds of play at the
// PlayTimer setting.
constexpr int BackupSeconds = 15;

// Exports the card into a folder of the instance temp directory (removed
// again afterwards), writes the zip at zipPath with the ad page as
// "index.html", the pictures the description names and the player's script;
// the description file, the ".au" files and, unless the profile allows
// audio, the sounds are left out and listed as dropped. Then plays the card
// from its start for the backup image, a frame every BackupFrameTicks ticks
// (written beside the zip as "NAME-backup.gif" and "NAME-backup-static.gif")
// and measures the budget.
// The card is left as it was: its scene and frame, stopped. Nothing when the export failed (reported);
// throws SitelarksError when a file cannot be written.
std::optional<TAdPackageReport> PackageCard(TCardDocument &document, const QString &zipPath,
                                            const TAdProfile &profile);

// The report as text: the zip and its files, what was dropped, the exits,
// the backup images and one line per rule (BudgetRuleText).
QString AdPackageReportText(const TAdPackageReport &report);

// The card's budget as an IAB package, made in the instance temp directory
// and removed again; what the download estimate shows beside the modem
// table. Nothing when the export failed.
std::optional<TAdPackageReport> CardAdBudget(TCardDocument &document);
