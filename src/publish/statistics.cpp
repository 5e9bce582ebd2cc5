#include "publish/statistics.h"

#include "base/error.h"
#include "publish/exportpaths.h"
#include "base/settings.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

TPublishedTotals TotalPublishedFiles(const QString &folder)
{
    TPublishedTotals totals;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        const QString suffix = file.suffix().toLower();
        if (suffix == QLatin1String("gif") || suffix == QLatin1String("au"))
            totals.Media += file.size();
        else if (suffix == QLatin1String("html"))
            totals.Page += file.size();
        if (suffix == QLatin1String("gif") || suffix == QLatin1String("html") || suffix == QLatin1String("js"))
            totals.Browser += file.size();
        else if (suffix == QLatin1String("zip"))
            totals.Zip += file.size();
        else if (suffix == QLatin1String("cab"))
            totals.Cab += file.size();
    }
    return totals;
}

QList<TConnectionRow> TodayConnectionRows(qint64 browserBytes)
{
    QList<TConnectionRow> rows{{QStringLiteral("3G"), 1.6, 300}, {QStringLiteral("4G"), 12.0, 100},
                               {QStringLiteral("cable"), 50.0, 20}};
    for (TConnectionRow &row : rows) {
        const double seconds = 2.0 * row.LatencyMs / 1000.0 + double(browserBytes) * 8.0 / (row.MbitPerSecond * 1e6);
        row.Seconds = std::round(seconds * 100.0) / 100.0;
    }
    return rows;
}

int NearestEven(double value)
{
    const double low = std::floor(value);
    const double rest = value - low;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(low, 2.0) != 0.0))
        return int(low + 1);
    return int(low);
}

TPerformanceEstimate EstimatePerformance(const TPublishedTotals &totals, int sceneCount)
{
    const TSettings &s = Settings();
    const int rates[3] = {s.ByteRateM14, s.ByteRateM28, s.ByteRateM33};
    for (int rate : rates)
        if (rate <= 0)
            throw SitelarksError(QStringLiteral("The modem byte rates (ByteRateM14, ByteRateM28, ByteRateM33) "
                                                "must be greater than 0"));
    if (sceneCount <= 0)
        throw SitelarksError(QStringLiteral("A card without scenes has no download estimate"));

    TPerformanceEstimate estimate;
    estimate.Totals = totals;
    estimate.SceneCount = sceneCount;
    const char *modems[3] = {"14.4", "28.8", "33.6"};
    for (int i = 0; i < 3; ++i) {
        const double rate = rates[i];
        const double perScene = double(totals.Media) / (sceneCount * rate);
        TModemRow row;
        row.Modem = QLatin1String(modems[i]);
        row.Netscape = NearestEven(perScene + double(totals.Zip + totals.Page) / rate);
        row.Explorer = NearestEven(perScene + double(totals.Cab + totals.Page) / rate);
        estimate.Rows.append(row);
    }
    estimate.StreamingSeconds = NearestEven(double(totals.Media) / (double(sceneCount) * s.ByteRateM28));
    if (estimate.StreamingSeconds == 0)
        estimate.StreamingSeconds = 1;
    if (estimate.StreamingSeconds >= s.SecondsWarningLevel2)
        estimate.Rating = QStringLiteral("slow");
    else if (estimate.StreamingSeconds >= s.SecondsWarningLevel1)
        estimate.Rating = QStringLiteral("average");
    else
        estimate.Rating = QStringLiteral("fast");
    estimate.Connections = TodayConnectionRows(totals.Browser);
    return estimate;
}

TPerformanceEstimate EstimatePublishedPath(const QString &publishPath, int sceneCount)
{
    return EstimatePerformance(TotalPublishedFiles(CalcFileForExport(publishPath).Folder), sceneCount);
}
