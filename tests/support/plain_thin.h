#pragma once

#include "raster/raster.h"

namespace tarvelo::test {

// The streamed thinning of thinLines written out plainly, the readable form of the
// algorithm and the yardstick the fast version is compared with: every row kept in
// full, an int cell per pixel (1 present, 0 background, −t deleted by pass t) and
// the neighbour vectors A and B built entry by entry.
Raster plainThin(const Raster& input);

} // namespace tarvelo::test
