#pragma once

#include "image/picture_source.h"
#include "raster/raster.h"

namespace tarvelo {

// Whether the source starts as a TIFF (either byte order, classic or BigTIFF).
bool isTiff(const PictureSource& source);

// Decodes the first page of a TIFF straight into the raster's storage, in every
// photometric kind the TIFF library renders as RGBA (grey, palette, RGB, CMYK,
// YCbCr, CIE L*a*b*; 1 to 16 bits), oriented top-left, transparency laid on
// white. Throws Error: messages::kOutOfMemory for a page of more than
// kMaxImagePixels (before its pixels) or memory running out; messages::
// kInvalidBitmap for a file the library cannot read, and for any error or warning
// it reports while decoding the pixels (a bad code word, a strip cut short, data
// left over), which mean pixels it made up. Warnings about the directory alone
// (an unknown tag) are no refusal. The library's own text is never shown.
Raster decodeTiff(const PictureSource& source);

} // namespace tarvelo
