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

// Cells are also looked at eight at a time, as the bytes of one word (byte i is the
// cell i places to the right).
using CellWord = std::uint64_t;
constexpr int kWordCells = sizeof(CellWord);
constexpr CellWord kLowBits = 0x0101010101010101u;
constexpr CellWord kSignBits = 0x8080808080808080u;
static_assert(std::endian::native == std::endian::little);

CellWord loadWord(const Cell* cells)
{
    CellWord word;
    std::memcpy(&word, cells, sizeof word);
    return word;
}

// Bit 0 of each byte set where the cell holds kPresent: of the values a cell takes
// (1, 0, −1 … −48) only 1 has its low bit set and its sign bit clear.
constexpr CellWord presentBits(CellWord word) { return word & ~(word >> 7) & kLowBits; }

// Bit 0 of each byte set where the cell holds `value`.
constexpr CellWord equalBits(CellWord word, Cell value)
{
    const CellWord difference = word ^ (kLowBits * static_cast<std::uint8_t>(value));
    // Bit 7 of a byte is set here exactly when that byte of `difference` is not 0; the
    // sum cannot carry from one byte into the next.
    const CellWord nonZero = ((difference & ~kSignBits) + ~kSignBits) | difference;
    return (~nonZero & kSignBits) >> 7;
}

// Row buffers with kAbsent border cells around the pixels' cells, a whole word of them
// on either side so that word loads one cell left or right of any pixel stay inside.
// Row y lives in buffer y mod kRingRows, so the buffer before row 0's, all kAbsent at
// the start, stands for the row above the raster.
class RowRing {
public:
    static std::size_t strideFor(int width)
    {
        const std::size_t words = (static_cast<std::size_t>(width) + kWordCells - 1) / kWordCells;
        return (words + 2) * kWordCells;
    }

    explicit RowRing(int width)
        : stride_(strideFor(width))
        , cells_(stride_ * kRingRows, kAbsent)
    {
    }

    // Pixel 0 of row y (y ≥ −1); the cells before it and from the width on are borders.
    Cell* row(int y)
    {
        return cells_.data() + static_cast<std::size_t>((y + kRingRows) % kRingRows) * stride_ + kWordCells;
    }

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
//
// The row is taken a word of eight cells at a time: the neighbour masks of all eight
// are built together, each byte of `presentMasks` holding its cell's mask B and each
// byte of `markMasks` its neighbours deleted in this pass. Within the word, only the
// left neighbour can change meanwhile (when the cell before was just deleted), and that
// is patched in as the cells are tested.
bool applyPass(const Cell* above, Cell* row, const Cell* below, int width, int pass)
{
    const Cell mark = static_cast<Cell>(-pass);
    bool deleted = false;
    for (int x0 = 0; x0 < width; x0 += kWordCells) {
        const CellWord present = presentBits(loadWord(row + x0));
        if (present == 0)
            continue;
        const CellWord left = loadWord(row + x0 - 1);
        const CellWord upLeft = loadWord(above + x0 - 1), up = loadWord(above + x0), upRight = loadWord(above + x0 + 1);
        const CellWord rightPresent = presentBits(loadWord(row + x0 + 1));
        const CellWord upPresent = presentBits(up), leftPresent = presentBits(left);
        const CellWord downPresent = presentBits(loadWord(below + x0));
        // A pixel whose four edge neighbours are present is no border point and stays.
        // A neighbour deleted in this pass would still count as present for that test.
        const CellWord border = present & ~(rightPresent & upPresent & leftPresent & downPresent);
        if (border == 0)
            continue;

        const CellWord presentMasks = rightPresent | presentBits(upRight) << 1 | upPresent << 2
                                    | presentBits(upLeft) << 3 | leftPresent << 4
                                    | presentBits(loadWord(below + x0 - 1)) << 5 | downPresent << 6
                                    | presentBits(loadWord(below + x0 + 1)) << 7;
        const CellWord markMasks = equalBits(upRight, mark) << 1 | equalBits(up, mark) << 2
                                 | equalBits(upLeft, mark) << 3 | equalBits(left, mark) << 4;
        int justDeleted = -1;
        for (CellWord rest = border; rest != 0; rest &= rest - 1) {
            const int byte = std::countr_zero(rest) / 8;
            const int shift = byte * 8;
            unsigned presentMask = static_cast<unsigned>(presentMasks >> shift) & 0xFFu;
            unsigned markMask = static_cast<unsigned>(markMasks >> shift) & 0xFFu;
            if (justDeleted == byte - 1 && byte > 0) {
                presentMask &= ~kLeft;
                markMask |= kLeft;
            }
            const unsigned index = presentMask | markMask | (has(markMask, kUp) ? kUpDeletedThisPass : 0u)
                                 | (has(markMask, kLeft) ? kLeftDeletedThisPass : 0u);
            if (presentMask != 0 && kDeletable[index]) {
                row[x0 + byte] = mark;
                justDeleted = byte;
                deleted = true;
            }
        }
    }
    return deleted;
}

// A negative cell is a pixel that was exact black when read and has been deleted;
// nothing else in the row changes. Cells are tested a word at a time, since most
// words hold no deletion at all.
void writeBackRow(const Cell* cells, StoredPixel* pixels, int width)
{
    int x = 0;
    for (; x + kWordCells <= width; x += kWordCells) {
        if ((loadWord(cells + x) & kSignBits) == 0)
            continue;
        for (int i = x; i < x + kWordCells; ++i)
            if (cells[i] < kAbsent)
                pixels[i] = kStoredWhite;
    }
    for (; x < width; ++x)
        if (cells[x] < kAbsent)
            pixels[x] = kStoredWhite;
}

} // namespace

std::size_t thinningWorkingBytes(int width)
{
    return RowRing::strideFor(std::max(width, 0)) * kRingRows * sizeof(Cell);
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
