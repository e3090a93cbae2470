#include "contour_map.h"

#include "raster/geometry.h"
#include "raster/thicken.h"

#include <algorithm>

namespace tarvelo::bench {
namespace {

// Thickening touches the view area only, so restoring that part between runs is
// enough to start each run from the same map (the restore is not timed).
void restoreView(Raster& raster, const Raster& map, int viewWidth, int viewHeight)
{
    for (int y = 0; y < viewHeight; ++y)
        std::copy(map.row(y), map.row(y) + viewWidth, raster.row(y));
}

template <void (*Thicken)(Raster&, Extent)>
void BM_Thicken(benchmark::State& state)
{
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int viewWidth = std::min(map.width(), kViewWidth);
    const int viewHeight = std::min(map.height(), kViewHeight);
    Raster raster = map;
    for (auto _ : state) {
        state.PauseTiming();
        restoreView(raster, map, viewWidth, viewHeight);
        state.ResumeTiming();
        Thicken(raster, kViewExtent);
        benchmark::ClobberMemory();
    }
    reportReadLoopRatio(state, map, static_cast<double>(viewWidth) * viewHeight);
}

BENCHMARK(BM_Thicken<thickenMapLines>)->Name("BM_ThickenMapLines")->Apply(contourMapSizes);
BENCHMARK(BM_Thicken<thickenAreaLines>)->Name("BM_ThickenAreaLines")->Apply(contourMapSizes);

} // namespace
} // namespace tarvelo::bench
