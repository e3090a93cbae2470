#pragma once

#include "raster/raster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelo {

// A raster kept as runs of equal pixels along each row. An area raster is a few
// large regions, so a copy of a whole sheet kept this way (a press's copy, the
// state before a command over the whole sheet) takes a small part of the raster's
// memory. A row with more runs than pays is kept as it is, so no row takes more
// than its pixels do, and a raster with no row worth running takes its pixels.
class RowRuns {
public:
    RowRuns() = default;
    explicit RowRuns(const Raster& raster) { assign(raster); }

    // Keeps `raster` in place of what was kept, reusing the memory it holds.
    void assign(const Raster& raster);
    // The same for a block of `height` rows of `width` pixels, `stride` pixels apart.
    // When memory runs out, it throws and keeps nothing.
    void assign(const StoredPixel* first, int width, int height, std::size_t stride);
    // Gives back memory held beyond what is kept.
    void shrinkToFit();

    Extent extent() const { return {width_, height_}; }
    std::size_t bytes() const;

    // Writes rows [top, top + count) into `out`, `width` pixels a row.
    void decodeRows(int top, int count, StoredPixel* out) const;
    // Writes every row into the block at `first`, rows `stride` pixels apart.
    void decodeInto(StoredPixel* first, std::size_t stride) const;
    // Draws the kept raster onto `target` at its top left, clipped to it.
    void drawInto(Raster& target) const;
    Raster toRaster() const;

private:
    // Where a row starts in words_, and its runs: 0 when it is kept as its pixels.
    struct RowStart {
        std::size_t offset;
        std::uint32_t runs;
    };

    void encode(const StoredPixel* first, int width, int height, std::size_t stride);
    void decodeRow(int y, StoredPixel* out) const;

    int width_ = 0;
    int height_ = 0;
    // Every row is kept as its pixels, one after another, and rows_ is empty: a
    // block that does not compress costs its pixels and nothing more.
    bool plain_ = false;
    // A run is two words, the pixel and its length.
    std::vector<StoredPixel> words_;
    std::vector<RowStart> rows_;
};

} // namespace tarvelo
