/*
 * Checks a GIF's block structure and records where its parts lie, so that the decoder can return
 * to them. walkGif reads the screen header and global table, then steps through extensions and
 * images to the trailer, skipping every chain of sub-blocks. A graphic control extension's
 * transparent index is handed to the next image only. Only the first image is kept, but later ones
 * are still walked, so damage in them refuses the file too.
 */
#include "image/gif_structure.h"

#include "image/picture_refusal.h"

#include <array>
#include <cstring>

namespace tarvelo {

namespace {

// The arrays also hold a terminating zero; only the first 6 bytes are compared.
constexpr char kSignature87[] = "GIF87a";
constexpr char kSignature89[] = "GIF89a";
constexpr std::size_t kSignatureBytes = 6;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kGraphicControlBytes = 4;
constexpr std::uint8_t kTableFlag = 0x80;
constexpr std::uint8_t kInterlaceFlag = 0x40;
constexpr std::uint8_t kTableSizeBits = 0x07;
constexpr std::uint8_t kTransparencyFlag = 0x01;
constexpr int kBytesPerColour = 3;
// A code size below 2 or above 8 is not allowed: codes start one bit wider and
// may not pass 12 bits.
constexpr int kSmallestCodeSize = 2;
constexpr int kLargestCodeSize = 8;

GifColourTable tableAfter(SourceReader& reader, std::uint8_t packed)
{
    if ((packed & kTableFlag) == 0)
        return {};
    // The table's offset is noted before its bytes are skipped. Size bits n give 2 << n colours,
    // from 2 for 0 to 256 for 7.
    const GifColourTable table{reader.position(), 2 << (packed & kTableSizeBits)};
    reader.skip(static_cast<std::uint64_t>(table.colours) * kBytesPerColour);
    return table;
}

void skipSubBlocks(SourceReader& reader)
{
    // Each sub-block is a length byte and that many bytes; a length of 0 ends the chain.
    for (std::uint8_t length = reader.byte(); length != 0; length = reader.byte())
        reader.skip(length);
}

constexpr int kNoTransparency = -1;

// The transparent index a graphic control extension gives the next image, if any.
int readExtension(SourceReader& reader)
{
    // Only a graphic control extension is read; any other kind has its sub-blocks skipped unread.
    const std::uint8_t label = reader.byte();
    int transparent = kNoTransparency;
    if (label == kGraphicControl) {
        const std::uint8_t length = reader.byte();
        // A first length of 0 is already the chain's terminator, so nothing is left to skip.
        if (length == 0)
            return kNoTransparency;
        const std::span<const std::uint8_t> block = reader.bytes(length);
        // Block byte 0 carries the transparency flag in bit 0, and byte 3 holds the index; shorter
        // blocks give no transparency.
        if (length >= kGraphicControlBytes && (block[0] & kTransparencyFlag))
            transparent = block[3];
    }
    skipSubBlocks(reader);
    return transparent;
}

} // namespace

bool isGif(const PictureSource& source)
{
    std::array<std::byte, kSignatureBytes> head{};
    // A source shorter than 6 bytes is not a GIF.
    return source.readAt(0, head) == head.size()
        && (std::memcmp(head.data(), kSignature87, kSignatureBytes) == 0
            || std::memcmp(head.data(), kSignature89, kSignatureBytes) == 0);
}

GifLayout walkGif(const PictureSource& source)
{
    if (!isGif(source))
        refuseDamaged();
    SourceReader reader(source, kSignatureBytes);
    GifLayout layout;
    layout.width = reader.littleEndian16();
    layout.height = reader.littleEndian16();
    const std::uint8_t packed = reader.byte();
    layout.backgroundIndex = reader.byte();
    reader.byte(); // pixel aspect ratio
    requireAllowedSize(static_cast<std::uint64_t>(layout.width), static_cast<std::uint64_t>(layout.height));
    layout.globalTable = tableAfter(reader, packed);

    bool imageSeen = false;
    int transparent = kNoTransparency;
    for (;;) {
        const std::uint8_t introducer = reader.byte();
        if (introducer == kTrailer)
            break;
        if (introducer == kExtension) {
            transparent = readExtension(reader);
            continue;
        }
        if (introducer != kImage)
            refuseDamaged();
        GifFrame frame;
        frame.left = reader.littleEndian16();
        frame.top = reader.littleEndian16();
        frame.width = reader.littleEndian16();
        frame.height = reader.littleEndian16();
        const std::uint8_t imagePacked = reader.byte();
        frame.interlaced = (imagePacked & kInterlaceFlag) != 0;
        frame.localTable = tableAfter(reader, imagePacked);
        frame.transparentIndex = transparent;
        // The reset keeps the transparency to this image alone, not the ones after it.
        transparent = kNoTransparency;
        frame.minimumCodeSize = reader.byte();
        if (frame.minimumCodeSize < kSmallestCodeSize || frame.minimumCodeSize > kLargestCodeSize)
            refuseDamaged();
        // The decoder starts at the first sub-block's length byte.
        frame.dataOffset = reader.position();
        skipSubBlocks(reader);
        if (!imageSeen) {
            if (frame.width == 0 || frame.height == 0)
                refuseDamaged();
            layout.first = frame;
            imageSeen = true;
        }
    }
    if (!imageSeen)
        refuseDamaged();
    // A screen without size is shown as large as the first image, which then
    // stands at its corner.
    if (layout.width == 0 || layout.height == 0) {
        layout.width = layout.first.width;
        layout.height = layout.first.height;
        layout.first.left = 0;
        layout.first.top = 0;
        // The size is checked again, since the screen has just taken the first image's size.
        requireAllowedSize(static_cast<std::uint64_t>(layout.width), static_cast<std::uint64_t>(layout.height));
    }
    return layout;
}

} // namespace tarvelo
