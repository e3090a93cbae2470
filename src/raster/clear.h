#pragma once

#include "raster/raster.h"

namespace tarvelo {

// Removes the lime segment lines: every pixel of the whole raster whose green byte
// is above 100 becomes white.
void clearGuideLines(Raster& map);

} // namespace tarvelo
