#pragma once

#include "image/picture_source.h"
#include "raster/raster.h"

namespace tarvelo {

// Whether the source starts as a WebP file (a RIFF container of kind WEBP).
bool isWebp(const PictureSource& source);

// Decodes a WebP, lossy or lossless, straight into the raster's storage: a still
// picture whole, an animation's first frame at its place on the canvas (the rest
// of the canvas white); transparency laid on white. The container must be whole
// before anything is decoded. Throws Error: messages::kOutOfMemory for a canvas of
// more than kMaxImagePixels (before its pixels) or memory running out;
// messages::kInvalidBitmap for a file cut short or damaged.
Raster decodeWebp(const PictureSource& source);

} // namespace tarvelo
