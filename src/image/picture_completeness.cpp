#include "image/picture_completeness.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tarvelo {

namespace {

using Bytes = std::span<const std::byte>;

constexpr std::array<std::uint8_t, 12> kPngEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
constexpr std::uint8_t kGifTrailer = 0x3B;

// JPEG markers: each is 0xFF and a code; most start a segment with a 16-bit length.
constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kTemporary = 0x01;
constexpr std::uint8_t kStuffedZero = 0x00;

std::uint8_t at(Bytes bytes, std::size_t i)
{
    return static_cast<std::uint8_t>(bytes[i]);
}

bool endsWithPngEnd(Bytes bytes)
{
    return bytes.size() >= kPngEnd.size()
        && std::equal(kPngEnd.begin(), kPngEnd.end(), bytes.end() - kPngEnd.size(),
                      [](std::uint8_t expected, std::byte got) { return static_cast<std::uint8_t>(got) == expected; });
}

bool standsAlone(std::uint8_t code)
{
    return code == kStartOfImage || code == kEndOfImage || code == kTemporary
        || (code >= kFirstRestart && code <= kLastRestart);
}

// Past the entropy-coded data that follows a scan's header: up to the next marker
// that is neither a stuffed zero nor a restart.
std::size_t endOfScanData(Bytes bytes, std::size_t i)
{
    for (; i + 1 < bytes.size(); ++i) {
        if (at(bytes, i) != kMarker)
            continue;
        const std::uint8_t code = at(bytes, i + 1);
        if (code != kStuffedZero && code != kMarker && !(code >= kFirstRestart && code <= kLastRestart))
            return i;
    }
    return bytes.size();
}

// Walks the segments from the start-of-image marker; whole when the end-of-image
// marker comes after every scan's data.
bool jpegReachesItsEnd(Bytes bytes)
{
    if (bytes.size() < 2 || at(bytes, 0) != kMarker || at(bytes, 1) != kStartOfImage)
        return false;
    std::size_t i = 2;
    while (i + 1 < bytes.size()) {
        if (at(bytes, i) != kMarker) {
            ++i; // stray bytes between segments, as some writers leave them
            continue;
        }
        const std::uint8_t code = at(bytes, i + 1);
        if (code == kMarker) { // fill bytes before a marker
            ++i;
            continue;
        }
        if (code == kEndOfImage)
            return true;
        if (standsAlone(code)) {
            i += 2;
            continue;
        }
        if (i + 3 >= bytes.size())
            return false;
        const std::size_t length = static_cast<std::size_t>(at(bytes, i + 2)) << 8 | at(bytes, i + 3);
        i += 2 + length;
        if (code == kStartOfScan)
            i = endOfScanData(bytes, i);
    }
    return false;
}

} // namespace

bool holdsWholePicture(Bytes bytes, std::string_view format)
{
    if (format == "png")
        return endsWithPngEnd(bytes);
    if (format == "jpeg")
        return jpegReachesItsEnd(bytes);
    if (format == "gif")
        return !bytes.empty() && at(bytes, bytes.size() - 1) == kGifTrailer;
    return true;
}

} // namespace tarvelo
