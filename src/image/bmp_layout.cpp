#include "image/bmp_layout.h"

#include "image/bmp_file.h"
#include "platform/error.h"
#include "platform/messages.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <string>
#include <tuple>
#include <utility>

namespace tarvelo {

namespace {

// The file header: signature, file size, two reserved words, pixel offset.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kPixelOffsetAt = 10;
// The info header follows; its first field is its own size. Offsets are from the
// start of the file.
constexpr std::size_t kInfoBytesAt = 14;
constexpr std::size_t kOs2V1WidthAt = 18;   // 16-bit fields in the 12-byte header
constexpr std::size_t kOs2V1HeightAt = 20;
constexpr std::size_t kOs2V1PlanesAt = 22;
constexpr std::size_t kOs2V1BitsAt = 24;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;
constexpr std::size_t kPlanesAt = 26;
constexpr std::size_t kBitsAt = 28;
constexpr std::size_t kCompressionAt = 30;
constexpr std::size_t kColoursUsedAt = 46;
// Red, green, blue (and alpha) masks: inside the 52-, 56-, V4 and V5 headers,
// right after the 40-byte one.
constexpr std::size_t kMasksAt = 54;

constexpr std::uint32_t kOs2V1InfoBytes = 12;
constexpr std::uint32_t kShortestOs2V2InfoBytes = 16;
constexpr std::uint32_t kLongestOs2V2InfoBytes = 64;
constexpr std::uint32_t kWindowsInfoBytes = 40;
constexpr std::uint32_t kRgbMasksInfoBytes = 52;
constexpr std::uint32_t kRgbaMasksInfoBytes = 56;
constexpr std::uint32_t kV4InfoBytes = 108;
constexpr std::uint32_t kV5InfoBytes = 124;

// Compression numbers. In the OS/2 2.x header 3 means Huffman and 4 RLE24; in the
// Windows headers 4 and 5 mean an embedded JPEG and PNG. None of those is read.
constexpr std::uint32_t kNoCompression = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

constexpr std::size_t kMaskBytes = 4;
constexpr std::size_t kRgbMaskBytes = 3 * kMaskBytes;
constexpr std::size_t kRgbaMaskBytes = 4 * kMaskBytes;
constexpr std::size_t kOs2V1PaletteEntryBytes = 3;   // blue, green, red
constexpr std::size_t kPaletteEntryBytes = 4;        // blue, green, red, unused
constexpr std::uint64_t kRleEndOfBitmapBytes = 2;
constexpr int kRowAlignmentBits = 32;

// The layouts of 16- and 32-bit pixels without bit fields.
constexpr std::array<std::uint32_t, 3> kDefault16BitMasks = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<std::uint32_t, 3> kDefault32BitMasks = {0xFF0000, 0x00FF00, 0x0000FF};

void require(bool sound)
{
    if (!sound)
        throw Error(std::string(messages::kInvalidBitmap));
}

class HeadReader {
public:
    HeadReader(std::span<const std::uint8_t> head, std::size_t end) : head_(head), end_(end) {}

    // A little-endian field; one that lies beyond the header's own size reads as 0.
    std::uint32_t field(std::size_t at, std::size_t bytes) const
    {
        if (at + bytes > end_)
            return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(head_[at + i]) << (8 * i);
        return value;
    }
    std::uint32_t u32(std::size_t at) const { return field(at, 4); }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(field(at, 2)); }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    std::span<const std::uint8_t> head_;
    std::size_t end_;
};

bool hasWindowsInfo(std::uint32_t infoBytes)
{
    return infoBytes == kWindowsInfoBytes || infoBytes == kRgbMasksInfoBytes || infoBytes == kRgbaMasksInfoBytes
        || infoBytes == kV4InfoBytes || infoBytes == kV5InfoBytes;
}

bool isKnownInfoSize(std::uint32_t infoBytes)
{
    return infoBytes == kOs2V1InfoBytes
        || (infoBytes >= kShortestOs2V2InfoBytes && infoBytes <= kLongestOs2V2InfoBytes) || hasWindowsInfo(infoBytes);
}

bool isPixelDepth(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// One run of ones (or none) inside a pixel of `bits` bits.
bool isSoundMask(std::uint32_t mask, int bits)
{
    if (mask == 0)
        return true;
    const std::uint32_t run = mask >> std::countr_zero(mask);
    const bool inside = bits >= 32 || (mask >> bits) == 0;
    return inside && std::has_single_bit(run + 1ULL);
}

struct Info {
    std::uint32_t infoBytes = 0;
    long long width = 0;
    long long height = 0;   // negative: rows stored top-down
    int planes = 0;
    int bits = 0;
    std::uint32_t compression = kNoCompression;
    std::uint32_t coloursUsed = 0;
};

Info readInfo(const HeadReader& head, std::uint32_t infoBytes)
{
    Info info;
    info.infoBytes = infoBytes;
    if (infoBytes == kOs2V1InfoBytes) {
        info.width = head.u16(kOs2V1WidthAt);
        info.height = head.u16(kOs2V1HeightAt);
        info.planes = head.u16(kOs2V1PlanesAt);
        info.bits = head.u16(kOs2V1BitsAt);
        return info;
    }
    info.width = head.i32(kWidthAt);
    info.height = head.i32(kHeightAt);
    info.planes = head.u16(kPlanesAt);
    info.bits = head.u16(kBitsAt);
    info.compression = head.u32(kCompressionAt);
    info.coloursUsed = head.u32(kColoursUsedAt);
    return info;
}

// The coding, and how many bytes of masks follow the info header.
std::pair<BmpCoding, std::size_t> codingOf(const Info& info)
{
    const bool windows = hasWindowsInfo(info.infoBytes);
    switch (info.compression) {
    case kNoCompression:
        if (info.bits <= 8)
            return {BmpCoding::Indexed, 0};
        if (info.bits == 24)
            return {BmpCoding::Bgr24, 0};
        return {info.bits == 16 ? BmpCoding::Masked16 : BmpCoding::Masked32, 0};
    case kRle8:
        require(info.bits == 8);
        return {BmpCoding::Rle8, 0};
    case kRle4:
        require(info.bits == 4);
        return {BmpCoding::Rle4, 0};
    case kBitFields:
    case kAlphaBitFields: {
        require(windows && (info.bits == 16 || info.bits == 32));
        const bool after = info.infoBytes == kWindowsInfoBytes;
        const std::size_t maskBytes = info.compression == kAlphaBitFields ? kRgbaMaskBytes : kRgbMaskBytes;
        return {info.bits == 16 ? BmpCoding::Masked16 : BmpCoding::Masked32, after ? maskBytes : 0};
    }
    default:
        require(false);
        return {};
    }
}

std::array<std::uint32_t, 3> masksOf(const HeadReader& head, const Info& info)
{
    const bool bitFields = info.compression == kBitFields || info.compression == kAlphaBitFields;
    if (!bitFields)
        return info.bits == 16 ? kDefault16BitMasks : kDefault32BitMasks;
    std::array<std::uint32_t, 3> masks{};
    for (std::size_t channel = 0; channel < masks.size(); ++channel) {
        masks[channel] = head.u32(kMasksAt + channel * kMaskBytes);
        require(isSoundMask(masks[channel], info.bits));
    }
    return masks;
}

// The palette's entry count: colours used (0 meaning all that the depth can
// index), never more than fit between the headers and the pixels. Indices
// beyond it are white, the colour of the paper.
void readPalette(std::span<const std::uint8_t> head, const Info& info, std::size_t headersEnd, BmpLayout& layout)
{
    layout.palette.fill(kStoredWhite);
    const std::size_t entryBytes = info.infoBytes == kOs2V1InfoBytes ? kOs2V1PaletteEntryBytes : kPaletteEntryBytes;
    const std::uint64_t indexable = std::uint64_t{1} << info.bits;
    const std::uint64_t wanted = info.coloursUsed == 0 ? indexable : std::min<std::uint64_t>(info.coloursUsed, indexable);
    const std::uint64_t room = (layout.pixelOffset - headersEnd) / entryBytes;
    const std::size_t count = static_cast<std::size_t>(std::min(wanted, room));
    require(headersEnd + count * entryBytes <= head.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = head.data() + headersEnd + i * entryBytes;
        layout.palette[i] = toStored(rgb(entry[2], entry[1], entry[0]));
    }
}

} // namespace

BmpLayout readBmpLayout(std::span<const std::uint8_t> head, std::uint64_t totalBytes)
{
    require(head.size() >= kFileHeaderBytes + kMaskBytes && head[0] == 'B' && head[1] == 'M');
    const HeadReader file(head, head.size());
    const std::uint32_t infoBytes = file.u32(kInfoBytesAt);
    require(isKnownInfoSize(infoBytes));
    const std::size_t infoEnd = kFileHeaderBytes + infoBytes;
    require(head.size() >= infoEnd);
    const HeadReader info(head, infoEnd);

    const Info fields = readInfo(info, infoBytes);
    require(fields.width > 0 && fields.height != 0 && fields.height != INT_MIN);
    require(fields.planes == 1 && isPixelDepth(fields.bits));
    BmpLayout layout;
    std::size_t maskBytesAfter = 0;
    std::tie(layout.coding, maskBytesAfter) = codingOf(fields);
    layout.width = static_cast<int>(fields.width);
    layout.height = static_cast<int>(fields.height < 0 ? -fields.height : fields.height);
    layout.topDown = fields.height < 0;
    layout.bitsPerPixel = fields.bits;
    const bool runLength = layout.coding == BmpCoding::Rle8 || layout.coding == BmpCoding::Rle4;
    // Run-length codes run from the bottom row up and have no top-down form.
    require(!(runLength && layout.topDown));

    // The memory message comes before any judgement of the pixel data: a header
    // that merely claims too much deserves it, however short its file.
    if (static_cast<long long>(layout.width) * layout.height > kMaxImagePixels)
        throw Error(std::string(messages::kOutOfMemory));

    const std::size_t headersEnd = infoEnd + maskBytesAfter;
    require(head.size() >= headersEnd);
    if (layout.coding == BmpCoding::Masked16 || layout.coding == BmpCoding::Masked32)
        layout.masks = masksOf(HeadReader(head, headersEnd), fields);

    layout.pixelOffset = file.u32(kPixelOffsetAt);
    require(layout.pixelOffset >= headersEnd);
    if (runLength) {
        require(totalBytes >= layout.pixelOffset + kRleEndOfBitmapBytes);
    } else {
        const std::uint64_t rowBits = static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(fields.bits);
        layout.rowBytes = (rowBits + kRowAlignmentBits - 1) / kRowAlignmentBits * (kRowAlignmentBits / 8);
        require(totalBytes >= layout.pixelOffset + layout.rowBytes * static_cast<std::uint64_t>(layout.height));
    }
    if (fields.bits <= 8)
        readPalette(head, fields, headersEnd, layout);
    return layout;
}

} // namespace tarvelo
