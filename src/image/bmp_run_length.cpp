#include "image/bmp_run_length.h"

#include "platform/error.h"
#include "platform/messages.h"

#include <algorithm>
#include <string>

namespace tarvelo {

namespace {

// The second byte of a code whose first byte (the run length) is 0.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;   // then columns right, rows up
// Larger values start an absolute run of that many literal pixels, padded to
// an even number of bytes.

// The codes' bytes in order, read a chunk at a time.
class CodeStream {
public:
    CodeStream(BmpSource& source, std::uint64_t start) : source_(source), next_(start) {}

    std::uint8_t next()
    {
        if (at_ == chunk_.size())
            refill();
        return chunk_[at_++];
    }

private:
    void refill()
    {
        if (next_ >= source_.size())
            throw Error(std::string(messages::kInvalidBitmap));
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(source_.chunkLimit(), source_.size() - next_));
        chunk_ = source_.bytes(next_, count);
        next_ += count;
        at_ = 0;
    }

    BmpSource& source_;
    std::uint64_t next_;
    std::span<const std::uint8_t> chunk_;
    std::size_t at_ = 0;
};

// Where the next pixel goes, counting rows from the bottom as the codes do.
// Pixels placed beyond a row's end or above the top row are dropped, and the
// position stops at those edges, so no code writes outside the raster and no
// count of codes can overflow it. The rest of a run that reaches the row's end
// is dropped too, not carried to the next row: only an end-of-line or a delta
// code moves up.
class PixelPlacer {
public:
    PixelPlacer(Raster& raster, const std::array<StoredPixel, kBmpPaletteCapacity>& palette)
        : raster_(raster), palette_(palette)
    {
    }

    void put(unsigned index)
    {
        if (x_ < raster_.width() && row_ < raster_.height()) {
            raster_.row(raster_.height() - 1 - row_)[x_] = palette_[index];
            ++x_;
        }
    }
    void move(int right, int up)
    {
        x_ = std::min(x_ + right, raster_.width());
        row_ = std::min(row_ + up, raster_.height());
    }
    void endLine()
    {
        x_ = 0;
        row_ = std::min(row_ + 1, raster_.height());
    }

private:
    Raster& raster_;
    const std::array<StoredPixel, kBmpPaletteCapacity>& palette_;
    int x_ = 0;
    int row_ = 0;
};

// The index of pixel `i` of a run whose bytes are `byte`: RLE8 has one index a
// byte, RLE4 two, the high half first.
unsigned indexIn(std::uint8_t byte, int i, bool fourBit)
{
    if (!fourBit)
        return byte;
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

void placeAbsoluteRun(CodeStream& codes, PixelPlacer& placer, int count, bool fourBit)
{
    const int bytes = fourBit ? (count + 1) / 2 : count;
    std::uint8_t byte = 0;
    for (int i = 0; i < count; ++i) {
        if (!fourBit || i % 2 == 0)
            byte = codes.next();
        placer.put(indexIn(byte, i, fourBit));
    }
    if (bytes % 2 != 0)
        codes.next();
}

} // namespace

void decodeRunLengths(const BmpLayout& layout, BmpSource& source, Raster& raster)
{
    const bool fourBit = layout.coding == BmpCoding::Rle4;
    CodeStream codes(source, layout.pixelOffset);
    PixelPlacer placer(raster, layout.palette);
    // Codes after the top row is passed still run, so that a stream without an
    // end-of-bitmap code is found cut short wherever it ends.
    for (;;) {
        const std::uint8_t count = codes.next();
        const std::uint8_t value = codes.next();
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                placer.put(indexIn(value, i, fourBit));
        } else if (value == kEndOfLine) {
            placer.endLine();
        } else if (value == kEndOfBitmap) {
            return;
        } else if (value == kDelta) {
            const int right = codes.next();
            const int up = codes.next();
            placer.move(right, up);
        } else {
            placeAbsoluteRun(codes, placer, value, fourBit);
        }
    }
}

} // namespace tarvelo
