#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"

namespace tarvelo {

// Paints black over every pixel reachable from `start` through horizontal and
// vertical neighbours without crossing a black pixel. A start on black or outside
// the raster paints nothing. Uses an explicit stack: any raster size is safe.
void borderFill(Raster& raster, Point start);

} // namespace tarvelo
