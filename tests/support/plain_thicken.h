#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"

namespace tarvelo::test {

// The thickening written out plainly, pixel by pixel on a copy: the readable form of
// the rule and the yardstick the fast version is compared with. A pixel with red above
// 0 turns black when one of its eight neighbours inside `reach` was dark before the
// run, and any pixel with the marker's red turns black.
Raster plainThickenMapLines(const Raster& input, Extent reach);
Raster plainThickenAreaLines(const Raster& input, Extent reach);

} // namespace tarvelo::test
