// A freehand stroke of the path editor: 2001 raw points taken one by one as
// the mouse moves, then simplified into segments on release (target: the
// whole stroke under 20 ms).
#include "base/pathmath.h"
#include "motion/pathstroke.h"

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

// A wandering stroke of 2001 points, 7 pixels apart, turning now and then.
QList<qint32> WanderingStroke()
{
    QList<qint32> points;
    double x = 50, y = 60, heading = 0;
    for (int i = 0; i < TPathStroke::AngleTableSize; ++i) {
        points.append(PackPoint(int(std::lround(x)), int(std::lround(y))));
        heading += (i % 40 < 20 ? 0.08 : -0.11) + (i % 97 == 0 ? 1.2 : 0.0);
        x += 7 * std::cos(heading);
        y += 7 * std::sin(heading);
    }
    return points;
}

void BM_StrokeOfferedAndSimplified(benchmark::State &state)
{
    const QList<qint32> points = WanderingStroke();
    TPathStroke stroke;
    qsizetype taken = 0, controls = 0;
    for (auto _ : state) {
        stroke.Clear();
        stroke.Start(points[0]);
        for (qsizetype i = 1; i < points.size(); ++i)
            stroke.Offer(points[i]);
        taken = stroke.RawPoints().size();
        const QList<qint32> simplified = stroke.Simplify();
        controls = simplified.size();
        benchmark::DoNotOptimize(simplified.data());
    }
    state.counters["raw"] = double(taken);
    state.counters["points"] = double(controls);
}

} // namespace

BENCHMARK(BM_StrokeOfferedAndSimplified)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
