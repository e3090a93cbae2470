#pragma once

#include "raster/raster.h"

#include <cstddef>

namespace tarvelo {

// Thins the exact-black strokes of the whole raster, keeping strokes in one piece
// and loops closed: a sequential thinning streamed through a ring of row buffers,
// so working memory grows with the width only. Each row gets at most 48 passes, and
// a pass peels about one pixel from each side of a stroke: strokes up to about 96
// pixels wide become one-pixel lines, thicker blobs keep a core (a black square of
// 130 pixels keeps over a thousand). No pixel other than exact black is ever
// changed; deleted pixels become white.
//
// This version works on 64 pixels at a time. The same algorithm written out plainly,
// pixel by pixel, is test::plainThin in tests/support/plain_thin.h: read that one
// first; the tests hold the two to the same output.
void thinLines(Raster& raster);

// The bytes of working memory thinLines takes for a raster this wide, whatever its
// height: the ring of row buffers, a few bit planes per row.
std::size_t thinningWorkingBytes(int width);

} // namespace tarvelo
