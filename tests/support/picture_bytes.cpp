/*
 * Produces picture files as bytes for reader tests. Qt's image writer makes the common formats;
 * the rest are assembled by hand: a GIF of literal codes, a TIFF with its directory before its
 * pixels, and PNG and TIFF headers that claim a size but hold no pixels. Little-endian helpers
 * write the GIF and TIFF fields and a big-endian one writes the PNG fields. CodeWriter packs GIF
 * codes, and crc32Of closes PNG chunks.
 */
#include "picture_bytes.h"

#include "image/qimage_bridge.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace tarvelo::test {

namespace {

// Low byte first; only the low 16 bits of the value are kept.
void put16(PictureBytes& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Lowest byte first: 0x12345678 becomes 78 56 34 12.
void put32(PictureBytes& bytes, std::uint32_t value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

// Highest byte first, as PNG fields are written: 13 becomes 00 00 00 0D.
void putBigEndian32(PictureBytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putText(PictureBytes& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Codes of a fixed width, least significant bit first, cut into sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(int width) : width_(width) {}
    // Each code is placed above the pending bits. With width 9, the first code leaves one full
    // byte and 1 bit pending; the second starts at bit 1, makes 10 bits, and leaves 2. Fewer than
    // 8 bits ever stay pending, so a 9-bit code always fits in buffer_.
    void put(unsigned code)
    {
        buffer_ |= code << bits_;
        bits_ += width_;
        while (bits_ >= 8) {
            packed_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    // Flushes the last partial byte with its high bits zero. Then it writes GIF sub-blocks of at
    // most 255 bytes, each after its length, and a zero-length terminator: 600 packed bytes give
    // blocks of 255, 255 and 90, then 0.
    void appendBlocksTo(PictureBytes& bytes)
    {
        if (bits_ > 0)
            packed_.push_back(static_cast<std::uint8_t>(buffer_));
        constexpr std::size_t kBlock = 255;
        for (std::size_t at = 0; at < packed_.size(); at += kBlock) {
            const std::size_t length = std::min(kBlock, packed_.size() - at);
            bytes.push_back(static_cast<std::uint8_t>(length));
            bytes.insert(bytes.end(), packed_.begin() + static_cast<std::ptrdiff_t>(at),
                         packed_.begin() + static_cast<std::ptrdiff_t>(at + length));
        }
        bytes.push_back(0);
    }

private:
    int width_;
    unsigned buffer_ = 0;
    int bits_ = 0;
    PictureBytes packed_;
};

// The CRC-32 of PNG chunks (ISO 3309), bit by bit: a test needs only a few.
std::uint32_t crc32Of(const PictureBytes& bytes, std::size_t from)
{
    // The mask 0u - (crc & 1) is all ones only when the low bit is set, so the reflected
    // polynomial is XORed in exactly then. The register starts at all ones and is inverted at the
    // end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// One 12-byte directory entry. value holds the datum itself, or an offset into the tail when the
// datum needs more than four bytes.
struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type; // 3 short, 4 long
    std::uint32_t count;
    std::uint32_t value;
};

constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;

// A little-endian TIFF: header, the directory right after it, then `tail` (the
// data the entries point into, which starts at `tailOffset`).
PictureBytes tiffOf(const std::vector<TiffEntry>& entries, const PictureBytes& tail)
{
    // "II" marks little-endian and 42 is the TIFF magic number. The directory sits at offset 8,
    // straight after this header.
    PictureBytes bytes;
    putText(bytes, "II");
    put16(bytes, 42);
    put32(bytes, 8);
    put16(bytes, static_cast<std::uint32_t>(entries.size()));
    for (const TiffEntry& entry : entries) {
        put16(bytes, entry.tag);
        put16(bytes, entry.type);
        put32(bytes, entry.count);
        // A single short fills the first two bytes of the value field, followed by zero padding.
        if (entry.type == kShort && entry.count == 1) {
            put16(bytes, entry.value);
            put16(bytes, 0);
        } else {
            put32(bytes, entry.value);
        }
    }
    // A next-directory offset of 0 ends the chain after this one image.
    put32(bytes, 0);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

std::uint32_t tiffTailOffset(std::size_t entries)
{
    // 8 header bytes, plus a 2-byte entry count, 12 bytes per entry, and a 4-byte next offset: 10
    // entries give 134.
    return static_cast<std::uint32_t>(8 + 2 + entries * 12 + 4);
}

} // namespace

// Writes into an in-memory buffer; quality -1 leaves the writer's default. It throws when the
// writer fails, for example when no plugin handles the format.
PictureBytes writtenByQt(const Raster& raster, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(imageFromRaster(raster)))
        throw std::runtime_error(std::string("Qt wrote no ") + format);
    return PictureBytes(bytes.begin(), bytes.end());
}

PictureBytes gifOf(const Raster& raster)
{
    constexpr unsigned kClear = 256;
    constexpr unsigned kEnd = 257;
    constexpr int kCodeWidth = 9;
    constexpr int kCodesBetweenClears = 250;
    // Colours get table slots in the order they are first met in the raster; emplace succeeds only
    // for a colour not yet seen.
    std::map<Colour, unsigned> index;
    std::vector<Colour> table;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (index.emplace(raster.pixel(x, y), static_cast<unsigned>(table.size())).second)
                table.push_back(raster.pixel(x, y));
    if (table.size() > 256)
        throw std::runtime_error("a GIF holds at most 256 colours");
    // Padding to 256 entries matches the table size the flags byte declares; the padding entries
    // are never used by any code.
    table.resize(256, kBlack);

    PictureBytes bytes;
    putText(bytes, "GIF89a");
    put16(bytes, static_cast<std::uint32_t>(raster.width()));
    put16(bytes, static_cast<std::uint32_t>(raster.height()));
    bytes.push_back(0xF7); // a global table of 256 entries, 8 bits a channel
    // Background colour index 0 and no aspect ratio.
    bytes.push_back(0);
    bytes.push_back(0);
    for (const Colour colour : table) {
        bytes.push_back(static_cast<std::uint8_t>(redOf(colour)));
        bytes.push_back(static_cast<std::uint8_t>(greenOf(colour)));
        bytes.push_back(static_cast<std::uint8_t>(blueOf(colour)));
    }
    // Image descriptor: placed at the origin, the same size as the screen, with flags 0 (no local
    // table, no interlace).
    bytes.push_back(0x2C);
    put16(bytes, 0);
    put16(bytes, 0);
    put16(bytes, static_cast<std::uint32_t>(raster.width()));
    put16(bytes, static_cast<std::uint32_t>(raster.height()));
    bytes.push_back(0);
    bytes.push_back(8); // the codes' minimum width
    CodeWriter codes(kCodeWidth);
    // Starting at the limit makes the stream open with a clear code. After a clear, every code but
    // the first adds one decoder table entry from 258 upward, so 250 codes reach at most 506,
    // below 512, and the width stays 9 bits.
    int sinceClear = kCodesBetweenClears;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            if (sinceClear == kCodesBetweenClears) {
                codes.put(kClear);
                sinceClear = 0;
            }
            // Each pixel is sent as its own literal code, so the decoder's growing string table is
            // never needed.
            codes.put(index.at(raster.pixel(x, y)));
            ++sinceClear;
        }
    }
    codes.put(kEnd);
    codes.appendBlocksTo(bytes);
    bytes.push_back(0x3B);
    return bytes;
}

PictureBytes tiffWithDirectoryFirst(const Raster& raster)
{
    const auto width = static_cast<std::uint32_t>(raster.width());
    const auto height = static_cast<std::uint32_t>(raster.height());
    constexpr std::size_t kEntries = 10;
    const std::uint32_t tail = tiffTailOffset(kEntries);
    const std::uint32_t bitsOffset = tail;
    // The tail starts with BitsPerSample, three shorts that are too big for the entry's 4-byte
    // field, so the pixels start 6 bytes later.
    const std::uint32_t pixelsOffset = tail + 6;
    // Three interleaved bytes per pixel.
    const std::uint32_t pixelBytes = width * height * 3;
    // The standard TIFF tags in ascending order: width, length, bits per sample, compression 1
    // (none), photometric 2 (RGB), strip offset, 3 samples per pixel, one strip of all rows, its
    // byte count, and planar configuration 1 (interleaved).
    const std::vector<TiffEntry> entries = {
        {256, kLong, 1, width},        {257, kLong, 1, height},       {258, kShort, 3, bitsOffset},
        {259, kShort, 1, 1},           {262, kShort, 1, 2},           {273, kLong, 1, pixelsOffset},
        {277, kShort, 1, 3},           {278, kLong, 1, height},       {279, kLong, 1, pixelBytes},
        {284, kShort, 1, 1},
    };
    PictureBytes data;
    for (int i = 0; i < 3; ++i)
        put16(data, 8);
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const Colour colour = raster.pixel(x, y);
            data.push_back(static_cast<std::uint8_t>(redOf(colour)));
            data.push_back(static_cast<std::uint8_t>(greenOf(colour)));
            data.push_back(static_cast<std::uint8_t>(blueOf(colour)));
        }
    }
    return tiffOf(entries, data);
}

PictureBytes pngHeaderClaiming(std::uint32_t width, std::uint32_t height)
{
    // The fixed PNG signature.
    PictureBytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 13 is the length of the IHDR data.
    putBigEndian32(bytes, 13);
    putText(bytes, "IHDR");
    putBigEndian32(bytes, width);
    putBigEndian32(bytes, height);
    bytes.insert(bytes.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    constexpr std::size_t kChunkTypeAt = 12;
    // A chunk's CRC covers its type and data but not its length, which is why it starts at byte
    // 12: 8 signature bytes plus a 4-byte length.
    putBigEndian32(bytes, crc32Of(bytes, kChunkTypeAt));
    // The reader takes the header as read once the pixel data begins: an empty chunk of it.
    const std::size_t dataTypeAt = bytes.size() + 4;
    putBigEndian32(bytes, 0);
    putText(bytes, "IDAT");
    // With no data, this CRC covers only the four type bytes.
    putBigEndian32(bytes, crc32Of(bytes, dataTypeAt));
    return bytes;
}

// Declares an 8-bit greyscale image (photometric 1) whose only strip is 16 zero bytes, whatever
// width and height it claims.
PictureBytes tiffHeaderClaiming(std::uint32_t width, std::uint32_t height)
{
    constexpr std::size_t kEntries = 8;
    const std::uint32_t tail = tiffTailOffset(kEntries);
    return tiffOf({{256, kLong, 1, width}, {257, kLong, 1, height}, {258, kShort, 1, 8}, {259, kShort, 1, 1},
                   {262, kShort, 1, 1}, {273, kLong, 1, tail}, {278, kLong, 1, height}, {279, kLong, 1, 16}},
                  PictureBytes(16, 0));
}

} // namespace tarvelo::test
