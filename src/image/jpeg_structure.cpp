#include "image/jpeg_structure.h"

#include "image/picture_refusal.h"

#include <array>
#include <cstring>

namespace tarvelo {

namespace {

// Markers are 0xFF and a code; all but those that stand alone start a segment
// with a 16-bit length that counts itself.
constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kTemporary = 0x01;
constexpr std::uint8_t kStuffedZero = 0x00;
constexpr std::uint16_t kShortestSegment = 2;
constexpr std::uint16_t kShortestFrame = 8;

bool isRestart(std::uint8_t code)
{
    return code >= kFirstRestart && code <= kLastRestart;
}

// The start-of-frame codes: 0xC0 to 0xCF but for DHT (C4), JPG (C8) and DAC (CC).
bool isStartOfFrame(std::uint8_t code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Reads past a scan's entropy-coded data, up to the marker that ends it (neither a
// stuffed zero nor a restart); gives the data's length.
std::uint64_t skipScanData(SourceReader& reader)
{
    const std::uint64_t start = reader.position();
    for (;;) {
        const std::span<const std::uint8_t> held = reader.peek();
        const auto* marker = static_cast<const std::uint8_t*>(std::memchr(held.data(), kMarker, held.size()));
        if (!marker) {
            reader.skip(held.size());
            continue;
        }
        reader.skip(static_cast<std::uint64_t>(marker - held.data()));
        const std::uint64_t end = reader.position();
        reader.byte();
        std::uint8_t code = reader.byte();
        while (code == kMarker)
            code = reader.byte();
        if (code != kStuffedZero && !isRestart(code)) {
            reader.seek(end);
            return end - start;
        }
    }
}

} // namespace

bool isJpeg(const PictureSource& source)
{
    std::array<std::byte, 3> head{};
    return source.readAt(0, head) == head.size() && head[0] == std::byte{kMarker}
        && head[1] == std::byte{kStartOfImage} && head[2] == std::byte{kMarker};
}

void walkJpeg(const PictureSource& source)
{
    if (!isJpeg(source))
        refuseDamaged();
    SourceReader reader(source, 2);
    bool framed = false;
    int scans = 0;
    for (;;) {
        // Fill bytes may stand before a marker; stray bytes between segments, as
        // some writers leave them, are passed over as the decoder passes them.
        if (reader.byte() != kMarker)
            continue;
        std::uint8_t code = reader.byte();
        while (code == kMarker)
            code = reader.byte();
        if (code == kEndOfImage)
            break;
        if (code == kStartOfImage || code == kStuffedZero)
            refuseDamaged();
        if (code == kTemporary || isRestart(code))
            continue;
        const std::uint16_t length = reader.bigEndian16();
        if (length < kShortestSegment)
            refuseDamaged();
        if (isStartOfFrame(code)) {
            if (framed || length < kShortestFrame)
                refuseDamaged();
            framed = true;
            reader.byte(); // sample precision
            const std::uint16_t height = reader.bigEndian16();
            const std::uint16_t width = reader.bigEndian16();
            requireAllowedSize(width, height);
            reader.skip(length - 7u);
            continue;
        }
        reader.skip(length - 2u);
        if (code == kStartOfScan) {
            if (!framed || ++scans > kMaxJpegScans || skipScanData(reader) == 0)
                refuseDamaged();
        }
    }
    if (scans == 0)
        refuseDamaged();
}

} // namespace tarvelo
