#include "contour_map.h"

#include <algorithm>
#include <ctime>
#include <cmath>

namespace tarvelo::bench {

Raster contourMap(int width, int height)
{
    constexpr int kSpacing = 24; // pixels between neighbouring contour lines
    constexpr int kMaxStroke = 7;
    Raster map(width, height);
    for (int y = 0; y < height; ++y) {
        StoredPixel* row = map.row(y);
        for (int x = 0; x < width; ++x) {
            // A tilted surface with a gentle wave, cut at every kSpacing of its height.
            const double surface = 0.6 * x + 0.4 * y + 30.0 * std::sin(x / 150.0) * std::cos(y / 110.0);
            const double cut = std::fmod(surface, kSpacing);
            const int line = static_cast<int>(surface / kSpacing);
            const int stroke = 1 + (line * 3) % kMaxStroke;
            if (cut >= 0 && cut < stroke)
                row[x] = toStored(line % 5 == 0 ? rgb(220, 30, 30) : kBlack);
        }
    }
    return map;
}

void contourMapSizes(benchmark::internal::Benchmark* b)
{
    b->Args({657, 441})->Args({2998, 2000})->Args({8000, 6000})->Unit(benchmark::kMillisecond);
}

long long readLoop(const Raster& raster)
{
    long long dark = 0;
    const StoredPixel* pixel = raster.data();
    const long long total = static_cast<long long>(raster.width()) * raster.height();
    for (long long i = 0; i < total; ++i)
        dark += storedRed(pixel[i]) < 100;
    return dark;
}

void reportReadLoopRatio(benchmark::State& state, const Raster& raster, double pixelsVisited)
{
    constexpr int kRepeats = 5;
    // Processor time, as the benchmarks' own times are: on a busy machine the wall
    // clock would count the time other programs ran as the read loop's.
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        const std::clock_t start = std::clock();
        benchmark::DoNotOptimize(readLoop(raster));
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    // Scale the yardstick to the pixels the operation visits (a view-only pass
    // visits fewer than the whole raster).
    const double totalPixels = static_cast<double>(raster.width()) * raster.height();
    const double yardstick = best * pixelsVisited / totalPixels;
    state.counters["read_loop_ms"] = yardstick * 1e3;
    // Time per iteration divided by the yardstick.
    state.counters["x_read_loop"] = benchmark::Counter(
        yardstick, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace tarvelo::bench
