#include "image/picture_file.h"

#include "image/bmp_encode.h"
#include "image/bmp_file.h"
#include "image/file_extension.h"
#include "image/picture_completeness.h"
#include "image/picture_output.h"
#include "image/qimage_bridge.h"
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/file_input.h"
#include "platform/messages.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string_view>

namespace tarvelo {

namespace {

struct MapFormat {
    std::string_view extension;
    std::string_view qtFormat;
};

// In the order the open dialog lists them.
constexpr MapFormat kQtFormats[] = {
    {"png", "png"}, {"tif", "tiff"}, {"tiff", "tiff"}, {"jpg", "jpeg"},
    {"jpeg", "jpeg"}, {"gif", "gif"}, {"webp", "webp"},
};
constexpr std::string_view kBmpExtension = "bmp";
constexpr std::string_view kPngExtension = "png";
constexpr char kBmpSignature[] = "BM";
constexpr long long kBytesPerPixel = 4;
constexpr long long kBytesPerMebibyte = 1024 * 1024;
// Qt refuses to allocate images above its limit (in MiB); the largest map must fit.
constexpr int kAllocationLimitMebibytes =
    static_cast<int>((kMaxImagePixels * kBytesPerPixel + kBytesPerMebibyte - 1) / kBytesPerMebibyte);
// A compressed picture of the largest map is far smaller than its pixels; a file
// larger than the pixels themselves is not read into memory.
constexpr std::uint64_t kLargestPictureFile = static_cast<std::uint64_t>(kMaxImagePixels * kBytesPerPixel);

bool qtReads(std::string_view qtFormat)
{
    return QImageReader::supportedImageFormats().contains(QByteArray(qtFormat.data(), qtFormat.size()));
}

bool isOpenableQtFormat(std::string_view qtFormat)
{
    return std::ranges::any_of(kQtFormats, [&](const MapFormat& f) { return f.qtFormat == qtFormat; })
        && qtReads(qtFormat);
}

bool isOpenableQtExtension(const std::string& extension)
{
    return std::ranges::any_of(kQtFormats,
                               [&](const MapFormat& f) { return f.extension == extension && qtReads(f.qtFormat); });
}

void allowTheLargestMap()
{
    const int current = QImageReader::allocationLimit();
    if (current != 0 && current < kAllocationLimitMebibytes)
        QImageReader::setAllocationLimit(kAllocationLimitMebibytes);
}

std::vector<std::byte> wholeFile(const std::string& path)
{
    try {
        const FileInput file(path);
        if (file.size() > kLargestPictureFile)
            throw Error(std::string(messages::kOutOfMemory));
        std::vector<std::byte> bytes(file.size());
        if (file.readAt(0, bytes) != bytes.size())
            throw FileError(EIO, path, "read");
        return bytes;
    } catch (const FileError&) {
        throw Error(messages::cannotOpenFile(path));
    }
}

Raster decodeWithQt(std::span<const std::byte> bytes)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    const std::string_view formatName(format.constData(), static_cast<std::size_t>(format.size()));
    if (!isOpenableQtFormat(formatName))
        throw Error(std::string(messages::kInvalidBitmap));

    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The header's word on the size is checked before any pixel memory is taken,
    // and before the file is judged whole: a header that claims too much says so.
    const QSize announced = reader.size();
    if (announced.isValid() && static_cast<long long>(announced.width()) * announced.height() > kMaxImagePixels)
        throw Error(std::string(messages::kOutOfMemory));
    if (!holdsWholePicture(bytes, formatName))
        throw Error(std::string(messages::kInvalidBitmap));
    allowTheLargestMap();
    QImage image;
    if (!reader.read(&image) || image.isNull() || (announced.isValid() && image.size() != announced))
        throw Error(std::string(messages::kInvalidBitmap));
    return rasterFromImage(image);
}

bool hasPixels(const Raster& raster)
{
    return raster.width() > 0 && raster.height() > 0;
}

void encodePng(const Raster& raster, FileOutput& output)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray(kPngExtension.data(), kPngExtension.size()));
    if (!writer.write(readOnlyImage(raster)))
        throw FileError(EIO, output.path(), "encode");
    output.write(std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

PictureEncoding encodingFor(const std::string& path)
{
    if (lowerExtensionOf(path) == kPngExtension)
        return {hasPixels, encodePng};
    return {fitsInBmp, encodeBmpFile};
}

} // namespace

std::vector<std::string> openableExtensions()
{
    std::vector<std::string> extensions{std::string(kBmpExtension)};
    for (const MapFormat& format : kQtFormats)
        if (qtReads(format.qtFormat))
            extensions.emplace_back(format.extension);
    return extensions;
}

Raster readPictureFile(const std::string& path)
{
    const std::string extension = lowerExtensionOf(path);
    if (extension == kBmpExtension)
        return readBmpFile(path);
    if (!isOpenableQtExtension(extension))
        throw Error(messages::unknownExtension(extensionOf(path)));
    return decodePicture(wholeFile(path));
}

Raster decodePicture(std::span<const std::byte> bytes)
{
    try {
        const bool bmp = bytes.size() >= 2 && static_cast<char>(bytes[0]) == kBmpSignature[0]
                      && static_cast<char>(bytes[1]) == kBmpSignature[1];
        return bmp ? readBmpBytes(bytes) : decodeWithQt(bytes);
    } catch (const std::bad_alloc&) {
        throw Error(std::string(messages::kOutOfMemory));
    }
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
    writePictureFiles(std::span(&output, 1));
}

} // namespace tarvelo
