#pragma once
// The download estimate of a published card: how many seconds its first
// scene takes to start over a dial-up modem of each rate of the settings,
// for the two ways browsers fetch the player (a ZIP archive, the "Netscape"
// column, or a CAB archive, the "Explorer" column), and the average time per
// scene rated "fast", "average" or "slow". The statistics window shows it.
#include <QList>
#include <QString>

// Byte sums of the files of a published folder (sub-folders excluded).
struct TPublishedTotals
{
    qint64 Media = 0; // "*.gif" and "*.au"
    qint64 Page = 0;  // "*.html"
    qint64 Zip = 0;   // "*.zip"
    qint64 Cab = 0;   // "*.cab"
    // What today's browsers fetch to start the card: the page, the pictures
    // ("*.gif") and the player's scripts ("*.js"); sounds wait for a click.
    qint64 Browser = 0;
};

// Sums the files of folder by their extension (letter case ignored); a
// missing folder or archive counts 0.
TPublishedTotals TotalPublishedFiles(const QString &folder);

struct TModemRow
{
    QString Modem;     // "14.4", "28.8", "33.6"
    int Netscape = 0;  // seconds, ZIP archive
    int Explorer = 0;  // seconds, CAB archive
};

// Today's connections: seconds until the page and the files it loads have
// arrived, one round trip for the page and one for the files it names
// (fetched side by side), plus the bytes at the connection's rate.
struct TConnectionRow
{
    QString Name;             // "3G", "4G", "cable"
    double MbitPerSecond = 0;
    int LatencyMs = 0;        // round-trip time
    double Seconds = 0;       // rounded to hundredths
};
QList<TConnectionRow> TodayConnectionRows(qint64 browserBytes);

struct TPerformanceEstimate
{
    TPublishedTotals Totals;
    int SceneCount = 0;
    QList<TModemRow> Rows;     // 14.4, 28.8, 33.6
    int StreamingSeconds = 0;  // average seconds per scene at ByteRateM28, at least 1
    QString Rating;            // "fast", "average" or "slow"
    QList<TConnectionRow> Connections; // 3G, 4G, cable for Totals.Browser
};

// Rounds to the nearest integer, halves to the even neighbour.
int NearestEven(double value);


// The estimate from the totals, the card's scene count and the settings
// ByteRateM14/M28/M33 and SecondsWarningLevel1/2. Throws SitelarksError when
// a rate or the scene count is not positive.
TPerformanceEstimate EstimatePerformance(const TPublishedTotals &totals, int sceneCount);

// The estimate for a published path (the folder CalcFileForExport gives it).
TPerformanceEstimate EstimatePublishedPath(const QString &publishPath, int sceneCount);
