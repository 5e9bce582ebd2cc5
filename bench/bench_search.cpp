// The search engine over the build's libraries (deflib and, when built, the
// clip-art library): loading the library indexes and the search data at
// start-up (target: under 200 ms together), and a search as the window runs
// it (target: under 5 ms), a word's matches filled with associations.
#include "commands/startup.h"
#include "media/medialib.h"
#include "search/searchdata.h"
#include "search/searchsession.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void Start(QTemporaryDir &temp)
{
    TSettingsLocation location;
    location.ApplicationDir = QStringLiteral(SITELARKS_APPDIR "/");
    location.UserIniPath = temp.filePath(QStringLiteral("user.ini"));
    location.TempParentDir = temp.filePath(QStringLiteral("tmp/"));
    InitApplication(location);
}

// The index lists are read when first asked for; asking for every one of
// them is what loading costs.
void BM_LoadLibraryIndexes(benchmark::State &state)
{
    int lines = 0;
    for (auto _ : state) {
        ReleaseLibraryIndexes();
        LoadLibraryIndexes();
        lines = 0;
        for (const char *type : {"image", "anim", "bkd"})
            for (int variant = lvLibrary; variant <= lvApplet; ++variant)
                for (const TLibraryIndex &index : MediaIndexList(QLatin1String(type), variant))
                    lines += int(index.Lines.size());
    }
    state.counters["index lines"] = lines;
}
BENCHMARK(BM_LoadLibraryIndexes)->Unit(benchmark::kMillisecond);

void BM_SetupSearchEngine(benchmark::State &state)
{
    for (auto _ : state)
        SetupSearchEngine();
    state.counters["objects"] = SearchData().Engine(scImage).Count() + SearchData().Engine(scAnimation).Count()
                                + SearchData().Engine(scBackground).Count();
}
BENCHMARK(BM_SetupSearchEngine)->Unit(benchmark::kMillisecond);

// What the Search button does for a typed word: the matches of its nearest
// topic, filled with the associations of the best one (the drawing of the
// cells is left out).
void BM_SearchWord(benchmark::State &state, TSearchCategory category, const char *typed)
{
    const TSearchEngine &engine = SearchData().Engine(category);
    const QString word = SearchData().NearestTopic(category, QLatin1String(typed));
    if (word.isEmpty()) {
        state.SkipWithError("no topic begins with the word");
        return;
    }
    QStringList results;
    for (auto _ : state) {
        engine.AssociateKeywords(word, {word}, false, results);
        QStringList associations;
        if (!results.isEmpty())
            engine.AssociateObject(results.first(), associations, true);
        benchmark::DoNotOptimize(associations);
    }
    state.counters["objects"] = engine.Count();
    state.counters["matches"] = double(results.size());
}
BENCHMARK_CAPTURE(BM_SearchWord, image_dog, scImage, "dog")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchWord, image_animal, scImage, "animal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchWord, animation_star, scAnimation, "star")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchWord, background_tile, scBackground, "tile")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    Start(temp); // sets up the search data too
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ShutdownApplication();
    return 0;
}
