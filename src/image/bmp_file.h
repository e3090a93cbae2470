#pragma once

#include "raster/raster.h"

#include <string>

namespace tarvelo {

// The largest image a load accepts, in pixels: a full map sheet scanned at 600 dpi
// (about 11 000 × 9 000) fits with room to spare; a header claiming more is refused
// before any pixel memory is taken.
inline constexpr long long kMaxImagePixels = 150'000'000;

// Reads a BMP file (path in UTF-8) into a raster of exact 24-bit colours. Checked in
// this order, each failure an Error:
//  - the name must end in ".bmp" (any case); otherwise messages::unknownExtension
//    with the extension as typed ("" for a name without one), even when the file
//    holds a picture of another format;
//  - the file must open for reading (missing, unreadable and folders do not):
//    messages::cannotOpenFile(path);
//  - a header claiming more than kMaxImagePixels: messages::kOutOfMemory, before
//    any pixel memory is taken (also when memory runs out while decoding);
//  - content that Qt's BMP decoder refuses: messages::kInvalidBitmap.
// Alpha is ignored, not composited. Channels narrower than 8 bits in 16-bit files
// are scaled to the full 0–255 range (5-bit white reads as 255).
Raster readBmpFile(const std::string& path);

// Writes the raster as a 24-bit BMP file, replacing any file of that name only once
// the new one is complete. Throws Error with messages::cannotCreateFile(path); the
// old file, if any, is then left as it was.
void writeBmpFile(const Raster& raster, const std::string& path);

} // namespace tarvelo
