/*
 * Builds test pictures as byte vectors. Qt's QImageWriter encodes rasters through writtenWith,
 * while other builders assemble PNG chunks, GIF, TIFF and JPEG bytes by hand from the endian
 * writers and the CRC below. scansOf walks a JPEG's markers to find where each scan starts and
 * where the end-of-image marker sits; progressiveJpegWithScans and jpegScanCount both rely on that
 * walk.
 */
#include "hostile_pictures.h"

#include "image/qimage_bridge.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tarvelo::test {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
// qCompress puts the inflated length before the zlib stream.
constexpr int kQtLengthPrefix = 4;

// Writes the low `width` bytes of value, most significant first: 0x0102 with width 2 gives 01 02,
// and with width 4 gives 00 00 01 02.
void putBigEndian(PictureBytes& bytes, std::uint32_t value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes the low `width` bytes least significant first: 0x0102 with width 2 gives 02 01, the order
// of GIF and "II" TIFF fields.
void putLittleEndian(PictureBytes& bytes, std::uint32_t value, int width)
{
    for (int shift = 0; shift < width * 8; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC-32 of PNG chunks, bit by bit.
std::uint32_t crc32Of(PictureBytes::const_iterator from, PictureBytes::const_iterator to)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; from != to; ++from) {
        crc ^= *from;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only on a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// configure runs before write, so settings such as progressive scans or compression take effect;
// an encoder that writes nothing throws rather than giving an empty picture.
PictureBytes writtenWith(const Raster& raster, const char* format, void (*configure)(QImageWriter&))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    configure(writer);
    if (!writer.write(imageFromRaster(raster)))
        throw std::runtime_error(std::string("Qt wrote no ") + format);
    return PictureBytes(bytes.begin(), bytes.end());
}

// Where each scan starts (its SOS marker), and where the last one's data ends.
struct JpegScans {
    std::vector<std::size_t> starts;
    std::size_t end = 0;
};

JpegScans scansOf(const PictureBytes& jpeg)
{
    JpegScans scans;
    // Starts at 2 to step over the start-of-image marker.
    std::size_t i = 2;
    while (i + 1 < jpeg.size()) {
        if (jpeg[i] != kMarker)
            throw std::runtime_error("not a marker");
        const std::uint8_t code = jpeg[i + 1];
        if (code == kEndOfImage) {
            scans.end = i;
            return scans;
        }
        // Without both length bytes the walk stops, and the throw below follows.
        if (i + 3 >= jpeg.size())
            break;
        const std::size_t length = static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
        if (code == kStartOfScan)
            scans.starts.push_back(i);
        // A segment's length counts its own two length bytes but not the marker, hence 2 + length.
        i += 2 + length;
        if (code == kStartOfScan) { // past the entropy-coded data
            // Entropy-coded data ends at the next 0xFF followed by a byte that is neither 0 (a
            // stuffed 0xFF) nor a restart marker 0xD0 to 0xD7.
            while (i + 1 < jpeg.size()
                   && !(jpeg[i] == kMarker && jpeg[i + 1] != 0 && (jpeg[i + 1] < 0xD0 || jpeg[i + 1] > 0xD7)))
                ++i;
        }
    }
    throw std::runtime_error("no end of image");
}

} // namespace

PictureBytes pngChunk(const std::string& type, const PictureBytes& data)
{
    PictureBytes chunk;
    putBigEndian(chunk, static_cast<std::uint32_t>(data.size()), 4);
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and data but not the length, hence begin() + 4.
    putBigEndian(chunk, crc32Of(chunk.begin() + 4, chunk.end()), 4);
    return chunk;
}

PictureBytes withChunksBeforeEnd(const PictureBytes& png, const PictureBytes& chunks)
{
    // An IEND chunk is 12 bytes: length, type and CRC, with no data; the PNG must end with it.
    constexpr std::size_t kEndChunkBytes = 12;
    PictureBytes bytes(png.begin(), png.end() - kEndChunkBytes);
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    bytes.insert(bytes.end(), png.end() - kEndChunkBytes, png.end());
    return bytes;
}

PictureBytes compressedTextChunk(std::uint32_t inflatedBytes)
{
    // Level 9 compression of spaces, so the chunk is small beside what it inflates to.
    const QByteArray stream = qCompress(QByteArray(static_cast<qsizetype>(inflatedBytes), ' '), 9);
    PictureBytes data{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    // qCompress puts a 4-byte length before its zlib stream, which a zTXt chunk does not carry;
    // data is the keyword, its null separator and compression method 0.
    data.insert(data.end(), stream.begin() + kQtLengthPrefix, stream.end());
    return pngChunk("zTXt", data);
}

PictureBytes progressiveJpegWithScans(const Raster& raster, int scans)
{
    const PictureBytes jpeg = writtenWith(raster, "jpeg", [](QImageWriter& w) { w.setProgressiveScanWrite(true); });
    const JpegScans found = scansOf(jpeg);
    const auto count = static_cast<int>(found.starts.size());
    if (count > scans)
        throw std::runtime_error("the writer made more scans than asked for");
    // Everything up to the end-of-image marker is kept; copies of the last scan, from its SOS to
    // that marker, follow. If the writer made 6 scans and 10 are asked for, 4 copies are appended.
    PictureBytes bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(found.end));
    const PictureBytes last(jpeg.begin() + static_cast<std::ptrdiff_t>(found.starts.back()),
                            jpeg.begin() + static_cast<std::ptrdiff_t>(found.end));
    for (int i = count; i < scans; ++i)
        bytes.insert(bytes.end(), last.begin(), last.end());
    bytes.insert(bytes.end(), {kMarker, kEndOfImage});
    return bytes;
}

int jpegScanCount(const PictureBytes& jpeg)
{
    return static_cast<int>(scansOf(jpeg).starts.size());
}

PictureBytes cutWithEndMarker(const PictureBytes& jpeg, std::size_t kept)
{
    // kept must not exceed jpeg.size().
    PictureBytes bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(kept));
    bytes.insert(bytes.end(), {kMarker, kEndOfImage});
    return bytes;
}

PictureBytes jpegFrameWithoutScan(std::uint16_t width, std::uint16_t height)
{
    PictureBytes bytes{kMarker, 0xD8};
    // One quantisation table of ones.
    bytes.insert(bytes.end(), {kMarker, 0xDB, 0, 67, 0});
    bytes.insert(bytes.end(), 64, 1);
    // A baseline frame of one grey component.
    bytes.insert(bytes.end(), {kMarker, 0xC0, 0, 11, 8});
    putBigEndian(bytes, height, 2);
    putBigEndian(bytes, width, 2);
    bytes.insert(bytes.end(), {1, 1, 0x11, 0});
    bytes.insert(bytes.end(), {kMarker, kEndOfImage});
    return bytes;
}

PictureBytes gifScreenWithDot(std::uint16_t width, std::uint16_t height)
{
    PictureBytes bytes{'G', 'I', 'F', '8', '9', 'a'};
    putLittleEndian(bytes, width, 2);
    putLittleEndian(bytes, height, 2);
    bytes.insert(bytes.end(), {0x80, 1, 0});         // a global table of 2 colours, background 1
    bytes.insert(bytes.end(), {255, 0, 0, 0, 255, 0}); // red, green
    // An image descriptor at left 0, top 0, 1 x 1, with no local table.
    bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    // Codes of 3 bits from a minimum width of 2: clear (4), index 0, end (5).
    constexpr std::uint32_t kCodes = 4 | 0 << 3 | 5 << 6;
    // The codes make 4 + 0 * 8 + 5 * 64 = 324 = 0x144, so the block holds 0x44 and 0x01; the bytes
    // are minimum code size 2, a block of 2 bytes, and the zero terminator.
    bytes.insert(bytes.end(), {2, 2, static_cast<std::uint8_t>(kCodes), static_cast<std::uint8_t>(kCodes >> 8), 0});
    bytes.push_back(0x3B);
    return bytes;
}

PictureBytes tiffWithOverrunningPackBits()
{
    constexpr std::uint32_t kWidth = 8;
    constexpr std::uint32_t kHeight = 2;
    constexpr std::uint32_t kLiteral = 128; // the longest literal run, beyond the strip's 16 bytes
    constexpr std::uint16_t kShort = 3;
    constexpr std::uint16_t kLong = 4;
    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;
        std::uint32_t value;
    };
    constexpr std::uint32_t kEntries = 9;
    // The header (8), entry count (2), 9 entries of 12 bytes and the next-directory offset (4) put
    // the strip at byte 122.
    constexpr std::uint32_t kDataOffset = 8 + 2 + kEntries * 12 + 4;
    const Entry entries[kEntries] = {
        {256, kShort, kWidth}, {257, kShort, kHeight}, {258, kShort, 8},           {259, kShort, 32773},
        {262, kShort, 1},      {273, kLong, kDataOffset}, {277, kShort, 1},        {278, kShort, kHeight},
        {279, kLong, 1 + kLiteral},
    };
    PictureBytes bytes{'I', 'I', 42, 0};
    putLittleEndian(bytes, 8, 4);
    putLittleEndian(bytes, kEntries, 2);
    for (const Entry& entry : entries) {
        putLittleEndian(bytes, entry.tag, 2);
        putLittleEndian(bytes, entry.type, 2);
        putLittleEndian(bytes, 1, 4);
        // A SHORT value fills 2 bytes of the 4-byte value field, and the zero after it pads the
        // rest.
        putLittleEndian(bytes, entry.value, entry.type == kShort ? 2 : 4);
        if (entry.type == kShort)
            putLittleEndian(bytes, 0, 2);
    }
    putLittleEndian(bytes, 0, 4);
    // A PackBits header of 127 announces a literal run of 128 bytes, while 8 x 2 grey pixels need
    // only 16.
    bytes.push_back(static_cast<std::uint8_t>(kLiteral - 1));
    for (std::uint32_t i = 0; i < kLiteral; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 2));
    return bytes;
}

PictureBytes lzwTiff(const Raster& raster)
{
    constexpr int kLzw = 1; // Qt's numbering of TIFF compressions
    return writtenWith(raster, "tiff", [](QImageWriter& w) { w.setCompression(kLzw); });
}

PictureBytes lzwTiffWithBadCodes(const Raster& raster)
{
    PictureBytes bytes = lzwTiff(raster);
    // The writer puts the strips first and the directory last.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 4),
              bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 4 + 16), 0xFF);
    return bytes;
}

} // namespace tarvelo::test
