/*
 * Finds the resolution a picture file records from its header alone: the first four bytes pick the
 * format, and one reader per format walks that format's header through a bounds-checked Reader,
 * turns the stored figure into dots per inch and passes it through sensible. Each reader gives
 * nothing on a read past the end, a missing record or a unit it does not know, and the entry point
 * turns any std::exception into nothing as well.
 */
#include "image/recorded_resolution.h"

#include "platform/file_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <span>

namespace tarvelo {

namespace {

// Pixels per metre divided by this is dots per inch: 11811 per metre / 39.37 gives about 300 dpi.
constexpr double kInchesPerMetre = 1 / 0.0254;
constexpr double kCentimetresPerInch = 2.54;
// A header walk stops after this many chunks or segments; a sound file reaches its
// pixels long before.
constexpr int kMostHeaderPieces = 4096;
// Below this or above it a recorded resolution is no scan's.
constexpr double kLeastDpi = 1;
constexpr double kMostDpi = 100000;

// Checks every read against the file size before making it, so an offset taken from the file that
// points past its end gives false rather than a short read. The subtraction form keeps offset +
// size from overflowing.
class Reader {
public:
    explicit Reader(const FileInput& file) : file_(file) {}

    bool read(std::uint64_t offset, std::span<std::uint8_t> bytes) const
    {
        return offset <= file_.size() && file_.size() - offset >= bytes.size()
            && file_.readAt(offset, std::as_writable_bytes(bytes)) == bytes.size();
    }
    std::uint64_t size() const { return file_.size(); }

private:
    const FileInput& file_;
};

// Folds the bytes most significant first: {0x01, 0x2C} gives 300.
std::uint32_t bigEndian(std::span<const std::uint8_t> b)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : b)
        value = value << 8 | byte;
    return value;
}

// The same fold from the last byte back: {0x2C, 0x01} gives 300.
std::uint32_t littleEndian(std::span<const std::uint8_t> b)
{
    std::uint32_t value = 0;
    for (std::size_t i = b.size(); i-- > 0;)
        value = value << 8 | b[i];
    return value;
}

// NaN and infinities fail isfinite, and a zero or negative figure falls below kLeastDpi.
std::optional<double> sensible(double dpi)
{
    if (!std::isfinite(dpi) || dpi < kLeastDpi || dpi > kMostDpi)
        return std::nullopt;
    return dpi;
}

// The info header's size at offset 14 must be at least 40 for the horizontal pixels-per-metre
// field at offset 38 to exist.
std::optional<double> fromBmp(const Reader& reader)
{
    constexpr std::uint64_t kInfoSizeAt = 14;
    constexpr std::uint64_t kPixelsPerMetreAt = 38;
    constexpr std::uint32_t kSmallestInfoWithResolution = 40;
    std::array<std::uint8_t, 4> info{};
    std::array<std::uint8_t, 4> perMetre{};
    if (!reader.read(kInfoSizeAt, info) || littleEndian(info) < kSmallestInfoWithResolution
        || !reader.read(kPixelsPerMetreAt, perMetre))
        return std::nullopt;
    // The field is signed, so a negative record stays negative here and sensible rejects it.
    return sensible(static_cast<std::int32_t>(littleEndian(perMetre)) / kInchesPerMetre);
}

// Visits chunks from just after the 8-byte signature; the walk ends with nothing at the first IDAT
// or IEND, so only a pHYs met before either one counts.
std::optional<double> fromPng(const Reader& reader)
{
    constexpr std::uint64_t kFirstChunk = 8;
    constexpr std::uint8_t kUnitMetre = 1;
    std::uint64_t at = kFirstChunk;
    for (int piece = 0; piece < kMostHeaderPieces; ++piece) {
        std::array<std::uint8_t, 8> head{};
        if (!reader.read(at, head))
            return std::nullopt;
        const std::uint32_t length = bigEndian(std::span(head).first(4));
        const std::span<const std::uint8_t> type = std::span(head).last(4);
        const auto is = [&](const char* name) { return std::equal(type.begin(), type.end(), name); };
        if (is("IDAT") || is("IEND"))
            return std::nullopt;
        if (is("pHYs")) {
            std::array<std::uint8_t, 9> physical{};
            // A pHYs whose unit is not metre is rejected.
            if (length != physical.size() || !reader.read(at + head.size(), physical) || physical[8] != kUnitMetre)
                return std::nullopt;
            return sensible(bigEndian(std::span(physical).first(4)) / kInchesPerMetre);
        }
        // Steps over 8 bytes of length and type, the data and the 4-byte CRC, summed in 64 bits so
        // a huge length cannot wrap the offset.
        at += head.size() + std::uint64_t{length} + 4; // the data and the CRC
    }
    return std::nullopt;
}

// Segments follow the 2-byte start marker; each begins with FF, a marker byte and a 2-byte length
// that counts itself but not the marker, hence the step of 2 + length. A start of scan ends the
// headers.
std::optional<double> fromJpeg(const Reader& reader)
{
    constexpr std::uint8_t kMarker = 0xFF;
    constexpr std::uint8_t kStartOfScan = 0xDA;
    constexpr std::uint8_t kApplication0 = 0xE0;
    constexpr std::uint8_t kUnitInch = 1;
    constexpr std::uint8_t kUnitCentimetre = 2;
    std::uint64_t at = 2;
    for (int piece = 0; piece < kMostHeaderPieces; ++piece) {
        std::array<std::uint8_t, 4> head{};
        if (!reader.read(at, head) || head[0] != kMarker || head[1] == kStartOfScan)
            return std::nullopt;
        const std::uint32_t length = bigEndian(std::span(head).last(2));
        if (head[1] == kApplication0) {
            // "JFIF\0", the version, the unit, the horizontal density.
            std::array<std::uint8_t, 10> jfif{};
            // The segment must hold these ten bytes besides its 2-byte length; the comparison with
            // "JFIF" takes in its terminating NUL, five bytes.
            if (length >= jfif.size() + 2 && reader.read(at + head.size(), jfif)
                && std::equal(jfif.begin(), jfif.begin() + 5, "JFIF")) {
                const double density = bigEndian(std::span(jfif).subspan(8, 2));
                if (jfif[7] == kUnitInch)
                    return sensible(density);
                if (jfif[7] == kUnitCentimetre)
                    return sensible(density * kCentimetresPerInch);
                // Any other unit is rejected.
                return std::nullopt;
            }
        }
        at += 2 + std::uint64_t{length};
    }
    return std::nullopt;
}

// The first directory's offset sits at byte 4 and starts with a 2-byte entry count; each 12-byte
// entry holds tag, type, count and a value or an offset, all read in the file's byte order.
std::optional<double> fromTiff(const Reader& reader, bool little)
{
    constexpr std::uint16_t kXResolution = 282;
    constexpr std::uint16_t kResolutionUnit = 296;
    constexpr std::uint16_t kTypeRational = 5;
    constexpr std::uint32_t kUnitInch = 2;
    constexpr std::uint32_t kUnitCentimetre = 3;
    constexpr std::uint64_t kEntryBytes = 12;
    const auto number = [&](std::span<const std::uint8_t> b) { return little ? littleEndian(b) : bigEndian(b); };
    std::array<std::uint8_t, 4> offset{};
    std::array<std::uint8_t, 2> count{};
    if (!reader.read(4, offset) || !reader.read(number(offset), count))
        return std::nullopt;
    std::optional<double> perUnit;
    // Inch is assumed when no ResolutionUnit entry is met; the unit is applied after the loop, so
    // it may come before or after XResolution.
    std::uint32_t unit = kUnitInch;
    for (std::uint32_t i = 0; i < number(count); ++i) {
        std::array<std::uint8_t, kEntryBytes> entry{};
        if (!reader.read(number(offset) + 2 + i * kEntryBytes, entry))
            return std::nullopt;
        const std::uint32_t tag = number(std::span(entry).first(2));
        const std::uint32_t type = number(std::span(entry).subspan(2, 2));
        if (tag == kXResolution && type == kTypeRational) {
            std::array<std::uint8_t, 8> fraction{};
            // A rational is 8 bytes, numerator then denominator, too big for the entry's 4-byte
            // value field, so that field holds its offset.
            if (!reader.read(number(std::span(entry).last(4)), fraction))
                return std::nullopt;
            const double denominator = number(std::span(fraction).last(4));
            // A zero denominator leaves perUnit as it was.
            if (denominator > 0)
                perUnit = number(std::span(fraction).first(4)) / denominator;
        } else if (tag == kResolutionUnit) {
            // A short value sits in the first two bytes of the value field, at byte 8 of the
            // entry.
            unit = number(std::span(entry).subspan(8, 2));
        }
    }
    if (!perUnit)
        return std::nullopt;
    if (unit == kUnitInch)
        return sensible(*perUnit);
    if (unit == kUnitCentimetre)
        return sensible(*perUnit * kCentimetresPerInch);
    return std::nullopt;
}

} // namespace

std::optional<double> recordedDotsPerInch(const std::string& path)
{
    // Opening or reading the file may throw; any std::exception becomes nothing.
    try {
        const FileInput file(path);
        const Reader reader(file);
        std::array<std::uint8_t, 4> signature{};
        if (!reader.read(0, signature))
            return std::nullopt;
        const auto starts = [&](std::initializer_list<std::uint8_t> bytes) {
            return std::equal(bytes.begin(), bytes.end(), signature.begin());
        };
        if (starts({'B', 'M'}))
            return fromBmp(reader);
        if (starts({0x89, 'P', 'N', 'G'}))
            return fromPng(reader);
        if (starts({0xFF, 0xD8}))
            return fromJpeg(reader);
        if (starts({'I', 'I', 42, 0}))
            return fromTiff(reader, true);
        if (starts({'M', 'M', 0, 42}))
            return fromTiff(reader, false);
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace tarvelo
