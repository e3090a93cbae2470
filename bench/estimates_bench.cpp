// The ground-following elevation estimates: labelling a map once, as a ratio to the
// read loop, and the estimates per path of ten segments once labelled, beside the
// crossing count they sit next to.

#include "contour_map.h"

#include "raster/contour_estimates.h"
#include "raster/contour_labels.h"
#include "raster/elevation.h"

#include <cmath>
#include <random>
#include <vector>

namespace tarvelo::bench {
namespace {

// The per-path benchmarks all run on one map of full-sheet size.
constexpr int kSheetWidth = 8000;
constexpr int kSheetHeight = 6000;
// The paths are cycled through, so each time is a mean over all 64.
constexpr int kPaths = 64;
constexpr int kShortestSegment = 200;
constexpr int kLongestSegment = 800;

// Labels the whole map afresh each iteration; reading linesEightConnected keeps the construction
// from being optimised away.
void BM_LabelContours(benchmark::State& state)
{
    const Raster map = contourMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const ContourLabels labels(map);
        benchmark::DoNotOptimize(labels.linesEightConnected());
    }
    reportReadLoopRatio(state, map, static_cast<double>(map.width()) * map.height());
}
BENCHMARK(BM_LabelContours)->Apply(contourMapSizes);

// Paths of ten segments 200 to 800 pixels long, wandering over the sheet.
std::vector<Polyline> wanderingPaths(int width, int height)
{
    // A fixed seed, so every run and every per-path benchmark walks the same paths.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(0, 2 * 3.14159265358979);
    std::uniform_int_distribution<int> length(kShortestSegment, kLongestSegment);
    std::vector<Polyline> paths;
    for (int i = 0; i < kPaths; ++i) {
        Polyline path;
        // Starts at least one longest segment from each edge, which needs a raster wider and
        // taller than 1600 pixels.
        Point at{std::uniform_int_distribution<int>(kLongestSegment, width - kLongestSegment)(random),
                 std::uniform_int_distribution<int>(kLongestSegment, height - kLongestSegment)(random)};
        path.setNextStart(at);
        // Steps are appended until the polyline reports itself full; the vertex count is the
        // polyline's own limit.
        while (!path.isFull()) {
            const double a = angle(random);
            const int l = length(random);
            const Point next{at.x + static_cast<int>(l * std::cos(a)), at.y + static_cast<int>(l * std::sin(a))};
            // A step off the raster is redrawn from the same vertex.
            if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height)
                continue;
            path.append(next);
            at = next;
        }
        paths.push_back(path);
    }
    return paths;
}

template <typename Estimate>
void timePerPath(benchmark::State& state, Estimate estimate)
{
    // Map, labels and paths are built before the timed loop, so only the estimate itself is timed;
    // labelling is timed by BM_LabelContours.
    const Raster map = contourMap(kSheetWidth, kSheetHeight);
    const ContourLabels labels(map);
    const std::vector<Polyline> paths = wanderingPaths(map.width(), map.height());
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(estimate(map, labels, paths[next]));
        // Wraps after the last path back to the first.
        next = (next + 1) % paths.size();
    }
}

void BM_DarkRunCountPerPath(benchmark::State& state)
{
    // The dark-run count reads the map alone and ignores the labels.
    timePerPath(state, [](const Raster& map, const ContourLabels&, const Polyline& path) {
        return elevationIntervals(map, path, map.extent());
    });
}
BENCHMARK(BM_DarkRunCountPerPath)->Unit(benchmark::kMicrosecond);

void BM_LineCountPerPath(benchmark::State& state)
{
    timePerPath(state, [](const Raster& map, const ContourLabels& labels, const Polyline& path) {
        return lineCountIntervals(labels, path, map.extent());
    });
}
BENCHMARK(BM_LineCountPerPath)->Unit(benchmark::kMicrosecond);

void BM_NetDifferencePerPath(benchmark::State& state)
{
    timePerPath(state, [](const Raster& map, const ContourLabels& labels, const Polyline& path) {
        return netDifferenceIntervals(labels, path, map.extent());
    });
}
BENCHMARK(BM_NetDifferencePerPath)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarvelo::bench
