#include "contour_map.h"

#include "plain_thicken.h"
#include "raster/geometry.h"
#include "raster/thicken.h"

#include <algorithm>
#include <ctime>

namespace tarvelo::bench {
namespace {

// Thickening touches its reach only, so restoring that part between runs is enough
// to start each run from the same map (the restore is not timed).
void restore(Raster& raster, const Raster& map, Extent reach)
{
    for (int y = 0; y < reach.height; ++y)
        std::copy(map.row(y), map.row(y) + reach.width, raster.row(y));
}

Extent clipped(Extent reach, const Raster& raster)
{
    return {std::min(reach.width, raster.width()), std::min(reach.height, raster.height())};
}

enum class Reach { View, WholeSheet };

// Besides the ratio to the read loop, the whole-sheet runs report the speed-up over
// the plain version of the tests ("x_faster_than_plain"), timed once on the same map
// in processor time as the iterations are,
// and fail should the two disagree on a single pixel.
//
// The whole sheet's goal is the speed of a 3 × 3 dilation of an 8-bit mask of the
// same sheet, the form an image library's user would pick: measured beside the read
// loop of a full 8000 × 6000 sheet, that dilation takes 0.3 to 0.45 of the read loop.
// The thickening reads four times the bytes such a mask holds, so it cannot come
// below a plain read of the sheet; see "x_read_loop".
template <void (*Thicken)(Raster&, Extent), Raster (*Plain)(const Raster&, Extent), Reach kReach>
void BM_Thicken(benchmark::State& state)
{
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Extent reach = clipped(kReach == Reach::View ? kViewExtent : map.extent(), map);
    Raster raster = map;
    for (auto _ : state) {
        state.PauseTiming();
        restore(raster, map, reach);
        state.ResumeTiming();
        Thicken(raster, reach);
        benchmark::ClobberMemory();
    }
    reportReadLoopRatio(state, map, static_cast<double>(reach.width) * reach.height);
    if (kReach == Reach::View)
        return;

    const std::clock_t start = std::clock();
    const Raster plain = Plain(map, reach);
    const double plainSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    if (raster != plain)
        state.SkipWithError("the thickened map differs from the plain version's");
    // The plain version's time divided by the time per iteration.
    state.counters["x_faster_than_plain"] = benchmark::Counter(plainSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_Thicken<thickenMapLines, test::plainThickenMapLines, Reach::View>)
    ->Name("BM_ThickenMapLines")
    ->Apply(contourMapSizes);
BENCHMARK(BM_Thicken<thickenAreaLines, test::plainThickenAreaLines, Reach::View>)
    ->Name("BM_ThickenAreaLines")
    ->Apply(contourMapSizes);
BENCHMARK(BM_Thicken<thickenMapLines, test::plainThickenMapLines, Reach::WholeSheet>)
    ->Name("BM_ThickenMapLinesWholeSheet")
    ->Apply(contourMapSizes);
BENCHMARK(BM_Thicken<thickenAreaLines, test::plainThickenAreaLines, Reach::WholeSheet>)
    ->Name("BM_ThickenAreaLinesWholeSheet")
    ->Apply(contourMapSizes);

} // namespace
} // namespace tarvelo::bench
