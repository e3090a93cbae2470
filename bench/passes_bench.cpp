// The whole-raster passes of the map and area windows, timed against the read loop.

#include "contour_map.h"

#include "raster/border_fill.h"
#include "raster/clear.h"
#include "raster/draw.h"
#include "raster/geometry.h"
#include "raster/prepare.h"

#include <algorithm>
#include <iterator>

namespace tarvelo::bench {
namespace {

int rasterWidth(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int rasterHeight(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

// A contour map is already black, white and red, so preparing it again changes
// nothing and every iteration does the same work.
void BM_PrepareView(benchmark::State& state)
{
    Raster map = contourMap(rasterWidth(state), rasterHeight(state));
    Raster area(map.width(), map.height());
    for (auto _ : state) {
        prepareScan(map, area);
        benchmark::DoNotOptimize(area.data());
    }
    const double visited = static_cast<double>(std::min(kViewWidth, map.width())) * std::min(kViewHeight, map.height());
    reportReadLoopRatio(state, map, visited);
}
BENCHMARK(BM_PrepareView)->Apply(contourMapSizes);

void BM_ClearGuideLines(benchmark::State& state)
{
    Raster map = contourMap(rasterWidth(state), rasterHeight(state));
    for (auto _ : state) {
        clearGuideLines(map);
        benchmark::DoNotOptimize(map.data());
    }
    reportReadLoopRatio(state, map, static_cast<double>(map.width()) * map.height());
}
BENCHMARK(BM_ClearGuideLines)->Apply(contourMapSizes);

// A white pixel near the middle: the band of background between two contour lines.
Point backgroundSeed(const Raster& map)
{
    Point seed{map.width() / 2, map.height() / 2};
    while (seed.x + 1 < map.width() && map.pixel(seed.x, seed.y) != kWhite)
        ++seed.x;
    return seed;
}

long long countChanged(const Raster& before, const Raster& after)
{
    long long changed = 0;
    const long long total = static_cast<long long>(before.width()) * before.height();
    for (long long i = 0; i < total; ++i)
        changed += before.data()[i] != after.data()[i];
    return changed;
}

// The area window's fill: black, from one seed. The contour lines cut the map into
// bands, so the ratio is taken per pixel of the band that is filled. Goal: at most 5×
// the read loop on a full sheet. A band's rows lie far apart in memory and each row
// adds only a few cache lines, so this is the fill's slowest case per pixel.
// Times the fill from `seed` on a fresh copy of `loaded` each time, as a ratio to the
// read loop over the pixels it filled.
void timeBorderFill(benchmark::State& state, const Raster& loaded, Point seed)
{
    Raster filledRaster = loaded;
    for (auto _ : state) {
        state.PauseTiming();
        filledRaster = loaded;
        state.ResumeTiming();
        borderFill(filledRaster, seed);
        benchmark::DoNotOptimize(filledRaster.data());
    }
    const double filled = static_cast<double>(countChanged(loaded, filledRaster));
    state.counters["filled_pixels"] = filled;
    reportReadLoopRatio(state, loaded, filled);
}

void BM_BorderFillBackground(benchmark::State& state)
{
    const Raster loaded = contourMap(rasterWidth(state), rasterHeight(state));
    timeBorderFill(state, loaded, backgroundSeed(loaded));
}
BENCHMARK(BM_BorderFillBackground)->Apply(contourMapSizes);

// The area window's common case on a whole sheet: a click inside an outline the user
// drew around a large region, on an otherwise blank raster.
Raster outlinedRegion(int width, int height)
{
    Raster area(width, height);
    const Point corners[] = {
        {width / 10, height / 5},         {width / 2, height / 20},      {width * 9 / 10, height / 4},
        {width * 19 / 20, height * 3 / 4}, {width / 2, height * 19 / 20}, {width / 20, height * 2 / 3},
    };
    const int count = static_cast<int>(std::size(corners));
    for (int i = 0; i < count; ++i)
        drawLine(area, corners[i], corners[(i + 1) % count], Pen{});
    return area;
}

void BM_BorderFillOutlinedRegion(benchmark::State& state)
{
    const Raster loaded = outlinedRegion(rasterWidth(state), rasterHeight(state));
    timeBorderFill(state, loaded, Point{loaded.width() / 2, loaded.height() / 2});
}
BENCHMARK(BM_BorderFillOutlinedRegion)->Apply(contourMapSizes);

} // namespace
} // namespace tarvelo::bench
