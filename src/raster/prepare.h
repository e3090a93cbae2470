#pragma once

#include "raster/raster.h"

namespace tarvelo {

// The pass that turns a freshly loaded scan into measuring material, over the view
// area only (columns 0..632, rows 0..392, clipped to the rasters): the map raster
// becomes black line work on white (red below 128 → black, then green above 128 →
// white, reddish pixels keep their colour) and the area raster a black mask of the
// pixels whose red exceeds their green by more than 30. Both tests use the pixel
// as loaded. `area` must already have the map's size.
void prepareView(Raster& map, Raster& area);

} // namespace tarvelo
