/*
 * Converts uncompressed BMP rows into opaque stored pixels. The constructor precomputes per
 * layout: a lookup table for each channel up to 8 bits wide, a 65 536-entry colour table for
 * 16-bit pixels, and a flag for the plain 8-8-8 32-bit layout. decode then only indexes tables or
 * shifts bits. Run-length codings produce nothing here.
 */
#include "image/bmp_pixel_rows.h"

#include <bit>

namespace tarvelo {

namespace {

constexpr int kChannelMax = 255;
constexpr StoredPixel kOpaque = 0xFF000000u;
constexpr std::uint32_t kLow24Bits = 0x00FFFFFFu;
constexpr std::uint32_t kPlainRed = 0xFF0000;
constexpr std::uint32_t kPlainGreen = 0x00FF00;
constexpr std::uint32_t kPlainBlue = 0x0000FF;
constexpr std::size_t kSixteenBitPixels = std::size_t{1} << 16;

// round(value × 255 / largest); largest = 2^n − 1 is odd, so there is never a tie.
std::uint8_t scaled(std::uint64_t value, std::uint64_t largest)
{
    // Adding largest before dividing by 2 × largest rounds to nearest. For a 5-bit channel, 16
    // gives (8160 + 31) / 62 = 132, and 31 gives 15841 / 62 = 255. The 64-bit product keeps a
    // 32-bit value times 510 from overflowing.
    return static_cast<std::uint8_t>((value * 2 * kChannelMax + largest) / (2 * largest));
}

StoredPixel stored(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Alpha goes in the top byte, then red, green and blue from high to low.
    return kOpaque | static_cast<StoredPixel>(red) << 16 | static_cast<StoredPixel>(green) << 8 | blue;
}

std::uint32_t littleEndian16(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8;
}

std::uint32_t littleEndian32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
         | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

MaskedChannel::MaskedChannel(std::uint32_t mask)
{
    if (mask == 0)
        return;
    // For a single run of ones, as the layout checks, the shifted mask is 2^bits − 1. For 0x03E0
    // this gives shift 5, bits 5 and largest 31.
    shift_ = std::countr_zero(mask);
    bits_ = std::popcount(mask);
    largest_ = mask >> shift_;
    // Here at most 256 values fill the table. Wider channels are scaled per pixel by widen.
    if (bits_ <= kNarrowBits)
        for (std::uint32_t value = 0; value <= largest_; ++value)
            narrow_[value] = scaled(value, largest_);
}

std::uint8_t MaskedChannel::widen(std::uint32_t value) const
{
    return scaled(value, largest_);
}

// palette_ refers to layout.palette, so the layout must outlive this object.
BmpPixelRows::BmpPixelRows(const BmpLayout& layout)
    : coding_(layout.coding), bitsPerPixel_(layout.bitsPerPixel), palette_(layout.palette),
      channels_{MaskedChannel(layout.masks[0]), MaskedChannel(layout.masks[1]), MaskedChannel(layout.masks[2])},
      plain32_(layout.masks == std::array<std::uint32_t, 3>{kPlainRed, kPlainGreen, kPlainBlue})
{
    if (coding_ != BmpCoding::Masked16)
        return;
    // The table is built once, so each 16-bit pixel costs one lookup rather than three scalings.
    colourOf16_.resize(kSixteenBitPixels);
    for (std::uint32_t pixel = 0; pixel < kSixteenBitPixels; ++pixel)
        colourOf16_[pixel] = stored(channels_[0](pixel), channels_[1](pixel), channels_[2](pixel));
}

void BmpPixelRows::decode(const std::uint8_t* bytes, int count, StoredPixel* out) const
{
    switch (coding_) {
    case BmpCoding::Indexed:
        decodeIndexed(bytes, count, out);
        return;
    case BmpCoding::Bgr24:
        for (int x = 0; x < count; ++x, bytes += 3)
            out[x] = stored(bytes[2], bytes[1], bytes[0]);
        return;
    case BmpCoding::Masked16:
        for (int x = 0; x < count; ++x, bytes += 2)
            out[x] = colourOf16_[littleEndian16(bytes)];
        return;
    case BmpCoding::Masked32:
        decodeMasked32(bytes, count, out);
        return;
    case BmpCoding::Rle8:
    case BmpCoding::Rle4:
        return;   // run-length codes are no rows; the caller never asks
    }
}

void BmpPixelRows::decodeIndexed(const std::uint8_t* bytes, int count, StoredPixel* out) const
{
    if (bitsPerPixel_ == 8) {
        for (int x = 0; x < count; ++x)
            out[x] = palette_[bytes[x]];
        return;
    }
    // The leftmost pixel sits in the highest bits of its byte.
    const int perByte = 8 / bitsPerPixel_;
    const unsigned indexMask = (1u << bitsPerPixel_) - 1;
    for (int x = 0; x < count; ++x) {
        // For 2 bits and x = 5, perByte is 4 and shift is 8 − 2 × 2 = 4, which picks bits 5 and 4
        // of byte 1.
        const int shift = 8 - bitsPerPixel_ * (x % perByte + 1);
        out[x] = palette_[(bytes[x / perByte] >> shift) & indexMask];
    }
}

void BmpPixelRows::decodeMasked32(const std::uint8_t* bytes, int count, StoredPixel* out) const
{
    if (plain32_) {
        for (int x = 0; x < count; ++x, bytes += 4)
            out[x] = kOpaque | (littleEndian32(bytes) & kLow24Bits);
        return;
    }
    for (int x = 0; x < count; ++x, bytes += 4) {
        const std::uint32_t pixel = littleEndian32(bytes);
        out[x] = stored(channels_[0](pixel), channels_[1](pixel), channels_[2](pixel));
    }
}

} // namespace tarvelo
