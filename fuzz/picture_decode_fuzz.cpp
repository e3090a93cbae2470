// Reading a picture of any format (PNG, JPEG, GIF, TIFF, WebP and BMP) from any
// bytes: the only outcomes are a raster within the pixel limit or one of the
// loader's two messages; and a picture that decodes, cut short, is refused or
// decodes exactly as the whole.

#include "image/bmp_file.h"
#include "image/picture_decode.h"
#include "image/picture_source.h"
#include "platform/error.h"
#include "platform/messages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using tarvelo::Raster;

// Headers may claim up to the limit's 150 M pixels; the fuzzer spends its time on
// smaller pictures.
constexpr std::uint64_t kLargestTried = 1 << 18;
constexpr std::size_t kJpegHeadSearched = 4096;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::uint64_t bigEndian(const std::uint8_t* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | at[i];
    return value;
}

std::uint64_t littleEndian(const std::uint8_t* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

// The width and height tags of a classic TIFF's first directory, multiplied.
std::uint64_t tiffClaimedPixels(const std::uint8_t* data, std::size_t size)
{
    const bool little = data[0] == 'I';
    const auto read = [&](std::size_t at, int bytes) {
        return at + static_cast<std::size_t>(bytes) > size ? 0
             : little ? littleEndian(data + at, bytes) : bigEndian(data + at, bytes);
    };
    const std::uint64_t directory = read(4, 4);
    const std::uint64_t entries = read(directory, 2);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    for (std::uint64_t i = 0; i < entries && i < 64; ++i) {
        const std::size_t at = static_cast<std::size_t>(directory + 2 + i * 12);
        const std::uint64_t tag = read(at, 2);
        const std::uint64_t value = read(at + 2, 2) == 3 ? read(at + 8, 2) : read(at + 8, 4);
        if (tag == 256)
            width = value;
        if (tag == 257)
            height = value;
    }
    return width * height;
}

// The size a PNG, GIF, JPEG, TIFF or extended WebP header claims, read as plainly
// as possible (0 where none is found): enough to keep the fuzzer off pictures too
// large to be quick.
std::uint64_t claimedPixels(const std::uint8_t* data, std::size_t size)
{
    if (size >= 8 && (std::memcmp(data, "II*", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0))
        return tiffClaimedPixels(data, size);
    if (size >= 24 && std::memcmp(data, "\x89PNG", 4) == 0)
        return bigEndian(data + 16, 4) * bigEndian(data + 20, 4);
    if (size >= 10 && std::memcmp(data, "GIF", 3) == 0)
        return littleEndian(data + 6, 2) * littleEndian(data + 8, 2);
    if (size >= 30 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 12, "VP8X", 4) == 0)
        return (littleEndian(data + 24, 3) + 1) * (littleEndian(data + 27, 3) + 1);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
        std::uint64_t largest = 0;
        for (std::size_t i = 2; i + 9 < size && i < kJpegHeadSearched; ++i)
            if (data[i] == 0xFF && data[i + 1] >= 0xC0 && data[i + 1] <= 0xCF && data[i + 1] != 0xC4
                && data[i + 1] != 0xC8 && data[i + 1] != 0xCC)
                largest = std::max(largest, bigEndian(data + i + 5, 2) * bigEndian(data + i + 7, 2));
        return largest;
    }
    return 0;
}

// The raster, or nothing for one of the loader's messages; anything else aborts.
std::optional<Raster> decoded(const std::uint8_t* data, std::size_t size)
{
    try {
        return tarvelo::decodePictureSource(tarvelo::MemoryPictureSource(std::as_bytes(std::span(data, size))));
    } catch (const tarvelo::Error& e) {
        const std::string message = e.what();
        require(message == tarvelo::messages::kInvalidBitmap || message == tarvelo::messages::kOutOfMemory);
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (claimedPixels(data, size) > kLargestTried)
        return 0;
    const std::optional<Raster> whole = decoded(data, size);
    if (!whole)
        return 0;
    require(whole->width() > 0 && whole->height() > 0);
    require(static_cast<long long>(whole->width()) * whole->height() <= tarvelo::kMaxImagePixels);

    // Two cuts: one the input's first byte chooses, and the last byte lost.
    for (const std::size_t kept : {size > 1 ? data[0] % size : 0, size - 1}) {
        const std::optional<Raster> cut = decoded(data, kept);
        require(!cut || *cut == *whole);
    }
    return 0;
}
