#pragma once

#include "raster/raster.h"

#include <string>

namespace tarvelo {

// The largest image a load accepts, in pixels: a full map sheet scanned at 600 dpi
// (about 11 000 × 9 000) fits with room to spare; a header claiming more is refused
// before any pixel memory is taken.
inline constexpr long long kMaxImagePixels = 150'000'000;

// Reads a BMP file (path in UTF-8) into a raster of exact 24-bit colours. Throws
// Error: messages::unknownExtension for a name whose extension is no picture format,
// messages::cannotOpenFile when the file cannot be opened, messages::kInvalidBitmap
// when it is not a valid bitmap, messages::kOutOfMemory when it is too large.
Raster readBmpFile(const std::string& path);

// Writes the raster as a 24-bit BMP file, replacing any file of that name only once
// the new one is complete. Throws Error with messages::cannotCreateFile(path).
void writeBmpFile(const Raster& raster, const std::string& path);

} // namespace tarvelo
