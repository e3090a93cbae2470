#include "image/png_structure.h"

#include "image/picture_refusal.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestChunk = 0x7FFFFFFFu;
constexpr std::uint32_t kHeaderBytes = 13;
// Deflate codes at most 258 bytes in two bits, so no stream inflates more than
// 1032 times its length.
constexpr std::uint64_t kMostInflatedPerByte = 1032;
// The passes of Adam7 interlacing: first column and row, column and row steps.
constexpr int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

int channelsOf(int colourType)
{
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette index
    case 4: return 2; // grey and alpha
    case 6: return 4; // RGBA
    default: return 0;
    }
}

bool depthAllowed(int colourType, int depth)
{
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

std::uint32_t bigEndian32(const std::uint8_t* b)
{
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16
         | static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

PngHeader headerFrom(std::span<const std::uint8_t> data)
{
    PngHeader header;
    header.width = bigEndian32(data.data());
    header.height = bigEndian32(data.data() + 4);
    header.bitDepth = data[8];
    header.colourType = data[9];
    const int compression = data[10];
    const int filter = data[11];
    const int interlace = data[12];
    if (header.width == 0 || header.height == 0 || header.width > kLargestChunk || header.height > kLargestChunk
        || !depthAllowed(header.colourType, header.bitDepth) || compression != 0 || filter != 0 || interlace > 1)
        refuseDamaged();
    header.interlaced = interlace == 1;
    return header;
}

// The bytes the image data inflates to: each row of each pass with its filter byte.
std::uint64_t inflatedImageBytes(const PngHeader& header)
{
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(channelsOf(header.colourType)) * header.bitDepth;
    const auto rowsOf = [&](std::uint64_t width, std::uint64_t height) {
        return width == 0 || height == 0 ? 0 : height * (1 + (width * bitsPerPixel + 7) / 8);
    };
    if (!header.interlaced)
        return rowsOf(header.width, header.height);
    std::uint64_t total = 0;
    for (const auto& pass : kAdam7) {
        const std::uint64_t width = header.width > static_cast<std::uint32_t>(pass[0])
                                      ? (header.width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const std::uint64_t height = header.height > static_cast<std::uint32_t>(pass[1])
                                       ? (header.height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += rowsOf(width, height);
    }
    return total;
}

bool isCompressedMetadata(std::string_view type)
{
    return type == "zTXt" || type == "iTXt" || type == "iCCP";
}

// The index just past the NUL that ends the text starting at `from`.
std::size_t pastNul(std::span<const std::uint8_t> data, std::size_t from)
{
    while (from < data.size() && data[from] != 0)
        ++from;
    return from + 1;
}

// Where the zlib stream of a zTXt, iTXt or iCCP chunk starts; none when the chunk
// holds no compressed text.
std::optional<std::size_t> compressedStart(std::string_view type, std::span<const std::uint8_t> data)
{
    std::size_t at = pastNul(data, 0); // past the keyword or profile name
    if (type == "iTXt") {
        if (at + 2 > data.size() || data[at] == 0)
            return std::nullopt; // iTXt with its text stored plain
        at = pastNul(data, pastNul(data, at + 2)); // past the language tag and translated keyword
    } else {
        ++at; // past the method byte
    }
    return at <= data.size() ? std::optional(at) : std::nullopt;
}

// Inflates the stream, counting what it gives, and stops once `budget` is spent:
// the bytes counted. A stream that is not sound counts what it gave so far.
std::uint64_t inflatedSize(std::span<const std::uint8_t> stream, std::uint64_t budget)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        refuseTooLarge();
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    std::array<Bytef, 1 << 14> scratch{};
    int status = Z_OK;
    while (status == Z_OK && z.total_out <= budget) {
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(scratch.size());
        status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && z.avail_out == scratch.size())
            break; // the input ran out
    }
    const std::uint64_t total = z.total_out;
    inflateEnd(&z);
    return total;
}

} // namespace

bool isPng(const PictureSource& source)
{
    std::array<std::byte, kSignature.size()> head{};
    return source.readAt(0, head) == head.size()
        && std::memcmp(head.data(), kSignature.data(), kSignature.size()) == 0;
}

PngHeader walkPng(const PictureSource& source)
{
    SourceReader reader(source, kSignature.size());
    if (!isPng(source))
        refuseDamaged();
    std::optional<PngHeader> header;
    std::uint64_t imageDataBytes = 0;
    // Compressed metadata, as stored and as inflated.
    std::uint64_t metadataBytes = 0;
    std::uint64_t inflatedMetadataBytes = 0;
    for (;;) {
        const std::uint32_t length = reader.bigEndian32();
        if (length > kLargestChunk)
            refuseDamaged();
        const std::span<const std::uint8_t> typeBytes = reader.bytes(4);
        const std::string type(typeBytes.begin(), typeBytes.end());
        uLong crc = crc32(0, typeBytes.data(), 4);
        if (!header && (type != "IHDR" || length != kHeaderBytes))
            refuseDamaged();

        std::vector<std::uint8_t> kept; // the data of the chunks looked into
        const bool lookInto = type == "IHDR" || isCompressedMetadata(type);
        if (isCompressedMetadata(type) && (metadataBytes += length) > kMaxCompressedMetadataBytes)
            refuseDamaged();
        for (std::uint32_t left = length; left > 0;) {
            const std::size_t piece = std::min<std::size_t>(left, SourceReader::kBufferBytes);
            const std::span<const std::uint8_t> data = reader.bytes(piece);
            crc = crc32(crc, data.data(), static_cast<uInt>(piece));
            if (lookInto)
                kept.insert(kept.end(), data.begin(), data.end());
            left -= static_cast<std::uint32_t>(piece);
        }
        if (reader.bigEndian32() != static_cast<std::uint32_t>(crc))
            refuseDamaged();

        if (type == "IHDR") {
            if (header)
                refuseDamaged();
            header = headerFrom(kept);
            requireAllowedSize(header->width, header->height);
        } else if (type == "IDAT") {
            imageDataBytes += length;
        } else if (type == "IEND") {
            break;
        } else if (isCompressedMetadata(type)) {
            if (const std::optional<std::size_t> start = compressedStart(type, kept)) {
                const std::uint64_t budget = kMaxCompressedMetadataBytes - inflatedMetadataBytes;
                inflatedMetadataBytes += inflatedSize(std::span(kept).subspan(*start), budget);
                if (inflatedMetadataBytes > kMaxCompressedMetadataBytes)
                    refuseDamaged();
            }
        }
    }
    if (imageDataBytes == 0 || inflatedImageBytes(*header) > kMostInflatedPerByte * imageDataBytes)
        refuseDamaged();
    return *header;
}

} // namespace tarvelo
