/*
 * Maps file extensions to the readers and writers of pictures. Reading sends ".bmp" to readBmpFile
 * and every other listed extension to decodePictureSource over the opened file. Writing picks, for
 * each path, either a PNG encoder through Qt or the BMP encoder. It then hands every output to
 * writeEncodedOutputs so they succeed or fail together.
 */
#include "image/picture_file.h"

#include "image/bmp_encode.h"
#include "image/bmp_file.h"
#include "image/file_extension.h"
#include "image/picture_decode.h"
#include "image/picture_output.h"
#include "image/picture_source.h"
#include "image/qimage_bridge.h"
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/file_input.h"
#include "platform/messages.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tarvelo {

namespace {

constexpr std::string_view kBmpExtension = "bmp";
constexpr std::string_view kPngExtension = "png";
// In the order the open dialog lists them.
constexpr std::string_view kOpenableExtensions[] = {kBmpExtension, kPngExtension, "tif", "tiff",
                                                    "jpg",         "jpeg",        "gif", "webp"};

bool isOpenableExtension(const std::string& extension)
{
    // Compared exactly, so the caller passes an extension that is already lower-cased.
    return std::ranges::find(kOpenableExtensions, extension) != std::end(kOpenableExtensions);
}

bool hasPixels(const Raster& raster)
{
    // The PNG fit test refuses only a raster with no pixels.
    return raster.width() > 0 && raster.height() > 0;
}

void encodePng(const Raster& raster, ByteSink& output)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray(kPngExtension.data(), kPngExtension.size()));
    // The whole PNG is built in memory first, so a Qt failure throws EncodingFailed before any
    // byte reaches the output.
    if (!writer.write(readOnlyImage(raster)))
        throw EncodingFailed();
    output.write(std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

PictureEncoding encodingFor(const std::string& path)
{
    // Only a "png" extension in any case selects PNG: "map.PNG" is written as PNG, while "map.jpg"
    // or a name with no extension is written as BMP.
    if (lowerExtensionOf(path) == kPngExtension)
        return {hasPixels, encodePng};
    return {fitsInBmp, encodeBmp};
}

} // namespace

std::vector<std::string> openableExtensions()
{
    return {std::begin(kOpenableExtensions), std::end(kOpenableExtensions)};
}

Raster readPictureFile(const std::string& path)
{
    const std::string extension = lowerExtensionOf(path);
    // The BMP case is checked before the openable test and before the file is opened, so ".bmp"
    // keeps readBmpFile's own errors.
    if (extension == kBmpExtension)
        return readBmpFile(path);
    if (!isOpenableExtension(extension))
        throw Error(messages::unknownExtension(extensionOf(path)));
    try {
        const FileInput file(path);
        return decodePictureSource(FilePictureSource(file));
    } catch (const FileError&) {
        throw Error(messages::cannotOpenFile(path));
    }
}

Raster decodePicture(std::span<const std::byte> bytes)
{
    return decodePictureSource(MemoryPictureSource(bytes));
}

void writePictureFiles(std::span<const PictureOutput> outputs)
{
    std::vector<EncodedOutput> encoded;
    encoded.reserve(outputs.size());
    for (const PictureOutput& output : outputs)
        encoded.push_back({output.raster, output.path, encodingFor(output.path)});
    writeEncodedOutputs(encoded);
}

void writePictureFile(const Raster& raster, const std::string& path)
{
    const PictureOutput output{raster, path};
    // A single picture goes through the same path as a batch.
    writePictureFiles(std::span(&output, 1));
}

} // namespace tarvelo
