#include "image/bmp_file.h"

#include "image/bmp_decode.h"
#include "image/bmp_encode.h"
#include "image/bmp_source.h"
#include "image/picture_output.h"
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/file_input.h"
#include "platform/messages.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvelo {

namespace {

constexpr std::string_view kBmpExtension = "bmp";

// What follows the last dot of the file's name; "" for a name without one.
std::string extensionOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void requireBmpExtension(const std::string& path)
{
    const std::string extension = extensionOf(path);
    const bool isBmp = std::ranges::equal(extension, kBmpExtension, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    if (!isBmp)
        throw Error(messages::unknownExtension(extension));
}

Raster decodeOrRunOutOfMemory(BmpSource& source)
{
    try {
        return decodeBmp(source);
    } catch (const std::bad_alloc&) {
        throw Error(std::string(messages::kOutOfMemory));
    }
}

} // namespace

Raster readBmpFile(const std::string& path)
{
    requireBmpExtension(path);
    try {
        const FileInput file(path);
        FileBmpSource source(file);
        return decodeOrRunOutOfMemory(source);
    } catch (const FileError&) {
        throw Error(messages::cannotOpenFile(path));
    }
}

Raster readBmpBytes(std::span<const std::byte> bytes)
{
    MemoryBmpSource source(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return decodeOrRunOutOfMemory(source);
}

void writeBmpFile(const Raster& raster, const std::string& path)
{
    const BmpOutput output{raster, path};
    writeBmpFiles(std::span(&output, 1));
}

void writeBmpFiles(std::span<const BmpOutput> outputs)
{
    std::vector<EncodedOutput> encoded;
    encoded.reserve(outputs.size());
    for (const BmpOutput& output : outputs)
        encoded.push_back({output.raster, output.path, PictureEncoding{fitsInBmp, encodeBmpFile}});
    writeEncodedOutputs(encoded);
}

} // namespace tarvelo
