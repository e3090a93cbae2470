#pragma once

#include "raster/colour.h"

#include <span>

namespace tarvelo {

// Pixels that are not opaque are laid on white, as the picture shows on paper: a
// transparent pixel is white whatever colour it stores, an opaque one keeps its own.

// A 0xAARRGGBB word with straight (unassociated) alpha as an opaque raster word.
StoredPixel laidOnWhite(StoredPixel argb);

// Every word of the row, in place.
void layOnWhite(std::span<StoredPixel> row);

// The same for words whose colour is premultiplied by their alpha.
void layPremultipliedOnWhite(std::span<StoredPixel> row);

} // namespace tarvelo
