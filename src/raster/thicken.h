#pragma once

#include "raster/raster.h"

namespace tarvelo {

// Grow the dark line work by one pixel in all eight directions, over `reach` only
// (the view's columns 0..632 and rows 0..392, or the whole raster). Map: a pixel with red above 0 turns black when
// a neighbour has red and green both 0 (marker RGB(10, 0, 0)). Area: a pixel with
// red above 0 turns black when a neighbour has red 0 (marker RGB(200, 0, 0)).
void thickenMapLines(Raster& map, Extent reach = kViewExtent);
void thickenAreaLines(Raster& area, Extent reach = kViewExtent);

} // namespace tarvelo
