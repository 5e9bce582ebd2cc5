// Sorting and tidying the timed events of one item with 100,000 events in
// shuffled order (a card made to be slow, or one written by a tool): both
// stay well under a second, where sorting them pair by pair took half a
// minute.
#include "document/actioncolor.h"
#include "document/itembase.h"
#include "document/timeactions.h"

#include <QRandomGenerator>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int EventCount = 100000;

// An item whose events have the times 0 .. count-1 (raw 16.16 values), shuffled, each
// with one action so that tidying keeps them all.
std::unique_ptr<TItemBase> ShuffledEvents(int count)
{
    auto item = std::make_unique<TItemBase>(nullptr);
    std::vector<int> times(static_cast<size_t>(count));
    std::iota(times.begin(), times.end(), 0);
    std::shuffle(times.begin(), times.end(), *QRandomGenerator::global());
    for (const int time : times) {
        auto *event = new TTimeActions(item.get());
        event->FTime = time; // 16.16: 100,000 events within two frames
        event->FActions.Add(new TActionChangeColor(item.get()));
        item->FTimedEvents.Add(event);
    }
    return item;
}

void BM_SortTimedEvents(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TItemBase> item = ShuffledEvents(int(state.range(0)));
        state.ResumeTiming();
        SortTimedEvents(item.get());
        state.PauseTiming();
        item.reset();
        state.ResumeTiming();
    }
}

void BM_TidyTimedEvents(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TItemBase> item = ShuffledEvents(int(state.range(0)));
        TTimeActions *current = nullptr;
        state.ResumeTiming();
        TidyTimedEvents(item.get(), current);
        state.PauseTiming();
        item.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SortTimedEvents)->Arg(EventCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TidyTimedEvents)->Arg(EventCount)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
