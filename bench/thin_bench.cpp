#include "contour_map.h"

#include "raster/thin.h"

namespace tarvelo::bench {
namespace {

// Thinning the whole map, each run on a fresh copy (the copy is not timed).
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
}

BENCHMARK(BM_ThinLines)->Apply(contourMapSizes);

} // namespace
} // namespace tarvelo::bench
