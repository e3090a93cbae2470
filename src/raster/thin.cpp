#include "raster/thin.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvelo {

namespace {

// Neighbours of the pixel under test, numbered 1..8 counter-clockwise from the right
// (y grows downwards):
//
//     4 3 2
//     5 . 1
//     6 7 8
//
// In a neighbour mask, neighbour k is bit k − 1.
constexpr unsigned kRight = 1u << 0;
constexpr unsigned kUpRight = 1u << 1;
constexpr unsigned kUp = 1u << 2;
constexpr unsigned kUpLeft = 1u << 3;
constexpr unsigned kLeft = 1u << 4;
constexpr unsigned kDownLeft = 1u << 5;
constexpr unsigned kDown = 1u << 6;
constexpr unsigned kDownRight = 1u << 7;
constexpr unsigned kEdgeNeighbours = kRight | kUp | kLeft | kDown;

// The ring holds the newest row, the rows still being thinned and the row above the
// deepest pass; its length fixes both the pass limit and the write-back lag.
constexpr int kRingRows = 50;
constexpr int kMaxPasses = kRingRows - 2;
constexpr int kWriteBackLag = kRingRows - 1;

// One cell per pixel: kPresent for a foreground pixel still there, kAbsent for
// background (and the border cells and rows outside the raster), −t for a pixel that
// pass t deleted. A byte holds every mark down to −kMaxPasses.
using Cell = std::int8_t;
constexpr Cell kPresent = 1;
constexpr Cell kAbsent = 0;
static_assert(-kMaxPasses >= std::numeric_limits<Cell>::min());

constexpr bool has(unsigned mask, unsigned bit) { return (mask & bit) != 0; }

// The number of absent edge neighbours followed, in the cyclic order, by a present
// neighbour among the next two: 1 exactly when deleting the pixel keeps its
// 8-connected neighbours in one piece.
constexpr int connectivity(unsigned a)
{
    int count = 0;
    for (int k = 0; k < 8; k += 2) {
        const bool edgeAbsent = !has(a, 1u << k);
        const bool nextPresent = has(a, 1u << (k + 1)) || has(a, 1u << ((k + 2) % 8));
        count += edgeAbsent && nextPresent;
    }
    return count;
}

// Index into the deletion table: the neighbours that count as present (mask A), and
// whether the upper and the left neighbour were deleted earlier in this same pass.
constexpr unsigned kUpDeletedThisPass = 1u << 8;
constexpr unsigned kLeftDeletedThisPass = 1u << 9;
constexpr unsigned kRuleTableSize = 1u << 10;

// Every deletion test that depends on mask A alone, plus the two extra connectivity
// tests that keep a stroke two pixels thick from vanishing within one pass. The
// remaining test, that some neighbour is present and not deleted this pass, is made
// by the caller.
constexpr bool deletable(unsigned index)
{
    const unsigned a = index & 0xFFu;
    const bool borderPoint = (a & kEdgeNeighbours) != kEdgeNeighbours;
    const bool endPoint = std::popcount(a) < 2;
    if (!borderPoint || endPoint || connectivity(a) != 1)
        return false;
    if (has(index, kUpDeletedThisPass) && connectivity(a & ~kUp) != 1)
        return false;
    if (has(index, kLeftDeletedThisPass) && connectivity(a & ~kLeft) != 1)
        return false;
    return true;
}

constexpr std::array<bool, kRuleTableSize> makeRuleTable()
{
    std::array<bool, kRuleTableSize> table{};
    for (unsigned i = 0; i < kRuleTableSize; ++i)
        table[i] = deletable(i);
    return table;
}

constexpr std::array<bool, kRuleTableSize> kDeletable = makeRuleTable();

// Row buffers of width + 2 cells; cell 0 and cell width + 1 are border cells that stay
// kAbsent. Row y lives in buffer y mod kRingRows, so the buffer before row 0's, all
// kAbsent at the start, stands for the row above the raster.
class RowRing {
public:
    explicit RowRing(int width)
        : stride_(static_cast<std::size_t>(width) + 2)
        , cells_(stride_ * kRingRows, kAbsent)
    {
    }

    // Pixel 0 of row y (y ≥ −1); index −1 and width are the border cells.
    Cell* row(int y) { return cells_.data() + static_cast<std::size_t>((y + kRingRows) % kRingRows) * stride_ + 1; }

private:
    std::size_t stride_;
    std::vector<Cell> cells_;
};

void readRow(const Raster& raster, int y, Cell* cells)
{
    const int width = raster.width();
    if (y >= raster.height()) {
        std::fill(cells, cells + width, kAbsent);
        return;
    }
    // Only exact black is foreground: the 24 colour bits all 0.
    constexpr StoredPixel kColourBits = 0x00FFFFFF;
    const StoredPixel* pixels = raster.row(y);
    for (int x = 0; x < width; ++x)
        cells[x] = (pixels[x] & kColourBits) == 0 ? kPresent : kAbsent;
}

// Pass `pass` over one buffered row, left to right, marking deleted pixels −pass at
// once so that the pixels after them see the mark. The row above has had this pass
// already, the row below and the pixels to the right have not, so only the upper three
// and the left neighbour can carry this pass's mark.
bool applyPass(const Cell* above, Cell* row, const Cell* below, int width, int pass)
{
    const Cell mark = static_cast<Cell>(-pass);
    bool deleted = false;
    Cell* const end = row + width;
    Cell* cell = row;
    while ((cell = static_cast<Cell*>(std::memchr(cell, kPresent, static_cast<std::size_t>(end - cell))))) {
        const std::ptrdiff_t x = cell - row;
        const Cell up = above[x], upLeft = above[x - 1], upRight = above[x + 1], left = cell[-1];
        // Mask B: neighbours present and not deleted at all.
        const unsigned present = (cell[1] == kPresent ? kRight : 0u) | (upRight == kPresent ? kUpRight : 0u)
                               | (up == kPresent ? kUp : 0u) | (upLeft == kPresent ? kUpLeft : 0u)
                               | (left == kPresent ? kLeft : 0u) | (below[x - 1] == kPresent ? kDownLeft : 0u)
                               | (below[x] == kPresent ? kDown : 0u) | (below[x + 1] == kPresent ? kDownRight : 0u);
        // Mask A also counts the pixels deleted in this pass as present.
        const unsigned index = present | (upRight == mark ? kUpRight : 0u) | (upLeft == mark ? kUpLeft : 0u)
                             | (up == mark ? kUp | kUpDeletedThisPass : 0u)
                             | (left == mark ? kLeft | kLeftDeletedThisPass : 0u);
        if (present != 0 && kDeletable[index]) {
            *cell = mark;
            deleted = true;
        }
        ++cell;
    }
    return deleted;
}

// A negative cell is a pixel that was exact black when read and has been deleted;
// nothing else in the row changes.
void writeBackRow(const Cell* cells, StoredPixel* pixels, int width)
{
    for (int x = 0; x < width; ++x)
        if (cells[x] < kAbsent)
            pixels[x] = kStoredWhite;
}

} // namespace

std::size_t thinningWorkingBytes(int width)
{
    return (static_cast<std::size_t>(std::max(width, 0)) + 2) * kRingRows * sizeof(Cell);
}

// Each step reads one row into the ring and gives the rows behind it one pass each,
// pass t to the row t rows back, so every pass sees its neighbourhood as a sweep of
// the whole raster would. Only as many passes run as the previous step showed still
// deleting, plus one.
void thinLines(Raster& raster)
{
    const int width = raster.width();
    const int height = raster.height();
    if (width <= 0 || height <= 0)
        return;

    RowRing ring(width);
    int passes = 1;
    for (int newest = 0;; ++newest) {
        readRow(raster, newest, ring.row(newest));

        int deepestDeleting = 0;
        for (int pass = 1; pass <= passes && newest - pass >= 0; ++pass) {
            const int y = newest - pass;
            if (applyPass(ring.row(y - 1), ring.row(y), ring.row(y + 1), width, pass))
                deepestDeleting = pass;
        }
        passes = std::min(deepestDeleting + 1, kMaxPasses);

        if (newest >= kWriteBackLag) {
            const int finished = newest - kWriteBackLag;
            writeBackRow(ring.row(finished), raster.row(finished), width);
            if (finished >= height - 1)
                return;
        }
    }
}

} // namespace tarvelo
