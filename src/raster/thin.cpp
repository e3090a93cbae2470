#include "raster/thin.h"

#include "raster/thin_ring.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tarvelo {

namespace {

// The neighbours of the pixel under test (y grows downwards):
//
//     upLeft    up     upRight
//     left      .      right
//     downLeft  down   downRight
//
// Every quantity below is a word of 64 pixels side by side, one bit each, so each
// line of the deletion test runs for a whole word at once.
struct Neighbourhood {
    PixelBits right, upRight, up, upLeft, left, downLeft, down, downRight;
};

constexpr int kMaxPasses = ThinningRing::kRows - 2;
constexpr int kLastBit = kPixelsPerWord - 1;

// Each pixel's right or left neighbour in the same plane, from the word and the one
// after or before it.
constexpr PixelBits rightNeighbours(PixelBits word, PixelBits next) { return word >> 1 | next << kLastBit; }
constexpr PixelBits leftNeighbours(PixelBits word, PixelBits previous) { return word << 1 | previous >> kLastBit; }

constexpr PixelBits exactlyOne(PixelBits a, PixelBits b, PixelBits c, PixelBits d)
{
    const PixelBits atLeastTwo = (a & b) | (c & d) | ((a | b) & (c | d));
    return (a | b | c | d) & ~atLeastTwo;
}

// Where deleting the pixel keeps its present neighbours in one 8-connected piece:
// exactly one absent edge neighbour is followed, counter-clockwise, by a present
// neighbour among the next two.
constexpr PixelBits connectedOnce(const Neighbourhood& n)
{
    return exactlyOne(~n.right & (n.upRight | n.up), ~n.up & (n.upLeft | n.left), ~n.left & (n.downLeft | n.down),
                      ~n.down & (n.downRight | n.right));
}

// Where at least two neighbours are present: the pixel is no end of a line.
constexpr PixelBits atLeastTwo(const Neighbourhood& n)
{
    PixelBits one = 0;
    PixelBits two = 0;
    for (const PixelBits neighbour :
         {n.right, n.upRight, n.up, n.upLeft, n.left, n.downLeft, n.down, n.downRight}) {
        two |= one & neighbour;
        one |= neighbour;
    }
    return two;
}

// The pixels of a word that a pass deletes, as a walk from left to right would find
// them. `ifLeftKept` holds the pixels deletable should their left neighbour not have
// been deleted in this pass, `ifLeftDeleted` those deletable should it have been
// (never more); `leftDeletedFirst` is bit 0 set when the pixel before the word was.
//
// The two differ only where a pixel is deletable just while its left neighbour
// stays: there it is deleted exactly when the pixel before is not. A run of such
// pixels therefore alternates, starting from the pixel before the run, which lies
// outside it and is settled, so no pixel-by-pixel walk is needed.
constexpr PixelBits settleLeftToRight(PixelBits ifLeftKept, PixelBits ifLeftDeleted, PixelBits leftDeletedFirst)
{
    constexpr PixelBits kOddPixels = 0xAAAA'AAAA'AAAA'AAAAu;
    const PixelBits alternating = ifLeftKept & ~ifLeftDeleted;
    const PixelBits runStarts = alternating & ~(alternating << 1);
    const PixelBits beforeDeleted = ifLeftKept << 1 | leftDeletedFirst;
    // A run deletes its odd pixels when it starts on an odd pixel after a kept one,
    // or on an even pixel after a deleted one.
    const PixelBits oddRunStarts = runStarts & (beforeDeleted ^ kOddPixels);
    // Adding a run's first bit carries through the run and clears all of it.
    const PixelBits oddRuns = alternating & ~(alternating + oddRunStarts);
    const PixelBits evenRuns = alternating & ~oddRuns;
    return (ifLeftKept & ~alternating) | (oddRuns & kOddPixels) | (evenRuns & ~kOddPixels);
}

// The planes one pass over row y reads and writes.
struct PassPlanes {
    const PixelBits* above;        // present in row y − 1
    const PixelBits* aboveDeleted; // deleted in row y − 1 by this same pass
    PixelBits* row;                // present in row y, updated as the pass deletes
    PixelBits* rowDeleted;         // deleted in row y by this pass, word by word
    const PixelBits* below;        // present in row y + 1
};

// One pass over the 64 pixels of word i, as if left to right; returns the pixels it
// deleted. Row y − 1 has had this pass already, row y + 1 and the words to the right
// have not, so only the upper three neighbours and the left one can have been deleted
// in it. A neighbour deleted in this pass still counts as present in the shape tests
// (the neighbourhood `a`), but not as a neighbour that keeps the pixel from standing
// alone; and deleting the pixel must not cut the stroke where the upper or left
// neighbour has just gone.
inline PixelBits applyPassToWord(const PassPlanes& p, int i)
{
    const PixelBits present = p.row[i];
    const PixelBits upWord = p.above[i] | p.aboveDeleted[i];
    // The word before, as it stood before this pass.
    const PixelBits previous = p.row[i - 1] | p.rowDeleted[i - 1];

    Neighbourhood a;
    a.right = rightNeighbours(present, p.row[i + 1]);
    a.upRight = rightNeighbours(upWord, p.above[i + 1] | p.aboveDeleted[i + 1]);
    a.up = upWord;
    a.upLeft = leftNeighbours(upWord, p.above[i - 1] | p.aboveDeleted[i - 1]);
    a.left = leftNeighbours(present, previous);
    a.downLeft = leftNeighbours(p.below[i], p.below[i - 1]);
    a.down = p.below[i];
    a.downRight = rightNeighbours(p.below[i], p.below[i + 1]);

    const PixelBits upperPresent = p.above[i] | rightNeighbours(p.above[i], p.above[i + 1])
                                 | leftNeighbours(p.above[i], p.above[i - 1]);
    const PixelBits othersPresent = a.right | upperPresent | a.downLeft | a.down | a.downRight;

    // A pixel with all four edge neighbours is inside a stroke, not on its border.
    const PixelBits borderPoint = ~(a.right & a.up & a.left & a.down);
    Neighbourhood withoutUp = a;
    withoutUp.up = 0;
    const PixelBits upStaysConnected = ~p.aboveDeleted[i] | connectedOnce(withoutUp);
    const PixelBits deletable = present & borderPoint & atLeastTwo(a) & connectedOnce(a) & upStaysConnected;

    Neighbourhood withoutLeft = a;
    withoutLeft.left = 0;
    const PixelBits ifLeftKept = deletable & (othersPresent | a.left);
    const PixelBits ifLeftDeleted = deletable & othersPresent & connectedOnce(withoutLeft);

    const PixelBits deleted = settleLeftToRight(ifLeftKept, ifLeftDeleted, p.rowDeleted[i - 1] >> kLastBit);
    p.row[i] = present & ~deleted;
    p.rowDeleted[i] = deleted;
    return deleted;
}

// Pass `pass` over buffered row y. Says whether it deleted anything.
//
// A pass after the first can delete a pixel only where a neighbour was deleted by the
// pass before (whether before or after the pixel's own test then): otherwise the pixel
// sees what it saw in that pass, save neighbours deleted in this one, and those only
// make deleting harder. So it looks only at the words holding such a pixel.
bool applyPass(ThinningRing& ring, int y, int pass)
{
    const int words = ring.words();
    const bool aboveHadThisPass = ring.lastPass(y - 1) == pass;
    const PassPlanes planes{ring.present(y - 1), aboveHadThisPass ? ring.deletedBy(y - 1, pass) : ring.nothing(),
                            ring.present(y), ring.deletedBy(y, pass), ring.present(y + 1)};
    std::fill(planes.rowDeleted, planes.rowDeleted + words, PixelBits{0});
    ring.setLastPass(y, pass);

    // The first pass has no pass before it: every pixel is watched.
    const bool firstPass = pass == 1;
    const PixelBits* deletedAbove = firstPass ? ring.nothing() : ring.deletedBy(y - 1, pass - 1);
    const PixelBits* deletedHere = firstPass ? ring.nothing() : ring.deletedBy(y, pass - 1);
    const PixelBits* deletedBelow = firstPass ? ring.nothing() : ring.deletedBy(y + 1, pass - 1);
    auto deletedAt = [&](int i) { return deletedAbove[i] | deletedHere[i] | deletedBelow[i]; };
    PixelBits anyDeleted = 0;
    PixelBits previous = 0;
    PixelBits current = deletedAt(0);
    for (int i = 0; i < words; ++i) {
        const PixelBits next = deletedAt(i + 1);
        const PixelBits watched =
            firstPass ? ~PixelBits{0} : current | leftNeighbours(current, previous) | rightNeighbours(current, next);
        if ((planes.row[i] & watched) != 0)
            anyDeleted |= applyPassToWord(planes, i);
        previous = current;
        current = next;
    }
    return anyDeleted != 0;
}

// Only exact black is foreground: the 24 colour bits all 0.
constexpr StoredPixel kColourBits = 0x00FF'FFFF;

// The exact-black pixels among 64 in a row. The test is made a byte per pixel first,
// which the compiler does many pixels at a time; a multiplication then gathers bit 0
// of each of eight bytes into one byte (the shifted copies never overlap, so nothing
// carries).
PixelBits blackBits(const StoredPixel* pixels)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kGatherBytes = 0x0102'0408'1020'4080u;
    constexpr int kBytesPerWord = 8;
    std::array<std::uint8_t, kPixelsPerWord> black;
    for (int j = 0; j < kPixelsPerWord; ++j)
        black[j] = (pixels[j] & kColourBits) == 0;
    PixelBits bits = 0;
    for (int k = 0; k < kPixelsPerWord / kBytesPerWord; ++k) {
        std::uint64_t bytes;
        std::memcpy(&bytes, black.data() + k * kBytesPerWord, sizeof bytes);
        bits |= (bytes * kGatherBytes) >> (kPixelsPerWord - kBytesPerWord) << (k * kBytesPerWord);
    }
    return bits;
}

// Row y takes its slot; rows below the raster are background.
void readRow(const Raster& raster, int y, ThinningRing& ring)
{
    ring.startRow(y);
    PixelBits* present = ring.present(y);
    const int words = ring.words();
    if (y >= raster.height()) {
        std::fill(present, present + words, PixelBits{0});
    } else {
        const int width = raster.width();
        const StoredPixel* pixels = raster.row(y);
        int i = 0;
        for (; (i + 1) * kPixelsPerWord <= width; ++i)
            present[i] = blackBits(pixels + i * kPixelsPerWord);
        if (i < words) {
            PixelBits bits = 0;
            for (int x = i * kPixelsPerWord; x < width; ++x)
                bits |= PixelBits{(pixels[x] & kColourBits) == 0} << (x % kPixelsPerWord);
            present[i] = bits;
        }
    }
    std::copy(present, present + words, ring.ink(y));
}

// Deleted pixels become white; nothing else in the row changes. White is all ones,
// so OR-ing a group of pixels with their lane masks whitens just the deleted ones.
// The group is blended in a copy, which the compiler does a few pixels at a time.
void whiten(StoredPixel* pixels, PixelBits deleted)
{
    static_assert(kStoredWhite == ~StoredPixel{0});
    constexpr int kGroup = 8;
    constexpr std::array<StoredPixel, kGroup> kLaneBits = {1, 2, 4, 8, 16, 32, 64, 128};
    for (int k = 0; k < kPixelsPerWord; k += kGroup) {
        const StoredPixel group = static_cast<StoredPixel>(deleted >> k) & ((1u << kGroup) - 1);
        if (group == 0)
            continue;
        std::array<StoredPixel, kGroup> block;
        std::memcpy(block.data(), pixels + k, sizeof block);
        for (int j = 0; j < kGroup; ++j)
            block[j] |= (group & kLaneBits[j]) != 0 ? kStoredWhite : StoredPixel{0};
        std::memcpy(pixels + k, block.data(), sizeof block);
    }
}

void writeBackRow(ThinningRing& ring, int y, StoredPixel* pixels, int width)
{
    const PixelBits* present = ring.present(y);
    const PixelBits* ink = ring.ink(y);
    for (int i = 0; i < ring.words(); ++i) {
        const PixelBits deleted = ink[i] & ~present[i];
        if (deleted == 0)
            continue;
        const int x0 = i * kPixelsPerWord;
        if (x0 + kPixelsPerWord <= width) {
            whiten(pixels + x0, deleted);
            continue;
        }
        // The last word, cut by the width: its bits past the width are never set.
        for (PixelBits rest = deleted; rest != 0; rest &= rest - 1)
            pixels[x0 + std::countr_zero(rest)] = kStoredWhite;
    }
}

} // namespace

std::size_t thinningWorkingBytes(int width)
{
    return ThinningRing::bytesFor(std::max(width, 0));
}

// Each step reads one row into the ring and gives the rows behind it one pass each,
// pass t to the row t rows back, so every pass sees its neighbourhood as a sweep of
// the whole raster would. Only as many passes run as the previous step showed still
// deleting, plus one.
//
// That count grows by at most one a step, so a row at least as many rows behind the
// newest as the next step runs passes is never reached again: it is written back
// then, while it is still in the cache, and stays in the ring as a row above.
void thinLines(Raster& raster)
{
    const int width = raster.width();
    const int height = raster.height();
    if (width <= 0 || height <= 0)
        return;

    ThinningRing ring(width);
    int passes = 1;
    int written = 0;
    for (int newest = 0; written < height; ++newest) {
        readRow(raster, newest, ring);

        int deepestDeleting = 0;
        for (int pass = 1; pass <= passes && newest - pass >= 0; ++pass)
            if (applyPass(ring, newest - pass, pass))
                deepestDeleting = pass;
        passes = std::min(deepestDeleting + 1, kMaxPasses);

        const int finished = std::min(newest - passes, height - 1);
        for (; written <= finished; ++written)
            writeBackRow(ring, written, raster.row(written), width);
    }
}

} // namespace tarvelo
