/*
 * Decodes the first image of a walked GIF into a raster the size of its screen, which is first
 * filled with the background. SubBlockBits draws codes of growing width from the image's
 * sub-blocks. decodeCodes expands those codes by LZW into colour indices, and FrameRows places
 * each finished row through the palette, undoing interlacing and clipping to the screen. An image
 * that yields too few rows refuses the file.
 */
#include "image/gif_decode.h"

#include "image/picture_refusal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tarvelo {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableCapacity = 1 << kMaxCodeBits;
constexpr int kMaxColours = 256;
constexpr int kBytesPerColour = 3;
// Interlaced rows come in four passes: first row and step of each.
constexpr int kInterlacePasses[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

using Palette = std::array<StoredPixel, kMaxColours>;

// Every entry starts white, so an index past a table of 4 colours draws white, and a table of 0
// colours gives a palette that is all white.
Palette paletteOf(const PictureSource& source, const GifColourTable& table)
{
    Palette palette;
    palette.fill(kStoredWhite);
    if (table.colours == 0)
        return palette;
    SourceReader reader(source, table.offset);
    const std::span<const std::uint8_t> bytes = reader.bytes(static_cast<std::size_t>(table.colours) * kBytesPerColour);
    for (int i = 0; i < table.colours; ++i) {
        const std::uint8_t* c = bytes.data() + i * kBytesPerColour;
        palette[static_cast<std::size_t>(i)] = toStored(rgb(c[0], c[1], c[2]));
    }
    return palette;
}

// The coded bytes of an image, read through its chain of sub-blocks.
class SubBlockBits {
public:
    SubBlockBits(const PictureSource& source, std::uint64_t offset) : reader_(source, offset) {}

    // The next code of `width` bits, least significant bit first; none once the
    // chain has ended.
    std::optional<int> code(int width)
    {
        while (bitCount_ < width) {
            if (left_ == 0) {
                if (ended_ || (left_ = reader_.byte()) == 0) {
                    ended_ = true;
                    return std::nullopt;
                }
            }
            // Fewer than width bits are held before a byte is added, and at most 11 + 8 = 19 after
            // it, so the 32-bit buffer never overflows.
            bits_ |= static_cast<std::uint32_t>(reader_.byte()) << bitCount_;
            bitCount_ += 8;
            --left_;
        }
        // For width 3 and held bits 10110, the code is 110 = 6, and bits 10 stay for the next
        // call.
        const int code = static_cast<int>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return code;
    }

private:
    SourceReader reader_;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    int left_ = 0; // bytes left in the current sub-block
    bool ended_ = false;
};

// Puts the image's rows in place, in the order the file gives them.
class FrameRows {
public:
    FrameRows(const GifFrame& frame, const Palette& palette, Raster& raster)
        : frame_(frame), palette_(palette), raster_(raster), row_(static_cast<std::size_t>(frame.width))
    {
    }

    // Adds decoded indices; those past the image's last pixel are let go.
    void add(const std::uint8_t* indices, int count)
    {
        while (count > 0 && rowsDone_ < frame_.height) {
            // A run of indices may span rows: with width 10, 8 filled and 5 given, 2 finish this
            // row and 3 start the next.
            const int taken = std::min(count, frame_.width - filled_);
            std::copy(indices, indices + taken, row_.begin() + filled_);
            filled_ += taken;
            indices += taken;
            count -= taken;
            if (filled_ == frame_.width)
                flushRow();
        }
    }

    bool complete() const { return rowsDone_ == frame_.height; }

private:
    // Maps the nth row decoded to its row in the image. For height 10 the passes hold 2, 1, 2 and
    // 5 rows, so n = 3 skips 2 and then 1 and gives 2, the third pass's first row.
    int rowInFrame(int n) const
    {
        if (!frame_.interlaced)
            return n;
        for (const auto& pass : kInterlacePasses) {
            const int rows = (frame_.height - pass[0] + pass[1] - 1) / pass[1];
            if (n < rows)
                return pass[0] + n * pass[1];
            n -= std::max(rows, 0);
        }
        return n;
    }

    void flushRow()
    {
        // Rows below the screen, or an image that starts right of it, are counted but not drawn.
        // The width stops at the screen's right edge.
        const int y = frame_.top + rowInFrame(rowsDone_);
        if (y < raster_.height() && frame_.left < raster_.width()) {
            StoredPixel* out = raster_.row(y) + frame_.left;
            const int width = std::min(frame_.width, raster_.width() - frame_.left);
            for (int x = 0; x < width; ++x) {
                const int index = row_[static_cast<std::size_t>(x)];
                // An index is a byte and the palette has 256 entries, so every index reads a
                // defined colour. With no transparency the index is -1 and never matches.
                out[x] = index == frame_.transparentIndex ? kStoredWhite : palette_[static_cast<std::size_t>(index)];
            }
        }
        ++rowsDone_;
        filled_ = 0;
    }

    const GifFrame& frame_;
    const Palette& palette_;
    Raster& raster_;
    std::vector<std::uint8_t> row_;
    int filled_ = 0;
    int rowsDone_ = 0;
};

// Variable-width LZW as GIF codes it: a clear code resets the table, the table
// stops growing once full, and a code one past the table's end repeats the last
// string with its own first byte.
void decodeCodes(SubBlockBits& bits, int minimumCodeSize, FrameRows& rows)
{
    // With minimum code size 2, clear is 4 and end is 5. The first new entry is 6, and codes start
    // 3 bits wide.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    // Each entry is its prefix entry plus one suffix byte. first and length are kept so that a
    // string's first byte and size need no walk.
    std::array<std::uint16_t, kTableCapacity> prefix{};
    std::array<std::uint8_t, kTableCapacity> suffix{};
    std::array<std::uint8_t, kTableCapacity> first{};
    std::array<std::uint16_t, kTableCapacity> length{};
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<std::size_t>(i)] = first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        length[static_cast<std::size_t>(i)] = 1;
    }
    std::array<std::uint8_t, kTableCapacity> string{};
    int width = minimumCodeSize + 1;
    int next = end + 1;
    int previous = -1;
    while (!rows.complete()) {
        const std::optional<int> read = bits.code(width);
        // Running out of data or meeting the end code only stops decoding; decodeGif then refuses
        // the file if rows are still missing.
        if (!read || *read == end)
            return;
        const int code = *read;
        if (code == clear) {
            width = minimumCodeSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        // After a clear, the first code has no string to extend, so it must be a root index below
        // clear.
        if (previous < 0) {
            if (code >= clear)
                refuseDamaged();
            const auto index = static_cast<std::uint8_t>(code);
            rows.add(&index, 1);
            previous = code;
            continue;
        }
        // next is the one code that may be unknown. At 4096 no entry is being built, so next
        // cannot be named.
        if (code > next || (code == next && next == kTableCapacity))
            refuseDamaged();
        // A code equal to next spells the previous string plus that string's first byte: after "a
        // b", it gives "a b a".
        const int known = code == next ? previous : code;
        // Spell the string out backwards from its last byte.
        const int count = length[static_cast<std::size_t>(known)] + (code == next ? 1 : 0);
        int at = length[static_cast<std::size_t>(known)];
        for (int c = known; at > 0; c = prefix[static_cast<std::size_t>(c)])
            string[static_cast<std::size_t>(--at)] = suffix[static_cast<std::size_t>(c)];
        if (code == next)
            string[static_cast<std::size_t>(count - 1)] = first[static_cast<std::size_t>(previous)];
        // Codes widen when next reaches 2^width: at width 3, adding entry 7 makes next 8 and codes
        // become 4 bits wide. At 4096 entries the table stops growing, and width stays 12 until a
        // clear.
        if (next < kTableCapacity) {
            const auto n = static_cast<std::size_t>(next);
            prefix[n] = static_cast<std::uint16_t>(previous);
            suffix[n] = string[0];
            first[n] = first[static_cast<std::size_t>(previous)];
            length[n] = static_cast<std::uint16_t>(length[static_cast<std::size_t>(previous)] + 1);
            ++next;
            if (next == (1 << width) && width < kMaxCodeBits)
                ++width;
        }
        rows.add(string.data(), count);
        previous = code;
    }
}

} // namespace

Raster decodeGif(const PictureSource& source, const GifLayout& layout)
{
    const GifFrame& frame = layout.first;
    const Palette global = paletteOf(source, layout.globalTable);
    const Palette palette = frame.localTable.colours > 0 ? paletteOf(source, frame.localTable) : global;
    // The screen's background colour is used only with a global table and no transparent index.
    // Its byte-sized index always falls in the 256-entry palette.
    const bool backgroundKnown = frame.transparentIndex < 0 && layout.globalTable.colours > 0;
    const StoredPixel background =
        backgroundKnown ? global[static_cast<std::size_t>(layout.backgroundIndex)] : kStoredWhite;

    Raster raster = Raster::forOverwrite(layout.width, layout.height);
    for (int y = 0; y < raster.height(); ++y)
        std::fill(raster.row(y), raster.row(y) + raster.width(), background);
    SubBlockBits bits(source, frame.dataOffset);
    FrameRows rows(frame, palette, raster);
    decodeCodes(bits, frame.minimumCodeSize, rows);
    if (!rows.complete())
        refuseDamaged();
    return raster;
}

} // namespace tarvelo
