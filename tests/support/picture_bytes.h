#pragma once

#include "byte_files.h"
#include "raster/raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo::test {

using PictureBytes = Bytes;

// The raster as a file of a format Qt writes ("png", "tiff", "jpeg", "webp");
// quality 100 makes WebP lossless.
PictureBytes writtenByQt(const Raster& raster, const char* format, int quality = -1);

// The raster as a GIF (Qt writes none): one image under a 256-entry colour table,
// coded with 9-bit codes and a clear code often enough that the table never grows.
// The raster may hold at most 256 colours.
PictureBytes gifOf(const Raster& raster);

// The raster as an uncompressed RGB TIFF whose directory comes first and whose
// pixels come last, as many scanners write it: a cut file loses pixels, not the
// directory.
PictureBytes tiffWithDirectoryFirst(const Raster& raster);

// Headers that announce a picture of the given size and hold no pixels.
PictureBytes pngHeaderClaiming(std::uint32_t width, std::uint32_t height);
PictureBytes tiffHeaderClaiming(std::uint32_t width, std::uint32_t height);

} // namespace tarvelo::test
