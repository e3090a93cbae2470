#pragma once

#include "raster/raster.h"

namespace tarvelo {

// How far red must exceed green for a pixel to count as red ink: the outline of a
// region, which the preparation masks and the elevation estimates stop at.
constexpr int kRedInkMargin = 30;

// The pass that turns a freshly loaded scan into measuring material, over `reach`
// (the view's 633 × 393, or the whole raster), clipped to the rasters: the map raster
// becomes black line work on white (red below 128 → black, then green above 128 →
// white, reddish pixels keep their colour) and the area raster a black mask of the
// pixels whose red exceeds their green by more than 30. Both tests use the pixel
// as loaded. `area` must already have the map's size.
void prepareScan(Raster& map, Raster& area, Extent reach = kViewExtent);

} // namespace tarvelo
