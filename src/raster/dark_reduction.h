#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"

namespace tarvelo {

// A zoomed-out view merges each block of 2^level × 2^level raster pixels into one
// pixel that takes the darkest value of every channel in its block. A one-pixel dark
// line on white then survives any reduction, where an average would fade it to grey
// and a sample would drop it. Blocks cut by the right or bottom edge merge only the
// pixels they hold. Level 0 is the raster itself.
constexpr int kMaxReductionLevel = 30;

// The size of a raster of `extent` reduced by 2^level (0 <= level <= kMaxReductionLevel).
Extent reducedExtent(Extent extent, int level);

// The whole raster reduced by 2^level, in one pass over it.
Raster darkReduction(const Raster& raster, int level);

// Brings the pixels of `reduced` whose blocks meet `changed` up to date with the
// raster, reading only those blocks; the other pixels stay as they are. The part of
// `changed` outside the raster is ignored. A `reduced` of another size than
// reducedExtent(raster.extent(), level) is stale as a whole and is made afresh.
void updateDarkReduction(const Raster& raster, int level, Rect changed, Raster& reduced);

} // namespace tarvelo
