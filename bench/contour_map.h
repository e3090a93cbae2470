#pragma once

#include "raster/raster.h"

#include <benchmark/benchmark.h>

namespace tarvelo::bench {

// A generated scan of a contour map: wavy black curves 1 to 7 pixels wide on white,
// every fifth one red, the same for the same size.
Raster contourMap(int width, int height);

// The sizes every benchmark runs on: the initial view-sized map, a map just under
// 3000 pixels wide, and a full sheet.
void contourMapSizes(benchmark::internal::Benchmark* b);

// The memory-bound yardstick: read every pixel once and count those with red below
// 100. Each benchmark times it on the same raster and reports its own time as a
// ratio to it ("x_read_loop").
long long readLoop(const Raster& raster);
void reportReadLoopRatio(benchmark::State& state, const Raster& raster, double pixelsVisited);

} // namespace tarvelo::bench
