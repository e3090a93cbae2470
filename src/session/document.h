#pragma once

#include "raster/polyline.h"
#include "raster/raster.h"
#include "settings/measurement_settings.h"

#include <cstdint>
#include <optional>

namespace tarvelo {

// The two rasters of a document.
enum class Layer { Map, Area };

// Both rasters start as white bitmaps of kInitialWidth × kInitialHeight.
Raster blankRaster();

// What a run measures on: the map raster, the area raster, the designated polyline
// and the settings. The windows show and edit it, the batch tool fills it from its
// arguments, and the measurements read it when they run.
struct Document {
    Raster map = blankRaster();
    Raster area = blankRaster();
    Polyline polyline;
    MeasurementSettings settings;
    // The scanning resolution the opened map's file records, if it records one: a
    // choice the settings offer, never applied by itself.
    std::optional<double> recordedDpi;
    // Count the changes to each raster made through the session's steps, so that
    // what is worked out from a raster is worked out again after a change.
    std::uint64_t mapRevision = 0;
    std::uint64_t areaRevision = 0;

    void willChange(Layer layer) { ++(layer == Layer::Map ? mapRevision : areaRevision); }
};

} // namespace tarvelo
