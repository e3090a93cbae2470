#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelo {

// One bit per pixel, 64 pixels a word: bit j is the pixel j places right of the
// word's first.
using PixelBits = std::uint64_t;
constexpr int kPixelsPerWord = 64;

// The rows a streamed thinning keeps, as bit planes of the width of the raster:
// the newest row read, the rows still being thinned and the row above the deepest
// pass. Row y lives in slot y mod kRows, so the slot before row 0's, empty at the
// start, stands for the row above the raster.
//
// Each row has its pixels still present, the pixels that were black when read (to
// know at write-back which ones were deleted), and the pixels its last two passes
// deleted, kept by the parity of the pass: a pass needs the row above's deletions of
// the same pass and the neighbour rows' deletions of the pass before.
//
// Every plane has one word of zeros on either side, so that the neighbours of a
// row's first and last pixels read as background without a test.
class ThinningRing {
public:
    static constexpr int kRows = 50;

    explicit ThinningRing(int width);

    // The bytes a ring for this width holds, whatever the height of the raster.
    static std::size_t bytesFor(int width);
    // The bytes this ring really took from the heap.
    std::size_t allocatedBytes() const;

    // Words in a row; the pixels past the width in the last word are always 0.
    int words() const { return words_; }

    // Word 0 of a plane of row y (y ≥ −1); words −1 and words() are the zero borders.
    PixelBits* present(int y) { return plane(y, kPresentPlane); }
    PixelBits* ink(int y) { return plane(y, kInkPlane); }
    PixelBits* deletedBy(int y, int pass) { return plane(y, kDeletedPlanes + pass % kParities); }
    // A plane of zeros: the deletions of a pass that has not run on a row.
    const PixelBits* nothing() const { return planes_.data() + kBorderWords; }

    // The deepest pass run on row y so far; passes on a row always run 1, 2, 3 … in turn.
    int lastPass(int y) const { return lastPass_[slot(y)]; }
    void setLastPass(int y, int pass) { lastPass_[slot(y)] = pass; }

    // Row y takes over its slot: no pass has run on it and it has deleted nothing.
    // Its present and ink planes are the caller's to fill.
    void startRow(int y);

private:
    static constexpr int kParities = 2;
    static constexpr int kPresentPlane = 0;
    static constexpr int kInkPlane = 1;
    static constexpr int kDeletedPlanes = 2;
    static constexpr int kPlanesPerRow = kDeletedPlanes + kParities;
    static constexpr int kBorderWords = 1;

    static int wordsFor(int width) { return (width + kPixelsPerWord - 1) / kPixelsPerWord; }
    static std::size_t strideFor(int width) { return static_cast<std::size_t>(wordsFor(width)) + 2 * kBorderWords; }
    // The plane of zeros, then every row's planes.
    static std::size_t planeCount() { return static_cast<std::size_t>(kRows) * kPlanesPerRow + 1; }

    static int slot(int y) { return (y + kRows) % kRows; }

    PixelBits* plane(int y, int which)
    {
        const std::size_t index = (static_cast<std::size_t>(slot(y)) * kPlanesPerRow + which) * stride_;
        return planes_.data() + stride_ + index + kBorderWords;
    }

    int words_;
    std::size_t stride_;
    std::vector<PixelBits> planes_;
    std::array<int, kRows> lastPass_{};
};

} // namespace tarvelo
