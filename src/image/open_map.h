#pragma once

#include "raster/raster.h"

#include <string>

namespace tarvelo {

// Whether opening runs the preparation pass (a palette display shows the map as loaded).
enum class MapPreparation { Prepare, LeaveAsLoaded };

// Opens a map as the map window does: reads the picture at `path` (UTF-8) as the new
// map raster, gives the area raster the map's size (the part both sizes share is
// kept, added pixels are white, so nothing beyond the view counts as region), then
// prepares the view: black line work on white on the map, the mask of the red ink
// on the area. A failed read throws and leaves both rasters as they were.
void openMap(const std::string& path, Raster& map, Raster& area,
             MapPreparation preparation = MapPreparation::Prepare);

} // namespace tarvelo
