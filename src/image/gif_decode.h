#pragma once

#include "image/gif_structure.h"
#include "raster/raster.h"

namespace tarvelo {

// Decodes the first image of a GIF that walkGif has accepted into a raster of the
// layout's size: the image at its place, clipped to the screen. The screen around
// it takes the background colour, or white where the image has a transparent
// colour or the background is none of the table's; transparent pixels and
// indices beyond the table are white, the paper. Coded data that gives fewer
// pixels than the image holds, or a code that no table entry can be, refuses the
// file (Error with messages::kInvalidBitmap).
Raster decodeGif(const PictureSource& source, const GifLayout& layout);

} // namespace tarvelo
