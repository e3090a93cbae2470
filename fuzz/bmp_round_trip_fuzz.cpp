// Reading a BMP: a file is decoded or refused with one of the loader's messages;
// what decodes is within the pixel limit, and written and read again it gives
// back every pixel.

#include "image/bmp_encode.h"
#include "image/bmp_file.h"
#include "platform/byte_sink.h"
#include "platform/error.h"
#include "platform/messages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using tarvelo::Raster;

// Headers may claim up to the limit's 150 M pixels; the fuzzer spends its time on
// smaller pictures, where a run-length file is taken whole.
constexpr long long kLargestTried = 1 << 22;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

class MemorySink final : public tarvelo::ByteSink {
public:
    void write(std::span<const std::byte> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    const std::vector<std::byte>& bytes() const { return bytes_; }

private:
    std::vector<std::byte> bytes_;
};

// The size the header claims, read as plainly as possible (0 when there is no
// header to read): enough to keep the fuzzer off pictures too large to be quick.
long long claimedPixels(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kSizeAt = 14;
    constexpr std::size_t kWidthAt = 18;
    constexpr std::size_t kHeightAt = 22;
    constexpr std::uint32_t kOs2Header = 12;
    if (size < kHeightAt + 4)
        return 0;
    auto read32 = [&](std::size_t at) {
        std::int32_t value = 0;
        std::memcpy(&value, data + at, sizeof value);
        return static_cast<long long>(value);
    };
    auto read16 = [&](std::size_t at) { return static_cast<long long>(data[at] | data[at + 1] << 8); };
    if (read32(kSizeAt) == kOs2Header)
        return read16(kWidthAt) * read16(kWidthAt + 2);
    return std::llabs(read32(kWidthAt)) * std::llabs(read32(kHeightAt));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (claimedPixels(data, size) > kLargestTried)
        return 0;
    const auto bytes = std::as_bytes(std::span(data, size));
    Raster first;
    try {
        first = tarvelo::readBmpBytes(bytes);
    } catch (const tarvelo::Error& e) {
        const std::string message = e.what();
        require(message == tarvelo::messages::kInvalidBitmap || message == tarvelo::messages::kOutOfMemory);
        return 0;
    }
    require(first.width() > 0 && first.height() > 0);
    require(static_cast<long long>(first.width()) * first.height() <= tarvelo::kMaxImagePixels);

    MemorySink written;
    tarvelo::encodeBmp(first, written);
    const Raster second = tarvelo::readBmpBytes(written.bytes());
    require(second == first);
    return 0;
}
