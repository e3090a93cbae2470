/*
 * Decodes a BMP held by a BmpSource into a Raster. The head is read and checked into a BmpLayout;
 * run-length files go to decodeRunLengths over a white raster, and the rest are decoded row by row
 * through BmpPixelRows. The source hands out spans of at most chunkLimit bytes, so rows are read
 * in batches when one row fits a chunk and in pieces when it does not. File rows are flipped into
 * raster rows unless the layout is top-down.
 */
#include "image/bmp_decode.h"

#include "image/bmp_layout.h"
#include "image/bmp_pixel_rows.h"
#include "image/bmp_run_length.h"

#include <algorithm>

namespace tarvelo {

namespace {

// A row longer than a chunk is read in pieces that start on a byte boundary
// whatever the depth: a multiple of this many pixels.
constexpr std::size_t kPiecePixelMultiple = 8;

// For a bottom-up file of height 100, file row 0 is raster row 99; a top-down file keeps row
// numbers as they are.
int rasterRowOf(const BmpLayout& layout, int fileRow)
{
    return layout.topDown ? fileRow : layout.height - 1 - fileRow;
}

// Every pixel is written, so the raster needs no white fill first.
Raster decodeRows(const BmpLayout& layout, BmpSource& source)
{
    const BmpPixelRows rows(layout);
    Raster raster = Raster::forOverwrite(layout.width, layout.height);
    const std::size_t limit = source.chunkLimit();
    if (layout.rowBytes <= limit) {
        // The number of whole rows that fit a chunk, capped at the height. For example, a limit of
        // 65536 with rowBytes 3000 gives 21 rows per chunk.
        const int rowsPerChunk = static_cast<int>(std::min<std::uint64_t>(limit / layout.rowBytes, layout.height));
        for (int first = 0; first < layout.height; first += rowsPerChunk) {
            const int count = std::min(rowsPerChunk, layout.height - first);
            const std::span<const std::uint8_t> chunk = source.bytes(
                layout.pixelOffset + first * layout.rowBytes, static_cast<std::size_t>(count * layout.rowBytes));
            for (int i = 0; i < count; ++i)
                rows.decode(chunk.data() + i * layout.rowBytes, layout.width, raster.row(rasterRowOf(layout, first + i)));
        }
        return raster;
    }
    // The pixels that fit the limit, rounded down to a multiple of 8 so each piece starts on a
    // byte boundary. For example, a limit of 4096 at 24 bits gives 1365, rounded down to 1360.
    const std::size_t piecePixels = limit * 8 / static_cast<std::size_t>(layout.bitsPerPixel)
                                  / kPiecePixelMultiple * kPiecePixelMultiple;
    for (int fileRow = 0; fileRow < layout.height; ++fileRow) {
        const std::uint64_t rowStart = layout.pixelOffset + fileRow * layout.rowBytes;
        StoredPixel* out = raster.row(rasterRowOf(layout, fileRow));
        for (std::size_t x = 0; x < static_cast<std::size_t>(layout.width); x += piecePixels) {
            const std::size_t count = std::min(piecePixels, layout.width - x);
            // Rounded up so that a last piece ending inside a byte still reads that byte.
            const std::size_t bytes = (count * layout.bitsPerPixel + 7) / 8;
            const std::span<const std::uint8_t> piece = source.bytes(rowStart + x * layout.bitsPerPixel / 8, bytes);
            rows.decode(piece.data(), static_cast<int>(count), out + x);
        }
    }
    return raster;
}

} // namespace

Raster decodeBmp(BmpSource& source)
{
    // Capped at the file size, so a short file hands readBmpLayout only the bytes it has.
    const std::size_t headBytes = static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), kBmpHeadBytes));
    const BmpLayout layout = readBmpLayout(source.bytes(0, headBytes), source.size());
    if (layout.coding == BmpCoding::Rle8 || layout.coding == BmpCoding::Rle4) {
        // Unlike decodeRows, this path starts from a white raster, so pixels the run-length data
        // leaves unwritten stay white.
        Raster raster(layout.width, layout.height, kWhite);
        decodeRunLengths(layout, source, raster);
        return raster;
    }
    return decodeRows(layout, source);
}

} // namespace tarvelo
