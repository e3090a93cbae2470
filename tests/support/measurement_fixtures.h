#pragma once

#include "raster/colour.h"
#include "raster/geometry.h"
#include "raster/polyline.h"
#include "raster/raster.h"

#include <vector>

namespace tarvelo::test {

// A contour map as a scan gives it after preparation: white, with vertical lines
// one pixel wide through the whole height at the given columns.
Raster verticalLines(const std::vector<int>& xs, int width = kInitialWidth, Colour ink = kBlack);

// The polyline through the given vertices (at most kMaxSegments + 1 of them);
// one vertex, or none, gives no segment.
Polyline polylineOf(const std::vector<Point>& vertices);

} // namespace tarvelo::test
