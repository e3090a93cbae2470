#pragma once

#include "byte_files.h"
#include "raster/raster.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo::test {


// The fields of a small BMP made up by a test, sound or not as the test needs.
struct BmpFields {
    std::uint32_t infoBytes = 40;   // 12 writes the OS/2 1.x header's 16-bit fields
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    // Written from byte 54: inside a header of 52 bytes or more, after a 40-byte one.
    std::vector<std::uint32_t> masks = {};
    Bytes palette = {};                         // entry bytes as stored
    std::optional<std::uint32_t> pixelOffset = {};   // default: right after the palette
    Bytes pixels = {};                          // from the pixel offset on
};

Bytes bmpBytes(const BmpFields& fields);

// Palette entries of 4 bytes (blue, green, red, 0) for the colours given.
Bytes paletteOf(const std::vector<Colour>& colours);

// Decodes bytes as a BMP held in memory.
Raster decoded(const Bytes& bytes);

// The message a decode of the bytes throws, or "(decoded)".
std::string refusalOf(const Bytes& bytes);


} // namespace tarvelo::test
