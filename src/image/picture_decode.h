#pragma once

#include "image/picture_source.h"
#include "raster/raster.h"

namespace tarvelo {

// Decodes a picture as its content says, whatever its name: BMP (readBmpBytes's
// rules), PNG, JPEG, GIF, TIFF or WebP, each walked for soundness and announced
// size before its pixels take memory, and decoded straight into the raster. Throws
// Error: messages::kOutOfMemory for a size announced above kMaxImagePixels or
// memory running out anywhere; messages::kInvalidBitmap for content of no such
// format, or a picture that is damaged or cut short. A source that can no longer
// be read throws its FileError.
Raster decodePictureSource(const PictureSource& source);

} // namespace tarvelo
