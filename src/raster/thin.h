#pragma once

#include "raster/raster.h"

#include <cstddef>

namespace tarvelo {

// Thins every exact-black stroke of the whole raster to a one-pixel line, keeping
// strokes in one piece and loops closed: a sequential thinning streamed through a
// ring of row buffers, so working memory grows with the width only. No pixel other
// than exact black is ever changed; deleted pixels become white.
void thinLines(Raster& raster);

// The bytes of working memory thinLines takes for a raster this wide, whatever its
// height: the ring of row buffers and the per-row maps of where the last passes deleted.
std::size_t thinningWorkingBytes(int width);

} // namespace tarvelo
