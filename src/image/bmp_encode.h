#pragma once

#include "platform/byte_sink.h"
#include "raster/raster.h"

namespace tarvelo {

// Whether the raster can be written as a BMP: it has pixels, and its file's size
// fits the header's 32-bit field.
bool fitsInBmp(const Raster& raster);

// Writes the raster to `output` as a 24-bit BMP: a 40-byte info header, rows
// bottom-up, each padded to 4 bytes; every colour kept exactly. The raster must
// fit (fitsInBmp). Throws what the output throws.
void encodeBmp(const Raster& raster, ByteSink& output);

} // namespace tarvelo
