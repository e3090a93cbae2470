/*
 * Connects BMP decoding and encoding to files and memory, and turns their failures into user
 * messages. Reading checks the extension before the file is opened, then decodes through a
 * file-backed source; an out-of-memory during decoding becomes kOutOfMemory. Writing passes the
 * raster, with fitsInBmp and encodeBmp, as a single entry to the shared encoded-output writer.
 */
#include "image/bmp_file.h"

#include "image/bmp_decode.h"
#include "image/bmp_encode.h"
#include "image/bmp_source.h"
#include "image/file_extension.h"
#include "image/picture_output.h"
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/file_input.h"
#include "platform/messages.h"

#include <new>
#include <optional>
#include <span>
#include <string_view>

namespace tarvelo {

namespace {

constexpr std::string_view kBmpExtension = "bmp";

void requireBmpExtension(const std::string& path)
{
    if (lowerExtensionOf(path) != kBmpExtension)
        throw Error(messages::unknownExtension(extensionOf(path)));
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
    // The try also spans decoding, so a FileError raised while pixels are being read reports
    // cannotOpenFile, just as a failure to open does.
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
    // The bytes are viewed as unsigned bytes without being copied, so they must stay alive until
    // decoding returns.
    MemoryBmpSource source(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return decodeOrRunOutOfMemory(source);
}

void writeBmpFile(const Raster& raster, const std::string& path)
{
    const EncodedOutput output{raster, path, PictureEncoding{fitsInBmp, encodeBmp}};
    writeEncodedOutputs(std::span(&output, 1));
}

} // namespace tarvelo
