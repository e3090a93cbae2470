/*
 * Assembles BMP files byte by byte from a BmpFields description, so tests can build sound headers
 * or deliberately broken ones, and decodes byte buffers with readBmpBytes. bmpBytes writes the
 * 14-byte file header and the info header, then the masks, palette and pixels. It fills in the
 * pixel offset and the file size once the layout is known. refusalOf wraps a decode in
 * errorMessageOf and returns the message thrown, or "(decoded)" if nothing was thrown.
 */
#include "bmp_bytes.h"

#include "error_message.h"
#include "image/bmp_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

namespace tarvelo::test {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
// The masks follow a 40-byte info header directly: 14 + 40 = 54.
constexpr std::size_t kMasksAt = 54;
constexpr std::uint32_t kOs2V1InfoBytes = 12;
constexpr std::uint32_t kWindowsInfoBytes = 40;

// Writes value little-endian into size bytes at at, first growing the buffer with zeros where
// needed. Bits above size bytes are dropped.
void put(Bytes& bytes, std::size_t at, std::uint64_t value, std::size_t size)
{
    if (bytes.size() < at + size)
        bytes.resize(at + size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

Bytes bmpBytes(const BmpFields& fields)
{
    // Every field that is not written stays zero, such as the file header's reserved bytes and the
    // resolution fields.
    Bytes bytes(kFileHeaderBytes + fields.infoBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 14, fields.infoBytes, 4);
    if (fields.infoBytes == kOs2V1InfoBytes) {
        // The OS/2 1.x header holds a 16-bit width and height at 18 and 20. The casts keep the low
        // 16 bits, so a width of -1 is stored as 0xFFFF.
        put(bytes, 18, static_cast<std::uint16_t>(fields.width), 2);
        put(bytes, 20, static_cast<std::uint16_t>(fields.height), 2);
        put(bytes, 22, fields.planes, 2);
        put(bytes, 24, fields.bits, 2);
    } else {
        put(bytes, 18, static_cast<std::uint32_t>(fields.width), 4);
        put(bytes, 22, static_cast<std::uint32_t>(fields.height), 4);
        put(bytes, 26, fields.planes, 2);
        put(bytes, 28, fields.bits, 2);
        // A short header such as a 24-byte OS/2 2.x one carries a compression field but not
        // colours used, which occupies bytes 46 to 49 and so needs 36 bytes of header.
        if (fields.infoBytes >= 20)
            put(bytes, 30, fields.compression, 4);
        if (fields.infoBytes >= 36)
            put(bytes, 46, fields.coloursUsed, 4);
    }
    // Otherwise masks written at 54 would land past the end of a short header.
    if (!fields.masks.empty() && fields.infoBytes < kWindowsInfoBytes)
        throw std::invalid_argument("masks need a header of 40 bytes or more");
    for (std::size_t i = 0; i < fields.masks.size(); ++i)
        put(bytes, kMasksAt + 4 * i, fields.masks[i], 4);
    bytes.insert(bytes.end(), fields.palette.begin(), fields.palette.end());
    // With no pixelOffset, the pixels start right after the palette: 14 + 40 + 8 = 62 for two
    // colours.
    const std::uint32_t offset = fields.pixelOffset.value_or(static_cast<std::uint32_t>(bytes.size()));
    // An offset inside the headers leaves them whole: the pixels follow them.
    bytes.resize(std::max<std::size_t>(bytes.size(), offset));
    // This is written after the resize, so the field holds the offset asked for even when it
    // points inside the headers.
    put(bytes, 10, offset, 4);
    bytes.insert(bytes.end(), fields.pixels.begin(), fields.pixels.end());
    // The file size is written last, once every byte is in place: 54 bytes of headers and 64 of
    // pixels give 118.
    put(bytes, 2, bytes.size(), 4);
    return bytes;
}

Bytes paletteOf(const std::vector<Colour>& colours)
{
    Bytes entries;
    for (Colour c : colours)
        entries.insert(entries.end(), {static_cast<std::uint8_t>(blueOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                                       static_cast<std::uint8_t>(redOf(c)), 0});
    return entries;
}

Raster decoded(const Bytes& bytes)
{
    return readBmpBytes(std::as_bytes(std::span(bytes)));
}

std::string refusalOf(const Bytes& bytes)
{
    const std::string message = errorMessageOf([&] { decoded(bytes); });
    // kNoError means the decode threw nothing.
    return message == kNoError ? "(decoded)" : message;
}

} // namespace tarvelo::test
