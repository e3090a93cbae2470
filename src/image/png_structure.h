#pragma once

#include "image/picture_source.h"

#include <cstdint>

namespace tarvelo {

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
};

// Whether the source starts with the PNG signature.
bool isPng(const PictureSource& source);

// Walks a PNG from its signature to its IEND chunk before anything is decoded:
// every chunk whole with its CRC, the header first and sound. Throws Error with
// messages::kOutOfMemory for a header announcing more than kMaxImagePixels (judged
// first), messages::kInvalidBitmap for a file cut short or damaged, for compressed
// text and colour profiles (zTXt, iTXt, iCCP) that inflate to more than
// kMaxCompressedMetadataBytes together (each costs its inflated size to whoever
// reads it), and for image data too short to hold the picture at any compression.
PngHeader walkPng(const PictureSource& source);

inline constexpr std::uint64_t kMaxCompressedMetadataBytes = std::uint64_t{1} << 20;

} // namespace tarvelo
