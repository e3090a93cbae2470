#pragma once

#include "image/picture_source.h"
#include "raster/raster.h"

namespace tarvelo {

// Decodes a PNG that walkPng has accepted straight into the raster's rows, every
// colour type and depth (16-bit channels rounded to 8 bits), transparency laid on
// white. Its text, profiles and other metadata are never inflated. Any complaint
// of the decoder about the file, a warning included, refuses it (Error with
// messages::kInvalidBitmap); memory running out is messages::kOutOfMemory.
Raster decodePng(const PictureSource& source);

} // namespace tarvelo
