#pragma once

#include "image/bmp_layout.h"
#include "image/bmp_source.h"
#include "raster/raster.h"

namespace tarvelo {

// Decodes the RLE8 or RLE4 codes from the layout's pixel offset onto `raster`,
// which has the layout's size and is white: pixels the codes leave undefined
// (skipped by a delta, or left by an early end of line or of bitmap) stay white.
// A stream that ends before its end-of-bitmap code throws Error with
// messages::kInvalidBitmap.
void decodeRunLengths(const BmpLayout& layout, BmpSource& source, Raster& raster);

} // namespace tarvelo
