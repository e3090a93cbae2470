/*
 * Writes a Raster as an uncompressed, bottom-up, 24-bit BMP to a ByteSink. HeaderBytes builds the
 * 54-byte header in little-endian order; then each row, from the bottom up, is converted in
 * bounded pieces to three bytes per pixel and padded to a multiple of four. fitsInBmp reports
 * whether a raster is non-empty and small enough for the 32-bit size field; encodeBmp itself does
 * not check this.
 */
#include "image/bmp_encode.h"

#include "platform/file_output.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace tarvelo {

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kHeadersBytes = kFileHeaderBytes + kInfoHeaderBytes;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kNoCompression = 0;
// 100 dots per inch, as files written earlier by this program say.
constexpr std::int32_t kPixelsPerMetre = 3937;
constexpr std::uint64_t kBytesPerPixel = 3;
constexpr std::uint64_t kRowAlignment = 4;
// Rows are converted this many pixels at a time, so a row of any width costs a
// bounded buffer.
constexpr std::size_t kPiecePixels = std::size_t{1} << 16;

std::uint64_t paddedRowBytes(int width)
{
    // Rounds three bytes per pixel up to a multiple of 4: a width of 5 gives 15 bytes, rounded up
    // to 16, so one padding byte.
    return (static_cast<std::uint64_t>(width) * kBytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

std::uint64_t fileBytes(const Raster& raster)
{
    return kHeadersBytes + paddedRowBytes(raster.width()) * static_cast<std::uint64_t>(raster.height());
}

class HeaderBytes {
public:
    template <typename T>
    void put(T value)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes_.push_back(static_cast<std::byte>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
    std::span<const std::byte> bytes() const { return bytes_; }

private:
    std::vector<std::byte> bytes_;
};

HeaderBytes headerOf(const Raster& raster)
{
    // Narrowed to 32 bits; the value fits when fitsInBmp holds for the raster.
    const auto imageBytes = static_cast<std::uint32_t>(paddedRowBytes(raster.width()) * raster.height());
    HeaderBytes header;
    header.put<std::uint8_t>('B');
    header.put<std::uint8_t>('M');
    header.put<std::uint32_t>(kHeadersBytes + imageBytes);
    header.put<std::uint32_t>(0);   // two reserved words
    header.put<std::uint32_t>(kHeadersBytes);
    header.put<std::uint32_t>(kInfoHeaderBytes);
    header.put<std::int32_t>(raster.width());
    header.put<std::int32_t>(raster.height());   // positive: bottom-up
    header.put<std::uint16_t>(kPlanes);
    header.put<std::uint16_t>(kBitsPerPixel);
    header.put<std::uint32_t>(kNoCompression);
    header.put<std::uint32_t>(imageBytes);
    header.put<std::int32_t>(kPixelsPerMetre);
    header.put<std::int32_t>(kPixelsPerMetre);
    header.put<std::uint32_t>(0);   // colours used: no palette
    header.put<std::uint32_t>(0);   // colours important: all
    return header;
}

} // namespace

bool fitsInBmp(const Raster& raster)
{
    // Compares the whole file size, headers and padding included, against the largest 32-bit
    // value, because the header's size field is 32 bits.
    return raster.width() > 0 && raster.height() > 0 && fileBytes(raster) <= std::numeric_limits<std::uint32_t>::max();
}

void encodeBmp(const Raster& raster, ByteSink& output)
{
    output.write(headerOf(raster).bytes());
    const std::size_t width = static_cast<std::size_t>(raster.width());
    const std::size_t padding = paddedRowBytes(raster.width()) - width * kBytesPerPixel;
    constexpr std::array<std::byte, kRowAlignment> kZeros{};
    // Sized for at most kPiecePixels pixels, so a very wide row still uses a bounded buffer.
    std::vector<std::byte> piece(std::min(width, kPiecePixels) * kBytesPerPixel);
    // Bottom row first, matching the positive height written in the header.
    for (int y = raster.height() - 1; y >= 0; --y) {
        const StoredPixel* row = raster.row(y);
        for (std::size_t first = 0; first < width; first += kPiecePixels) {
            const std::size_t count = std::min(kPiecePixels, width - first);
            std::byte* out = piece.data();
            for (std::size_t x = first; x < first + count; ++x, out += kBytesPerPixel) {
                // The stored value's low byte goes first, then the middle and high bytes; BMP
                // reads the three bytes in blue, green, red order.
                out[0] = static_cast<std::byte>(row[x]);
                out[1] = static_cast<std::byte>(row[x] >> 8);
                out[2] = static_cast<std::byte>(row[x] >> 16);
            }
            output.write(std::span(piece.data(), count * kBytesPerPixel));
        }
        // Padding comes from the zero array and is at most three bytes, since kRowAlignment is 4.
        output.write(std::span(kZeros.data(), padding));
    }
}

} // namespace tarvelo
