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

constexpr int kCoefficients = 64;
constexpr int kMaxComponents = 4;
constexpr int kNotCoded = -1;

// The progressive frames: 0xC2, 0xC6, 0xCA and 0xCE.
bool isProgressive(std::uint8_t code)
{
    return (code & 0x03) == 0x02;
}

// What the scans have coded of each of the frame's components: for each
// coefficient, the bit position (successive approximation) it is known down to,
// kNotCoded before its first scan. A picture is whole when every coefficient of
// every component is known to its last bit: a progressive file cut between scans
// and mended with an end marker is not.
class ScanCoverage {
public:
    void addComponent(std::uint8_t id)
    {
        if (count_ == kMaxComponents)
            refuseDamaged();
        ids_[static_cast<std::size_t>(count_++)] = id;
    }

    void addScan(std::span<const std::uint8_t> ids, int first, int last, int lowBit)
    {
        if (first > last || last >= kCoefficients)
            refuseDamaged();
        for (const std::uint8_t id : ids) {
            auto& known = knownOf(id);
            for (int k = first; k <= last; ++k)
                known[static_cast<std::size_t>(k)] = lowBit;
        }
    }

    bool complete(bool progressive) const
    {
        for (int c = 0; c < count_; ++c)
            for (int k = 0; k < (progressive ? kCoefficients : 1); ++k)
                if (known_[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] != 0)
                    return false;
        return count_ > 0;
    }

private:
    std::array<int, kCoefficients>& knownOf(std::uint8_t id)
    {
        for (int c = 0; c < count_; ++c)
            if (ids_[static_cast<std::size_t>(c)] == id)
                return known_[static_cast<std::size_t>(c)];
        refuseDamaged(); // a scan of a component the frame does not have
    }

    std::array<std::uint8_t, kMaxComponents> ids_{};
    std::array<std::array<int, kCoefficients>, kMaxComponents> known_ = [] {
        std::array<std::array<int, kCoefficients>, kMaxComponents> all{};
        for (auto& component : all)
            component.fill(kNotCoded);
        return all;
    }();
    int count_ = 0;
};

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
    bool progressive = false;
    int scans = 0;
    ScanCoverage coverage;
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
            progressive = isProgressive(code);
            reader.byte(); // sample precision
            const std::uint16_t height = reader.bigEndian16();
            const std::uint16_t width = reader.bigEndian16();
            requireAllowedSize(width, height);
            const int components = reader.byte();
            if (length != kShortestFrame + 3 * components)
                refuseDamaged();
            for (int c = 0; c < components; ++c) {
                coverage.addComponent(reader.byte());
                reader.skip(2); // sampling factors, quantisation table
            }
            continue;
        }
        if (code != kStartOfScan) {
            reader.skip(length - 2u);
            continue;
        }
        if (!framed || ++scans > kMaxJpegScans)
            refuseDamaged();
        const int components = reader.byte();
        if (components < 1 || components > kMaxComponents || length != 6 + 2 * components)
            refuseDamaged();
        std::array<std::uint8_t, kMaxComponents> ids{};
        for (int c = 0; c < components; ++c) {
            ids[static_cast<std::size_t>(c)] = reader.byte();
            reader.byte(); // Huffman tables
        }
        const int first = reader.byte();
        const int last = reader.byte();
        const int lowBit = reader.byte() & 0x0F;
        coverage.addScan(std::span(ids.data(), static_cast<std::size_t>(components)), first,
                         progressive ? last : first, progressive ? lowBit : 0);
        if (skipScanData(reader) == 0)
            refuseDamaged();
    }
    if (scans == 0 || !coverage.complete(progressive))
        refuseDamaged();
}

} // namespace tarvelo
