#pragma once
// What an ad network takes: the rules of each network's HTML5 upload (the
// profiles), the page of the package with its click tags and exits, the
// backup image animated from the played frames, the zip written through
// libzip, and the budget report that holds a package against its profile.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

struct TAdProfile
{
    QString Id;                  // "google-ads", "ad-manager", "cm360", "iab"
    QString Name;                // shown in the report
    qint64 MaxZipBytes = 0;      // bytes of the zip
    int MaxFiles = 0;            // files in the zip
    int MaxAnimationSeconds = 15;
    int MaxPlays = 3;            // times the backup animation may run
    int GifLoopCount = 2;        // NETSCAPE repeat count: the animation runs GifLoopCount + 1 times
    int BackupFrameTicks = 1;    // every how many ticks the backup image takes a frame
    bool AllowsAudio = false;
    QString ClickPrefix;         // put before each address in the click tag's default
};

// The four profiles, google-ads first.
const QList<TAdProfile> &AdProfiles();
// The profile with that id (letter case ignored), or nullptr.
const TAdProfile *FindAdProfile(const QString &id);

// The click tag names for the card's distinct web addresses in order:
// "clickTag" for one, "clickTag1", "clickTag2"... for several.
QStringList ClickTagNames(int addressCount);

// The exported page made an ad page: the ad.size meta tag (added when the
// template lacks it), the click tags declared in the head with the card's
// addresses as their defaults, and after the player's script an exit hook
// that opens the click tag of an address in a new window instead of the
// address itself. Only http:, https: and mailto: values and relative ones
// are opened; the addresses are written as JavaScript strings that cannot
// close the script.
QString AdPageHtml(const QString &exportedPage, int cardWidth, int cardHeight, const QStringList &addresses,
                   const TAdProfile &profile);

struct TBackupGif
{
    QByteArray Animated;   // the GIF file
    QByteArray Still;      // the last frame alone
    int FrameCount = 0;    // frames written (runs of equal pictures are one frame)
    QList<int> Delays;     // hundredths of a second, per frame written
    QList<int> FirstTicks; // the tick each frame written shows
    int DurationMs = 0;    // the delays added up, in milliseconds
    int ColorCount = 0;         // entries of the colour table in use, the see-through one included
    bool ExactColors = false;   // every colour kept (else one quantised table for all frames)
};

// The backup image from the stage pictures of consecutive ticks tickMs
// apart (the first at tick 0): equal consecutive pictures become one frame


// each frame after the first holds only the rectangle that changed, with the
// pixels that did not change see-through. Throws SitelarksError for no
// pictures or pictures of different sizes.
TBackupGif EncodeBackupGif(const QList<QImage> &pictures, int tickMs, int loopCount);

// Writes the files (name, contents) into a new zip at zipPath (replacing one
// that is there) through libzip, deflated. Throws SitelarksError naming the
// zip when it cannot be written.
struct TZipEntry
{
    QString Name;
    QByteArray Data;
};
void WriteZipFile(const QString &zipPath, const QList<TZipEntry> &entries);

struct TBudgetRule
{
    QString Rule;  // "zip size", "files", "animation length", "loops"
    double Value = 0;
    double Limit = 0;
    QString Unit;  // "bytes", "files", "s", "plays"
    bool Pass() const { return Value <= Limit; }
};

// The rules of the profile for a package of zipBytes in fileCount files
// whose backup animation lasts animationMs and runs plays times.
QList<TBudgetRule> AdBudget(const TAdProfile &profile, qint64 zipBytes, int fileCount, int animationMs, int plays);
bool BudgetPasses(const QList<TBudgetRule> &rules);
// "pass zip size: 23474 bytes of 153600 bytes" ("FAIL ..." when it fails).
QString BudgetRuleText(const TBudgetRule &rule);
