#pragma once

#include "raster/raster.h"

namespace tarvelo {

// Pixels of the whole raster whose red byte is below 100: the region and its outline.
long long countDarkPixels(const Raster& area);

// count × (635 / dpi)² × (scale / 25000)² m², in hectares, evaluated in extended
// precision in a fixed order (the last digit shown depends on it). Throws the
// platform's floating-point errors (dpi 0 divides by zero).
long double areaHectares(double count, double dpi, double scale);

} // namespace tarvelo
