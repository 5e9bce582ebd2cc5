// Large cards: one scene of 1,000 and one of 10,000 items (images,
// animations and texts in turn, each on a 24-point path with 5 timed events
// of 2 actions), measured in one run: opening the project file, closing it,
// describing the card for publishing, saving it, comparing it with the
// card as saved (the save-changes question), one playback tick (the mean
// of 500) and a seek to frame 500. Every 10,000-item row reports ratio, its
// processor time over the 1,000-item row's (targets: at most 12, near
// linear; opening under 300 ms). With SITELARKS_LARGECARD_DIR set, the two
// cards are also kept there (card1000.orv, card10000.orv).
#include "twentyscenecard.h"

#include "commands/carddocument.h"
#include "commands/workingcopy.h"
#include "document/registerclasses.h"
#include "guibenchmain.h"
#include "media/soundplayer.h"
#include "motion/playback.h"
#include "publish/description.h"
#include "publish/exportlists.h"
#include "base/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

class TSilentPlayer : public TSoundPlayer
{
public:
    void Play(const QString &, bool) override {}
    void Stop() override {}
};

// One document over one working copy; the project files of both sizes are
// written once and opened as a benchmark needs them.
struct TLargeCards
{
    QTemporaryDir Root;
    std::unique_ptr<TCardDocument> Document;
    TSilentPlayer Silent;
    std::map<int, QString> Files;
    int OpenItems = 0;

    TLargeCards()
    {
        Settings().InstanceTempDir = Root.filePath(QStringLiteral("work")) + u'/';
        CreateMediaFolders(Settings().InstanceTempDir);
        RegisterDocumentClasses();
        SetSoundPlayer(&Silent);
        Document = std::make_unique<TCardDocument>();
        for (int items : {1000, 10000}) {
            BuildTwentySceneCard(Document->Card(), 1, items, 24);
            Files[items] = Root.filePath(QStringLiteral("card%1.orv").arg(items));
            if (!Document->SaveAs(Files[items]))
                qFatal("cannot save the large card");
            // SITELARKS_LARGECARD_DIR keeps a copy of each card there, for
            // timing the command-line verbs on the same cards.
            const QString keep = qEnvironmentVariable("SITELARKS_LARGECARD_DIR");
            if (!keep.isEmpty()) {
                const QString copy = QDir(keep).filePath(QFileInfo(Files[items]).fileName());
                QFile::remove(copy);
                if (!QDir().mkpath(keep) || !QFile::copy(Files[items], copy))
                    qFatal("cannot keep a copy of the large card in %s", qPrintable(keep));
            }
        }
    }
    ~TLargeCards()
    {
        Document.reset();
        SetSoundPlayer(nullptr);
    }

    TCard &Open(int items)
    {
        if (OpenItems != items) {
            if (!Document->OpenProject(Files[items]))
                qFatal("cannot open the large card");
            OpenItems = items;
        }
        return Document->Card();
    }
};

TLargeCards &Cards()
{
    static TLargeCards cards;
    return cards;
}

// The time per iteration of each benchmark's 1,000-item row, for the ratio
// of its 10,000-item row (rows run in order). The time is the process's
// processor time, which other programs on the machine do not stretch.
void ReportRatio(benchmark::State &state, const std::string &name, double seconds)
{
    static std::map<std::string, double> small;
    const double perIteration = seconds / double(state.iterations());
    if (state.range(0) == 1000)
        small[name] = perIteration;
    else if (small.count(name))
        state.counters["ratio"] = perIteration / small[name];
    state.counters["items"] = double(state.range(0));
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

template <class TRun>
void Measure(benchmark::State &state, const std::string &name, TRun &&run)
{
    double seconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        run();
        seconds += CpuSeconds() - start;
    }
    ReportRatio(state, name, seconds);
}

void BM_Open(benchmark::State &state)
{
    TLargeCards &cards = Cards();
    const int items = int(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        // Letting the previous card go is not part of opening this one.
        state.PauseTiming();
        cards.Document->NewEmptyProject();
        cards.OpenItems = 0;
        state.ResumeTiming();
        const double start = CpuSeconds();
        cards.Open(items);
        seconds += CpuSeconds() - start;
    }
    ReportRatio(state, "open", seconds);
}

// Letting the card go: a new empty card in its place.
void BM_Close(benchmark::State &state)
{
    TLargeCards &cards = Cards();
    const int items = int(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cards.Open(items);
        state.ResumeTiming();
        const double start = CpuSeconds();
        cards.Document->NewEmptyProject();
        cards.OpenItems = 0;
        seconds += CpuSeconds() - start;
    }
    ReportRatio(state, "close", seconds);
}

void BM_Describe(benchmark::State &state)
{
    TCard &card = Cards().Open(int(state.range(0)));
    Measure(state, "describe", [&card] {
        TExportLists lists;
        benchmark::DoNotOptimize(BuildDescription(card, QStringLiteral("card"), lists));
    });
}

void BM_Save(benchmark::State &state)
{
    TLargeCards &cards = Cards();
    cards.Open(int(state.range(0)));
    const QString file = cards.Root.filePath(QStringLiteral("saved.orv"));
    Measure(state, "save", [&cards, &file] {
        if (!cards.Document->SaveAs(file))
            qFatal("cannot save the large card");
    });
}

// The save-changes comparison, which the editor's caption makes after an
// edit: the card now against the card as last saved.
void BM_IsModified(benchmark::State &state)
{
    TLargeCards &cards = Cards();
    cards.Open(int(state.range(0)));
    Measure(state, "modified", [&cards] { benchmark::DoNotOptimize(cards.Document->IsModified()); });
}

// A tick's work depends on the frame, so both rows play the same frames, in
// the same number of ticks. The card's go-to-scene actions start its one
// scene over at frame 5, where every item's first event fires; the rows
// report the ticks of frames 1 to 4 ("plain", milliseconds) and the ticks
// that start the scene over ("restart") apart, besides the mean of all.
constexpr int Ticks = 500;

void BM_PlayTick(benchmark::State &state)
{
    TLargeCards &cards = Cards();
    cards.Open(int(state.range(0)));
    TPlaybackEngine &engine = cards.Document->Playback();
    engine.ScenePlay();
    double seconds = 0, restartSeconds = 0;
    int restarts = 0;
    for (auto _ : state) {
        // As the editor's play timer does: the tick, then its record of
        // events taken (the sounds went to the player during the tick).
        const double start = CpuSeconds();
        engine.PlayTick();
        benchmark::DoNotOptimize(engine.TakeEvents());
        const double took = CpuSeconds() - start;
        seconds += took;
        if (engine.PlayFrame() == 0) {
            restartSeconds += took;
            ++restarts;
        }
    }
    const double plainTicks = double(state.iterations()) - restarts;
    state.counters["plain"] = plainTicks > 0 ? 1000 * (seconds - restartSeconds) / plainTicks : 0;
    state.counters["restart"] = restarts > 0 ? 1000 * restartSeconds / restarts : 0;
    ReportRatio(state, "tick", seconds);
    engine.StopPlay();
}

void BM_Seek(benchmark::State &state)
{
    TLargeCards &cards = Cards();
    cards.Open(int(state.range(0)));
    TPlaybackEngine &engine = cards.Document->Playback();
    Measure(state, "seek", [&engine] { engine.SeekTo(500); });
}

BENCHMARK(BM_Open)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Close)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Describe)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IsModified)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayTick)->Arg(1000)->Arg(10000)->Iterations(Ticks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv);
}
