#pragma once

#include "image/bmp_layout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tarvelo {

// One channel picked out of a pixel by its mask: a channel of n bits with value v
// becomes round(v × 255 / (2^n − 1)), so the largest value is always 255; a
// zero mask gives 0. Wider channels than 8 bits are scaled the same way.
class MaskedChannel {
public:
    explicit MaskedChannel(std::uint32_t mask);

    std::uint8_t operator()(std::uint32_t pixel) const
    {
        if (bits_ == 0)
            return 0;
        const std::uint32_t value = (pixel >> shift_) & largest_;
        return bits_ <= kNarrowBits ? narrow_[value] : widen(value);
    }

private:
    static constexpr int kNarrowBits = 8;

    std::uint8_t widen(std::uint32_t value) const;

    int shift_ = 0;
    int bits_ = 0;
    std::uint32_t largest_ = 0;
    std::array<std::uint8_t, 1 << kNarrowBits> narrow_{};
};

// Turns uncompressed rows of a BMP into stored pixels.
class BmpPixelRows {
public:
    explicit BmpPixelRows(const BmpLayout& layout);

    // Decodes `count` pixels whose first one starts at the first byte of `bytes`.
    void decode(const std::uint8_t* bytes, int count, StoredPixel* out) const;

private:
    void decodeIndexed(const std::uint8_t* bytes, int count, StoredPixel* out) const;
    void decodeMasked32(const std::uint8_t* bytes, int count, StoredPixel* out) const;

    BmpCoding coding_;
    int bitsPerPixel_;
    const std::array<StoredPixel, kBmpPaletteCapacity>& palette_;
    std::array<MaskedChannel, 3> channels_;   // red, green, blue
    bool plain32_ = false;                    // 8-8-8 in the low three bytes
    std::vector<StoredPixel> colourOf16_;     // every 16-bit pixel's colour
};

} // namespace tarvelo
