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

// Index into the deletion rules: the neighbours that count as present (mask A), and
// whether the upper and the left neighbour were deleted earlier in this same pass.
constexpr unsigned kUpDeletedThisPass = 1u << 8;
constexpr unsigned kLeftDeletedThisPass = 1u << 9;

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

// The verdict on a pixel from its mask B (the neighbours present and not deleted) and
// the neighbours this pass has deleted (up-right, up, up-left, left: the only ones it
// can have reached): a neighbour deleted in this pass still counts as present in mask A.
constexpr bool verdict(unsigned presentMask, unsigned markMask)
{
    const unsigned index = presentMask | markMask | (has(markMask, kUp) ? kUpDeletedThisPass : 0u)
                         | (has(markMask, kLeft) ? kLeftDeletedThisPass : 0u);
    return presentMask != 0 && deletable(index);
}

// Index into the verdict table: mask B in the low byte, then the four neighbours this
// pass can have deleted.
constexpr unsigned kMarkableNeighbours = kUpRight | kUp | kUpLeft | kLeft;
constexpr int kMarkIndexShift = 7;
constexpr unsigned kVerdictTableSize = 1u << 12;
static_assert(((kMarkableNeighbours << kMarkIndexShift) | 0xFFu) == kVerdictTableSize - 1);

// Bit 0: the verdict. Bit 1: the verdict had the left neighbour (present) just been
// deleted in this pass, which the masks of a whole word, built before any deletion in
// it, cannot show.
constexpr unsigned kDeletedNow = 1u << 0;
constexpr unsigned kDeletedAfterLeft = 1u << 1;

constexpr std::array<std::uint8_t, kVerdictTableSize> makeVerdictTable()
{
    std::array<std::uint8_t, kVerdictTableSize> table{};
    for (unsigned index = 0; index < kVerdictTableSize; ++index) {
        const unsigned presentMask = index & 0xFFu;
        const unsigned markMask = (index >> kMarkIndexShift) & kMarkableNeighbours;
        const bool now = verdict(presentMask, markMask);
        const bool afterLeft = has(presentMask, kLeft) ? verdict(presentMask & ~kLeft, markMask | kLeft) : now;
        table[index] = static_cast<std::uint8_t>((now ? kDeletedNow : 0u) | (afterLeft ? kDeletedAfterLeft : 0u));
    }
    return table;
}

constexpr std::array<std::uint8_t, kVerdictTableSize> kVerdicts = makeVerdictTable();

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

void storeWord(Cell* cells, CellWord word) { std::memcpy(cells, &word, sizeof word); }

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

// Which words of a row hold a deletion, one bit per word of eight cells.
using WordSet = std::uint64_t;
constexpr int kSetWords = std::numeric_limits<WordSet>::digits;

// Row buffers with kAbsent border cells around the pixels' cells, a whole word of them
// on either side so that word loads one cell left or right of any pixel stay inside.
// Row y lives in buffer y mod kRingRows, so the buffer before row 0's, all kAbsent at
// the start, stands for the row above the raster.
//
// Beside each buffer are the words its last two passes deleted in, kept by the parity
// of the pass: a pass needs its neighbour rows' deletions of the pass before, and the
// row above may have taken one more pass by then.
class RowRing {
public:
    static std::size_t workingBytes(int width)
    {
        return strideFor(width) * kRingRows * sizeof(Cell) + setWordsFor(width) * kParities * kRingRows * sizeof(WordSet);
    }

    explicit RowRing(int width)
        : stride_(strideFor(width))
        , setWords_(setWordsFor(width))
        , cells_(stride_ * kRingRows, kAbsent)
        , deletedWords_(setWords_ * kParities * kRingRows, 0)
    {
    }

    // Pixel 0 of row y (y ≥ −1); the cells before it and from the width on are borders.
    Cell* row(int y) { return cells_.data() + slot(y) * stride_ + kWordCells; }

    // The words in which pass `pass` deleted pixels of row y (or, where that pass has
    // not run on the row, a pass of the same parity did: never too few).
    WordSet* deletedWords(int y, int pass)
    {
        return deletedWords_.data() + (slot(y) * kParities + static_cast<std::size_t>(pass % kParities)) * setWords_;
    }

    // A newly read row has deleted nothing yet.
    void clearDeletions(int y)
    {
        WordSet* first = deletedWords(y, 0);
        std::fill(first, first + kParities * setWords_, WordSet{0});
    }

    std::size_t setWords() const { return setWords_; }

private:
    static constexpr std::size_t kParities = 2;

    static std::size_t wordsFor(int width)
    {
        return (static_cast<std::size_t>(width) + kWordCells - 1) / kWordCells;
    }

    static std::size_t strideFor(int width) { return (wordsFor(width) + 2) * kWordCells; }

    static std::size_t setWordsFor(int width) { return (wordsFor(width) + kSetWords - 1) / kSetWords; }

    static std::size_t slot(int y) { return static_cast<std::size_t>((y + kRingRows) % kRingRows); }

    std::size_t stride_;
    std::size_t setWords_;
    std::vector<Cell> cells_;
    std::vector<WordSet> deletedWords_;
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

// The three rows a pass looks at.
struct PassRows {
    const Cell* above;
    Cell* row;
    const Cell* below;
};

// One pass over the eight cells from x0 on, as if left to right: deleted pixels become
// −pass, and the pixels after them see that mark. The row above has had this pass
// already, the row below and the pixels to the right have not, so only the upper three
// and the left neighbour can carry this pass's mark. Says whether any was deleted.
//
// The neighbour masks of all eight are built together, each byte of `presentMasks`
// holding its cell's mask B and each byte of `markMasks` its neighbours deleted in
// this pass. Within the word, only the left neighbour can change meanwhile (when the
// cell before is deleted), so each pixel's verdict is looked up both ways and the
// left-to-right order settled afterwards.
bool applyPassToWord(const PassRows& rows, int x0, Cell mark)
{
    const Cell* above = rows.above;
    Cell* row = rows.row;
    const Cell* below = rows.below;
    const CellWord cells = loadWord(row + x0);
    const CellWord present = presentBits(cells);
    if (present == 0)
        return false;
    const CellWord left = loadWord(row + x0 - 1);
    const CellWord upLeft = loadWord(above + x0 - 1), up = loadWord(above + x0), upRight = loadWord(above + x0 + 1);
    const CellWord rightPresent = presentBits(loadWord(row + x0 + 1));
    const CellWord upPresent = presentBits(up), leftPresent = presentBits(left);
    const CellWord downPresent = presentBits(loadWord(below + x0));
    // A pixel whose four edge neighbours are present is no border point and stays.
    // A neighbour deleted in this pass would still count as present for that test.
    const CellWord border = present & ~(rightPresent & upPresent & leftPresent & downPresent);
    if (border == 0)
        return false;

    const CellWord presentMasks = rightPresent | presentBits(upRight) << 1 | upPresent << 2
                                | presentBits(upLeft) << 3 | leftPresent << 4
                                | presentBits(loadWord(below + x0 - 1)) << 5 | downPresent << 6
                                | presentBits(loadWord(below + x0 + 1)) << 7;
    const CellWord markMasks = equalBits(upRight, mark) << 1 | equalBits(up, mark) << 2
                             | equalBits(upLeft, mark) << 3 | equalBits(left, mark) << 4;

    // Both verdicts of every border pixel, looked up independently of one another; bit
    // 0 of each byte.
    CellWord deletedNow = 0;
    CellWord deletedAfterLeft = 0;
    for (CellWord rest = border; rest != 0; rest &= rest - 1) {
        const int shift = std::countr_zero(rest);
        const unsigned index = (static_cast<unsigned>(presentMasks >> shift) & 0xFFu)
                             | (static_cast<unsigned>(markMasks >> shift) & kMarkableNeighbours) << kMarkIndexShift;
        const CellWord verdicts = kVerdicts[index];
        deletedNow |= CellWord{(verdicts & kDeletedNow) != 0} << shift;
        deletedAfterLeft |= CellWord{(verdicts & kDeletedAfterLeft) != 0} << shift;
    }
    // Left to right, take the second verdict wherever the pixel before was deleted and
    // the two differ. The first pixel's left neighbour is in the word before, already
    // settled and in the masks.
    constexpr CellWord kFirstCell = 0xFF;
    CellWord deleted = deletedNow;
    for (CellWord differ = (deletedNow ^ deletedAfterLeft) & ~kFirstCell; differ != 0; differ &= differ - 1) {
        const int shift = std::countr_zero(differ);
        const CellWord leftDeleted = deleted >> (shift - kWordCells) & 1;
        const CellWord chosen = (leftDeleted != 0 ? deletedAfterLeft : deletedNow) >> shift & 1;
        deleted = (deleted & ~(CellWord{1} << shift)) | chosen << shift;
    }
    if (deleted == 0)
        return false;
    // Deleted cells become −pass; a byte of 0 or 1 times 0xFF does not carry.
    const CellWord deletedBytes = deleted * 0xFF;
    storeWord(row + x0, (cells & ~deletedBytes) | (kLowBits * static_cast<std::uint8_t>(mark) & deletedBytes));
    return true;
}

// Pass `pass` over buffered row y, noting the words it deleted in. Says whether it
// deleted anything.
//
// The first pass looks at every word. A later pass can delete a pixel only where a
// neighbour was deleted by the pass before (whether before or after the pixel's own
// test then): otherwise the pixel sees what it saw in that pass, save neighbours
// deleted in this one, and those only make deleting harder. So it looks only at the
// words next to one the pass before deleted in, in this row or the rows either side.
bool applyPass(RowRing& ring, int y, int width, int pass)
{
    const PassRows rows{ring.row(y - 1), ring.row(y), ring.row(y + 1)};
    const Cell mark = static_cast<Cell>(-pass);
    const std::size_t setWords = ring.setWords();
    WordSet* deletedNow = ring.deletedWords(y, pass);
    std::fill(deletedNow, deletedNow + setWords, WordSet{0});
    bool deleted = false;
    // Most words hold no pixel at all: they are passed over here, before the call.
    auto visit = [&](int word) {
        const int x0 = word * kWordCells;
        if (presentBits(loadWord(rows.row + x0)) != 0 && applyPassToWord(rows, x0, mark)) {
            deletedNow[word / kSetWords] |= WordSet{1} << (word % kSetWords);
            deleted = true;
        }
    };

    if (pass == 1) {
        for (int word = 0; word * kWordCells < width; ++word)
            visit(word);
        return deleted;
    }

    const int words = (width + kWordCells - 1) / kWordCells;
    const WordSet* deletedAbove = ring.deletedWords(y - 1, pass - 1);
    const WordSet* deletedHere = ring.deletedWords(y, pass - 1);
    const WordSet* deletedBelow = ring.deletedWords(y + 1, pass - 1);
    auto changedAt = [&](std::size_t i) {
        return i < setWords ? deletedAbove[i] | deletedHere[i] | deletedBelow[i] : WordSet{0};
    };
    WordSet previous = 0;
    WordSet current = changedAt(0);
    for (std::size_t i = 0; i < setWords; ++i) {
        const WordSet next = changedAt(i + 1);
        // The words either side of a changed word, across the boundaries of the sets.
        WordSet toVisit = current | current << 1 | current >> 1 | previous >> (kSetWords - 1)
                        | next << (kSetWords - 1);
        for (; toVisit != 0; toVisit &= toVisit - 1) {
            const int word = static_cast<int>(i) * kSetWords + std::countr_zero(toVisit);
            if (word >= words)
                break;
            visit(word);
        }
        previous = current;
        current = next;
    }
    return deleted;
}

// A negative cell is a pixel that was exact black when read and has been deleted;
// nothing else in the row changes. Cells are tested a word at a time, since most
// words hold no deletion at all.
void writeBackRow(const Cell* cells, StoredPixel* pixels, int width)
{
    int x = 0;
    for (; x + kWordCells <= width; x += kWordCells)
        for (CellWord signs = loadWord(cells + x) & kSignBits; signs != 0; signs &= signs - 1)
            pixels[x + std::countr_zero(signs) / 8] = kStoredWhite;
    for (; x < width; ++x)
        if (cells[x] < kAbsent)
            pixels[x] = kStoredWhite;
}

} // namespace

std::size_t thinningWorkingBytes(int width)
{
    return RowRing::workingBytes(std::max(width, 0));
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
        ring.clearDeletions(newest);

        int deepestDeleting = 0;
        for (int pass = 1; pass <= passes && newest - pass >= 0; ++pass) {
            const int y = newest - pass;
            if (applyPass(ring, y, width, pass))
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
