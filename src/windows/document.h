#pragma once

#include "raster/polyline.h"
#include "raster/raster.h"
#include "settings/measurement_settings.h"

namespace tarvelo {

// What a run measures on, apart from any window: the map raster, the area raster,
// the designated polyline and the settings. The windows show and edit it; the
// measurements read it when they run.
struct Document {
    Raster map;
    Raster area;
    Polyline polyline;
    MeasurementSettings settings;
};

} // namespace tarvelo
