#include "bmp_bytes.h"

#include "image/bmp_file.h"
#include "platform/error.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

namespace tarvelo::test {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kMasksAt = 54;
constexpr std::uint32_t kOs2V1InfoBytes = 12;
constexpr std::uint32_t kWindowsInfoBytes = 40;

void put(Bytes& bytes, std::size_t at, std::uint64_t value, std::size_t size)
{
    if (bytes.size() < at + size)
        bytes.resize(at + size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

Bytes bmpBytes(const BmpSpec& spec)
{
    Bytes bytes(kFileHeaderBytes + spec.infoBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 14, spec.infoBytes, 4);
    if (spec.infoBytes == kOs2V1InfoBytes) {
        put(bytes, 18, static_cast<std::uint16_t>(spec.width), 2);
        put(bytes, 20, static_cast<std::uint16_t>(spec.height), 2);
        put(bytes, 22, spec.planes, 2);
        put(bytes, 24, spec.bits, 2);
    } else {
        put(bytes, 18, static_cast<std::uint32_t>(spec.width), 4);
        put(bytes, 22, static_cast<std::uint32_t>(spec.height), 4);
        put(bytes, 26, spec.planes, 2);
        put(bytes, 28, spec.bits, 2);
        if (spec.infoBytes >= 20)
            put(bytes, 30, spec.compression, 4);
        if (spec.infoBytes >= 36)
            put(bytes, 46, spec.coloursUsed, 4);
    }
    if (!spec.masks.empty() && spec.infoBytes < kWindowsInfoBytes)
        throw std::invalid_argument("masks need a header of 40 bytes or more");
    for (std::size_t i = 0; i < spec.masks.size(); ++i)
        put(bytes, kMasksAt + 4 * i, spec.masks[i], 4);
    bytes.insert(bytes.end(), spec.palette.begin(), spec.palette.end());
    const std::uint32_t offset = spec.pixelOffset.value_or(static_cast<std::uint32_t>(bytes.size()));
    // An offset inside the headers leaves them whole: the pixels follow them.
    bytes.resize(std::max<std::size_t>(bytes.size(), offset));
    put(bytes, 10, offset, 4);
    bytes.insert(bytes.end(), spec.pixels.begin(), spec.pixels.end());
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
    try {
        decoded(bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "(decoded)";
}

Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace tarvelo::test
