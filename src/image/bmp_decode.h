#pragma once

#include "image/bmp_source.h"
#include "raster/raster.h"

namespace tarvelo {

// Decodes the BMP that `source` holds (the rules are readBmpFile's, after the
// file is open). Throws Error with messages::kInvalidBitmap or kOutOfMemory,
// std::bad_alloc when the pixels find no memory, and what the source throws.
// A failed decode gives nothing back: no partly decoded raster escapes.
Raster decodeBmp(BmpSource& source);

} // namespace tarvelo
