#pragma once

#include "image/picture_source.h"
#include "raster/raster.h"

namespace tarvelo {

// Decodes a JPEG that walkJpeg has accepted straight into the raster's rows: grey,
// YCbCr and RGB, and CMYK as the programs that write it mean it (inverted, as
// Adobe's). A warning of the decoder about the data (entropy-coded data that ends
// before its scan is complete, a bad Huffman code, a scan out of order) refuses
// the file like an error: Error with messages::kInvalidBitmap; memory running out
// is messages::kOutOfMemory. The decoder's own text is never shown.
Raster decodeJpeg(const PictureSource& source);

} // namespace tarvelo
