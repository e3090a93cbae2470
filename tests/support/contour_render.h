#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"

#include <functional>
#include <span>
#include <vector>

namespace tarvelo::test {

// A smooth surface over the map, height at a pixel's centre (x, y).
using Surface = std::function<double(double x, double y)>;

// Heights at the pixel centres of a width × height map, row by row.
struct HeightGrid {
    int width = 0;
    int height = 0;
    std::vector<double> heights;

    double at(int x, int y) const { return heights[static_cast<std::size_t>(y) * width + x]; }
};

HeightGrid heightGridOf(const Surface& surface, int width = kInitialWidth, int height = kInitialHeight);

// A prepared contour map of the grid: black wherever a pixel's centre lies within
// half of `lineWidth` pixels of a contour (a multiple of `interval`), as measured by
// the height's distance to the contour over its gradient; white elsewhere. Lines one
// pixel wide come out thinned, joined only at corners where they run diagonally.
Raster contourMapOf(const HeightGrid& grid, double interval, double lineWidth);

// The truths along a polyline through `vertices`, in intervals, sampled finely along
// each segment:
// - what a line counter that never misses or invents a line gives: for each segment,
//   the fraction from its start to the first contour it crosses, one interval from
//   each contour crossed to the next, the fraction from the last to its end (with
//   no contour crossed, the difference of its ends), summed;
// - the difference between the two ends, without its sign.
double idealLineCount(const Surface& surface, double interval, std::span<const Point> vertices);
double endToEndDifference(const Surface& surface, double interval, std::span<const Point> vertices);

} // namespace tarvelo::test
