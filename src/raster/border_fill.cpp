#include "raster/border_fill.h"

#include "raster/fast_paths.h"
#include "raster/prefetch.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#ifdef TARVELO_STD_SIMD_LOOPS
#include <experimental/simd>
#endif

namespace tarvelo {

namespace {

constexpr StoredPixel kColourBits = 0x00FFFFFF;

bool isBorder(StoredPixel pixel) { return (pixel & kColourBits) == 0; }

// Each scan below tests as many pixels as one vector register holds with one compare,
// where the compiler offers vectors, and finishes (or, without vectors, does all its
// work) one pixel at a time.
#ifdef TARVELO_STD_SIMD_LOOPS
namespace stdx = std::experimental;

using PixelLanes = stdx::native_simd<StoredPixel>;
constexpr int kLanes = static_cast<int>(PixelLanes::size());

PixelLanes::mask_type bordersAt(const StoredPixel* pixels)
{
    return (PixelLanes(pixels, stdx::element_aligned) & kColourBits) == 0;
}
#endif

// The first column in [x, end) whose pixel is border, or `end`.
int firstBorder(const StoredPixel* row, int x, int end)
{
#ifdef TARVELO_STD_SIMD_LOOPS
    for (; x + kLanes <= end; x += kLanes) {
        const auto borders = bordersAt(row + x);
        if (stdx::any_of(borders))
            return x + stdx::find_first_set(borders);
    }
#endif
    while (x < end && !isBorder(row[x]))
        ++x;
    return x;
}

// The first column in [x, end) whose pixel is not border, or `end` (or x, when x is
// already past `end`).
int firstOpen(const StoredPixel* row, int x, int end)
{
#ifdef TARVELO_STD_SIMD_LOOPS
    for (; x + kLanes <= end; x += kLanes) {
        const auto borders = bordersAt(row + x);
        if (!stdx::all_of(borders))
            return x + stdx::find_first_set(!borders);
    }
#endif
    while (x < end && isBorder(row[x]))
        ++x;
    return x;
}

// The first column of the run of open pixels that ends just left of column x.
int runStart(const StoredPixel* row, int x)
{
#ifdef TARVELO_STD_SIMD_LOOPS
    for (; x >= kLanes; x -= kLanes) {
        const auto borders = bordersAt(row + x - kLanes);
        if (stdx::any_of(borders))
            return x - kLanes + stdx::find_last_set(borders) + 1;
    }
#endif
    while (x > 0 && !isBorder(row[x - 1]))
        --x;
    return x;
}

// Paints black from column x, which is open, up to the first border at or after it
// (or `end`), and returns that column. With vectors, a block of four registers that
// holds no border is painted as soon as it is tested, so the run is gone over once.
int paintRun(StoredPixel* row, int x, int end)
{
#ifdef TARVELO_STD_SIMD_LOOPS
    constexpr int kRegisters = 4;
    constexpr int kBlock = kRegisters * kLanes;
    const PixelLanes black(kStoredBlack);
    for (; x + kBlock <= end; x += kBlock) {
        if (stdx::any_of(bordersAt(row + x) || bordersAt(row + x + kLanes) || bordersAt(row + x + 2 * kLanes)
                         || bordersAt(row + x + 3 * kLanes)))
            break;
        for (int k = 0; k < kRegisters; ++k)
            black.copy_to(row + x + k * kLanes, stdx::element_aligned);
    }
#endif
    const int stop = firstBorder(row, x, end);
    std::fill(row + x, row + stop, kStoredBlack);
    return stop;
}

// The rows of a raster lie far apart in memory, so the first read of each would wait
// on main memory. While painting a run the fill asks for the row a few rows on, over
// the run's columns and a little either side: a region's next rows lie mostly under
// the run, shifted a little. The first of those pixels is read outright and the rest
// prefetched: a processor drops prefetches once too many misses are outstanding, and
// the one real read, which the walk must wait for, keeps the walk and its prefetches
// from running too far ahead of memory. On a full sheet prefetches alone, or further
// ahead, hid less of the wait; with the read, how many rows ahead mattered little
// between 4 and 10.
constexpr int kReadAheadRows = 5;
constexpr int kPixelsPerCacheLine = 16;
constexpr int kReadAheadSlack = kPixelsPerCacheLine / 2;

// Asks for the cache lines of [left, right) on `row`.
void readAhead(const StoredPixel* row, int left, int right)
{
    touch(row + left);
    for (int x = left + kPixelsPerCacheLine; x < right; x += kPixelsPerCacheLine)
        prefetchForWriting(row + x);
    prefetchForWriting(row + right - 1);
}

// A run of columns [left, right] on row y still to be looked at, reached from row y - dy.
struct Span {
    int left;
    int right;
    int y;
    int dy;
};

// The span fill with black. Painting black turns every painted pixel into border, so
// no pixel is painted twice and the pixel itself says whether it is done. Each span
// is widened to the whole open runs on its row, which are painted. The walk then goes
// on to the next row under the last run at once, so it sweeps a region row after row;
// the other runs and the overhangs back onto the row it came from wait on an explicit
// stack, so any raster size is safe.
class BlackFill {
public:
    explicit BlackFill(Raster& raster) : raster_(raster), width_(raster.width()), height_(raster.height()) {}

    void fillFrom(Point start)
    {
        push({start.x, start.x, start.y, 1});
        push({start.x, start.x, start.y - 1, -1});
        while (!pending_.empty()) {
            std::optional<Span> span = pending_.back();
            pending_.pop_back();
            while (span)
                span = fillSpan(*span);
        }
    }

private:
    bool containsRow(int y) const { return y >= 0 && y < height_; }

    void push(const Span& span)
    {
        if (containsRow(span.y))
            pending_.push_back(span);
    }

    // An overhang back onto the row the walk came from. That row is still in the
    // cache, so an overhang with nothing open in it is dropped here rather than read
    // again, cold, when it would be popped.
    void pushBack(const Span& span)
    {
        if (containsRow(span.y) && firstOpen(raster_.row(span.y), span.left, span.right + 1) <= span.right)
            pending_.push_back(span);
    }

    // Paints the open runs of the span's row that touch its columns, and returns the
    // span under the last of them, if that row is inside the raster.
    std::optional<Span> fillSpan(const Span& span)
    {
        const int y = span.y;
        const int dy = span.dy;
        StoredPixel* row = raster_.row(y);

        int start = span.left;
        if (isBorder(row[start])) {
            start = firstOpen(row, start + 1, span.right + 1);
        } else {
            start = runStart(row, start);
            if (start < span.left)
                pushBack({start, span.left - 1, y - dy, -dy});
        }

        std::optional<Span> next;
        while (start <= span.right) {
            const int end = paintRun(row, start, width_);
            if (const int aheadY = y + kReadAheadRows * dy; containsRow(aheadY))
                readAhead(raster_.row(aheadY), std::max(start - kReadAheadSlack, 0),
                          std::min(end + kReadAheadSlack, width_));
            if (end - 1 > span.right)
                pushBack({span.right + 1, end - 1, y - dy, -dy});
            if (containsRow(y + dy)) {
                if (next)
                    pending_.push_back(*next);
                next = Span{start, end - 1, y + dy, dy};
            }
            start = firstOpen(row, end + 1, span.right + 1);
        }
        return next;
    }

    Raster& raster_;
    int width_;
    int height_;
    std::vector<Span> pending_;
};

} // namespace

void borderFill(Raster& raster, Point start)
{
    if (!raster.contains(start.x, start.y) || isBorder(toStored(raster.pixel(start.x, start.y))))
        return;
    BlackFill(raster).fillFrom(start);
}

} // namespace tarvelo
