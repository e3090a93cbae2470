#pragma once

#include "raster/colour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvelo {

// How the pixels of a BMP are coded.
enum class BmpCoding {
    Indexed,     // 1, 2, 4 or 8 bits: palette indices, the leftmost pixel in the high bits
    Bgr24,       // blue, green, red bytes
    Masked16,    // little-endian words, channels picked out by the masks
    Masked32,
    Rle8,        // run-length coded palette indices
    Rle4,
};

inline constexpr int kBmpPaletteCapacity = 256;

// All that the pixel decoder needs from a BMP's headers, checked: the sizes make
// sense, the pixel count is allowed and, for uncompressed pixels, the file holds
// every byte of every row.
struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    BmpCoding coding = BmpCoding::Indexed;
    // Red, green and blue masks, each one run of ones (or none) inside the pixel.
    std::array<std::uint32_t, 3> masks{};
    // Every index a pixel can hold; those beyond the file's palette are white.
    std::array<StoredPixel, kBmpPaletteCapacity> palette{};
    std::uint64_t pixelOffset = 0;
    std::uint64_t rowBytes = 0;   // padded to 4 bytes; 0 for run-length coding
};

// Enough bytes for the largest headers, bit-field masks and palette.
inline constexpr std::size_t kBmpHeadBytes = 14 + 124 + 16 + kBmpPaletteCapacity * 4;

// Reads the layout from the first bytes of a BMP (up to kBmpHeadBytes of them) and
// the size of the whole. Throws Error: messages::kInvalidBitmap for a header that
// is no BMP, makes no sense, is of a kind not read here or is cut short, and for
// pixel data that ends too soon; messages::kOutOfMemory for more than
// kMaxImagePixels pixels (judged before the pixel data's length).
BmpLayout readBmpLayout(std::span<const std::uint8_t> head, std::uint64_t totalBytes);

} // namespace tarvelo
