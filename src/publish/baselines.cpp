#include "publish/baselines.h"

#include <array>

namespace {

// Sizes at which the offsets were measured, and the offsets there; the
// entries between two measured sizes lie on the straight line joining them
// (rounded to the nearest pixel), so each table grows with the size.
constexpr std::array<int, 9> MeasuredSizes = {1, 8, 12, 16, 24, 32, 48, 100, 270};
using TMeasured = std::array<int, 9>;
constexpr TMeasured TimesRomanRows = {1, 10, 16, 20, 28, 37, 57, 118, 310};
constexpr TMeasured HelveticaRows = {1, 10, 15, 19, 28, 37, 57, 115, 310};
constexpr TMeasured CourierRows = {1, 8, 15, 18, 27, 36, 50, 107, 306};
constexpr TMeasured TimesNewRomanRows = {1, 8, 12, 15, 21, 28, 43, 90, 241};
constexpr TMeasured ArialRows = {1, 8, 12, 15, 21, 29, 45, 90, 244};
constexpr TMeasured CourierNewRows = {1, 6, 12, 14, 20, 27, 37, 80, 225};

using TBaselineTable = std::array<int, BaselineMaxPixels + 1>; // index 0 unused

constexpr TBaselineTable Interpolate(const TMeasured &rows)
{
    TBaselineTable table{};
    for (size_t r = 0; r + 1 < MeasuredSizes.size(); ++r) {
        const int k0 = MeasuredSizes[r], k1 = MeasuredSizes[r + 1];
        const int v0 = rows[r], v1 = rows[r + 1];
        for (int k = k0; k <= k1; ++k) {
            const int span = k1 - k0;
            table[size_t(k)] = v0 + (2 * (v1 - v0) * (k - k0) + span) / (2 * span);
        }
    }
    return table;
}

constexpr TBaselineTable TimesRomanBaseline = Interpolate(TimesRomanRows);
constexpr TBaselineTable HelveticaBaseline = Interpolate(HelveticaRows);
constexpr TBaselineTable CourierBaseline = Interpolate(CourierRows);
constexpr TBaselineTable TimesNewRomanBaseline = Interpolate(TimesNewRomanRows);
constexpr TBaselineTable ArialBaseline = Interpolate(ArialRows);
constexpr TBaselineTable CourierNewBaseline = Interpolate(CourierNewRows);

int Entry(const TBaselineTable *table, int pixels)
{
    if (!table || pixels < 1 || pixels > BaselineMaxPixels)
        return 0;
    return (*table)[size_t(pixels)];
}

} // namespace

int WindowsFontBaseline(const QString &fontName, int pixels)
{
    const TBaselineTable *table = nullptr;
    if (fontName == QLatin1String("Times New Roman"))
        table = &TimesNewRomanBaseline;
    else if (fontName == QLatin1String("Arial"))
        table = &ArialBaseline;
    else if (fontName == QLatin1String("Courier New"))
        table = &CourierNewBaseline;
    return Entry(table, pixels);
}

int JavaFontBaseline(const QString &javaFontName, int pixels)
{
    const TBaselineTable *table = nullptr;
    if (javaFontName == QLatin1String("TimesRoman"))
        table = &TimesRomanBaseline;
    else if (javaFontName == QLatin1String("Helvetica"))
        table = &HelveticaBaseline;
    else if (javaFontName == QLatin1String("Courier"))
        table = &CourierBaseline;
    return Entry(table, pixels);
}
