#pragma once

#include "raster/colour.h"

#include <cstdint>
#include <span>

namespace tarvelo {

// A row of pixels seen as bits, 64 pixels to a word: bit x % 64 of word x / 64 is
// pixel x. The passes that ask the same question of every pixel and its neighbours
// read each row once into such words and then work on 64 pixels at a time.
using BitWord = std::uint64_t;
constexpr int kBitsPerWord = 64;

constexpr int bitWordsFor(int pixels) { return (pixels + kBitsPerWord - 1) / kBitsPerWord; }

// The bits a row's last word holds for pixels that exist; the rest stay 0.
constexpr BitWord lastWordBits(int pixels)
{
    const int used = pixels % kBitsPerWord;
    return used == 0 ? ~BitWord{0} : (BitWord{1} << used) - 1;
}

// A pixel passes when its bits under `mask` equal `value`.
struct PixelTest {
    StoredPixel mask;
    StoredPixel value;
    constexpr bool passes(StoredPixel pixel) const { return (pixel & mask) == value; }
};

// The three questions the thickening asks, answered for a row in one read of it.
struct PixelTests {
    PixelTest first;
    PixelTest second;
    PixelTest third;
};

struct BitRowsOut {
    std::span<BitWord> first;
    std::span<BitWord> second;
    std::span<BitWord> third;
};

// Sets, for each pixel of `pixels`, its bit in each of the three rows of words to
// whether it passes the matching test. Each span holds bitWordsFor(pixels.size())
// words; the bits past the last pixel are 0.
void readBitRows(std::span<const StoredPixel> pixels, const PixelTests& tests, const BitRowsOut& out);

} // namespace tarvelo
