#include "contour_map.h"

#include "raster/area.h"

namespace tarvelo::bench {
namespace {

// Counting the dark pixels reads the whole raster once: it should run as fast as
// the plain read loop.
void BM_CountDarkPixels(benchmark::State& state)
{
    const Raster area = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(countDarkPixels(area));
    reportReadLoopRatio(state, area, static_cast<double>(area.width()) * area.height());
}

BENCHMARK(BM_CountDarkPixels)->Apply(contourMapSizes);

} // namespace
} // namespace tarvelo::bench
