#pragma once

#include "raster/geometry.h"
#include "raster/polyline.h"
#include "raster/raster.h"

namespace tarvelo {

// The elevation difference along the polyline, in contour intervals, counted from
// the contour lines of `map` that the polyline crosses, with the fractions of an
// interval at each segment's ends. Probes toward the nearest lines stop at the
// `probeBounds` (the view's 633 × 393, or the whole raster); the crossing walk reads
// the whole raster.
// No segment gives 0.
long double elevationIntervals(const Raster& map, const Polyline& polyline,
                               Extent probeBounds = kViewExtent);

} // namespace tarvelo
