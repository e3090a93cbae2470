#include "image/bmp_file.h"

#include "image/qimage_bridge.h"
#include "platform/error.h"
#include "platform/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstdlib>
#include <cstdint>
#include <new>
#include <optional>

namespace tarvelo {

namespace {

constexpr char kBmpFormat[] = "bmp";
constexpr long long kBytesPerPixel = 4;
constexpr long long kBytesPerMebibyte = 1024 * 1024;
// Qt refuses to allocate images above its limit (in MiB); the largest map must fit.
constexpr int kAllocationLimitMebibytes =
    static_cast<int>((kMaxImagePixels * kBytesPerPixel + kBytesPerMebibyte - 1) / kBytesPerMebibyte);

// Offsets of the header fields that the loader looks at itself: after the 14-byte
// file header comes the info header, whose first field is its own size.
constexpr int kInfoHeaderSizeOffset = 14;
constexpr int kWidthOffset = 18;
constexpr int kOs2HeightOffset = 20;
constexpr int kHeightOffset = 22;
constexpr int kBitCountOffset = 28;
constexpr int kCompressionOffset = 30;
constexpr int kColourMasksOffset = 54;
constexpr int kHeaderBytesNeeded = kColourMasksOffset + 3 * 4;
constexpr char kSignature[] = "BM";
constexpr std::uint32_t kOs2V1InfoHeaderBytes = 12;
constexpr std::uint32_t kOs2V2ShortestInfoHeaderBytes = 16;
constexpr std::uint32_t kWindowsInfoHeaderBytes = 40;
constexpr std::uint32_t kOs2V2InfoHeaderBytes = 64;
constexpr std::uint32_t kV4InfoHeaderBytes = 108;
constexpr std::uint32_t kV5InfoHeaderBytes = 124;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr int kSixteenBits = 16;
constexpr int kChannelBits = 8;
constexpr int kChannelMax = 255;

using ColourMasks = std::array<std::uint32_t, 3>;   // red, green, blue
// The channel layout of a 16-bit bitmap without bit fields: 5-5-5, top bit unused.
constexpr ColourMasks kDefault16BitMasks = {0x7C00, 0x03E0, 0x001F};
using ChannelTable = std::array<std::uint8_t, kChannelMax + 1>;

// What the loader reads from the header before Qt decodes the file.
struct HeaderFacts {
    long long claimedPixels = 0;
    std::optional<ColourMasks> sixteenBitMasks;
};

void requireBmpExtension(const QString& path)
{
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(QLatin1String(kBmpFormat), Qt::CaseInsensitive) != 0)
        throw Error(messages::unknownExtension(extension.toStdString()));
}

void raiseQtAllocationLimit()
{
    const int current = QImageReader::allocationLimit();
    const bool unlimited = current == 0;
    if (!unlimited && current < kAllocationLimitMebibytes)
        QImageReader::setAllocationLimit(kAllocationLimitMebibytes);
}

template <typename T>
T littleEndianAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

std::optional<ColourMasks> sixteenBitMasks(const QByteArray& header, std::uint32_t infoHeaderBytes)
{
    if (infoHeaderBytes < kWindowsInfoHeaderBytes
        || littleEndianAt<std::uint16_t>(header, kBitCountOffset) != kSixteenBits)
        return std::nullopt;
    const auto compression = littleEndianAt<std::uint32_t>(header, kCompressionOffset);
    if (compression == kCompressionNone)
        return kDefault16BitMasks;
    // In the OS/2 header the same number means Huffman coding, not bit fields.
    if (compression != kCompressionBitFields || infoHeaderBytes == kOs2V2InfoHeaderBytes)
        return std::nullopt;
    return ColourMasks{littleEndianAt<std::uint32_t>(header, kColourMasksOffset),
                       littleEndianAt<std::uint32_t>(header, kColourMasksOffset + 4),
                       littleEndianAt<std::uint32_t>(header, kColourMasksOffset + 8)};
}

// The header kinds in use: OS/2 1.x, OS/2 2.x (16 to 64 bytes, Windows 3 to V3
// among them), V4 and V5. Other sizes leave the width and height unknown.
bool isKnownInfoHeader(std::uint32_t infoHeaderBytes)
{
    return infoHeaderBytes == kOs2V1InfoHeaderBytes
        || (infoHeaderBytes >= kOs2V2ShortestInfoHeaderBytes && infoHeaderBytes <= kOs2V2InfoHeaderBytes)
        || infoHeaderBytes == kV4InfoHeaderBytes || infoHeaderBytes == kV5InfoHeaderBytes;
}

// Content that is no BMP gives no facts, and Qt refuses it. Fields beyond the end
// of a short file read as zero.
HeaderFacts readHeaderFacts(QFile& file)
{
    QByteArray header = file.peek(kHeaderBytesNeeded);
    header.resize(kHeaderBytesNeeded, '\0');
    HeaderFacts facts;
    const auto infoHeaderBytes = littleEndianAt<std::uint32_t>(header, kInfoHeaderSizeOffset);
    if (!header.startsWith(kSignature) || !isKnownInfoHeader(infoHeaderBytes))
        return facts;
    if (infoHeaderBytes == kOs2V1InfoHeaderBytes) {
        facts.claimedPixels = static_cast<long long>(littleEndianAt<std::uint16_t>(header, kWidthOffset))
                            * littleEndianAt<std::uint16_t>(header, kOs2HeightOffset);
        return facts;
    }
    // A negative height means rows stored top-down; a negative width is refused by Qt.
    const long long width = littleEndianAt<std::int32_t>(header, kWidthOffset);
    const long long height = littleEndianAt<std::int32_t>(header, kHeightOffset);
    facts.claimedPixels = std::abs(width) * std::abs(height);
    facts.sixteenBitMasks = sixteenBitMasks(header, infoHeaderBytes);
    return facts;
}

// The number of bits of a mask made of one run of ones, or 0 for any other mask.
int runLength(std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const std::uint32_t run = mask >> std::countr_zero(mask);
    return std::has_single_bit(run + 1) ? std::popcount(run) : 0;
}

// Qt widens an n-bit channel by shifting it left, so 5-bit white comes out as 248.
// The top n bits of what Qt gives still hold the channel's value (whether Qt
// shifts or scales); this table spreads that value over 0–255 with rounding.
// Channels of 8 bits or more, and odd masks, stay as Qt decoded them.
ChannelTable wideningTable(std::uint32_t mask)
{
    ChannelTable table{};
    for (int decoded = 0; decoded <= kChannelMax; ++decoded)
        table[decoded] = static_cast<std::uint8_t>(decoded);
    const int bits = runLength(mask);
    if (bits == 0 || bits >= kChannelBits)
        return table;
    const int maxValue = (1 << bits) - 1;
    for (int decoded = 0; decoded <= kChannelMax; ++decoded) {
        const int value = decoded >> (kChannelBits - bits);
        table[decoded] = static_cast<std::uint8_t>((value * kChannelMax + maxValue / 2) / maxValue);
    }
    return table;
}

void widenSixteenBitChannels(Raster& raster, const ColourMasks& masks)
{
    const ChannelTable red = wideningTable(masks[0]);
    const ChannelTable green = wideningTable(masks[1]);
    const ChannelTable blue = wideningTable(masks[2]);
    for (int y = 0; y < raster.height(); ++y) {
        StoredPixel* pixel = raster.row(y);
        for (int x = 0; x < raster.width(); ++x) {
            const Colour c = fromStored(pixel[x]);
            pixel[x] = toStored(rgb(red[redOf(c)], green[greenOf(c)], blue[blueOf(c)]));
        }
    }
}

Raster decode(QFile& file)
{
    // The claimed size is checked from the header itself: Qt refuses some huge
    // headers as invalid, but a header that merely claims too much deserves the
    // memory message, and it must come before any pixel memory is taken.
    const HeaderFacts facts = readHeaderFacts(file);
    if (facts.claimedPixels > kMaxImagePixels)
        throw Error(std::string(messages::kOutOfMemory));
    raiseQtAllocationLimit();
    QImageReader reader(&file, kBmpFormat);
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image))
        throw Error(std::string(messages::kInvalidBitmap));
    Raster raster = rasterFromImage(image);
    if (facts.sixteenBitMasks)
        widenSixteenBitChannels(raster, *facts.sixteenBitMasks);
    return raster;
}

} // namespace

Raster readBmpFile(const std::string& path)
{
    const QString name = QString::fromUtf8(path);
    requireBmpExtension(name);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(messages::cannotOpenFile(path));
    try {
        return decode(file);
    } catch (const std::bad_alloc&) {
        throw Error(std::string(messages::kOutOfMemory));
    }
}

void writeBmpFile(const Raster& raster, const std::string& path)
{
    // QSaveFile writes beside the target and renames over it only on commit, so a
    // failed save leaves any old file as it was. Unbuffered, so that a write cut
    // short (a full disk) shows as an error here instead of being lost in a flush
    // that commit() does not check.
    QSaveFile file(QString::fromUtf8(path));
    QImageWriter writer(&file, kBmpFormat);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writer.write(readOnlyImage(raster))
        || file.error() != QFileDevice::NoError || !file.commit())
        throw Error(messages::cannotCreateFile(path));
}

} // namespace tarvelo
