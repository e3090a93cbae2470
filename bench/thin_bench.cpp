#include "contour_map.h"

#include "plain_thin.h"
#include "raster/thin.h"

#include <chrono>

namespace tarvelo::bench {
namespace {

// Thinning the whole map, each run on a fresh copy (the copy is not timed). Besides
// the ratio to the read loop it reports the speed-up over the plain version of the
// tests ("x_faster_than_plain"), timed once on the same map, and fails should the
// two disagree on a single pixel.
void BM_ThinLines(benchmark::State& state)
{
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Raster raster;
    for (auto _ : state) {
        state.PauseTiming();
        raster = map;
        state.ResumeTiming();
        thinLines(raster);
        benchmark::ClobberMemory();
    }
    reportReadLoopRatio(state, map, static_cast<double>(map.width()) * map.height());
    state.counters["ring_bytes"] = static_cast<double>(thinningWorkingBytes(map.width()));

    const auto start = std::chrono::steady_clock::now();
    const Raster plain = test::plainThin(map);
    const std::chrono::duration<double> plainTook = std::chrono::steady_clock::now() - start;
    if (raster != plain)
        state.SkipWithError("the thinned map differs from the plain version's");
    // The plain version's time divided by the time per iteration.
    state.counters["x_faster_than_plain"] = benchmark::Counter(plainTook.count(), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ThinLines)->Apply(contourMapSizes);

} // namespace
} // namespace tarvelo::bench
