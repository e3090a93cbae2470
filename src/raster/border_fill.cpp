#include "raster/border_fill.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelo {

namespace {

constexpr StoredPixel kColourBits = 0x00FFFFFF;

bool isBorder(StoredPixel pixel) { return (pixel & kColourBits) == 0; }

// A run of columns [left, right] on row y still to be looked at, reached from row y - dy.
struct Span {
    int left;
    int right;
    int y;
    int dy;
};

// Painting black turns every painted pixel into border, so no pixel is painted twice
// and the pixel itself says whether it is done.
class BlackPainter {
public:
    bool open(const StoredPixel* row, int x, int) const { return !isBorder(row[x]); }
    void paint(StoredPixel* row, int x, int) const { row[x] = kStoredBlack; }
};

// Any other colour stays passable once painted (a pixel may even have it already),
// so one bit per pixel records which pixels are done.
class MarkingPainter {
public:
    MarkingPainter(const Raster& raster, Colour fill)
        : fill_(toStored(fill)), width_(static_cast<std::size_t>(raster.width())),
          done_((width_ * static_cast<std::size_t>(raster.height()) + kBitsPerWord - 1) / kBitsPerWord)
    {
    }

    bool open(const StoredPixel* row, int x, int y) const
    {
        const std::size_t bit = index(x, y);
        return !isBorder(row[x]) && !(done_[bit / kBitsPerWord] >> (bit % kBitsPerWord) & 1u);
    }
    void paint(StoredPixel* row, int x, int y)
    {
        const std::size_t bit = index(x, y);
        done_[bit / kBitsPerWord] |= std::uint64_t{1} << (bit % kBitsPerWord);
        row[x] = fill_;
    }

private:
    static constexpr std::size_t kBitsPerWord = 64;
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x); }

    StoredPixel fill_;
    std::size_t width_;
    std::vector<std::uint64_t> done_;
};

// The span fill: each popped span is widened to the whole open run on its row,
// painted, and the runs above and below it are pushed. Spans stay inside the
// columns 0..width-1; rows beyond the raster are dropped when popped.
template <typename Painter>
void spanFill(Raster& raster, Point start, Painter& painter)
{
    const int width = raster.width();
    const int height = raster.height();
    std::vector<Span> pending;
    pending.push_back({start.x, start.x, start.y, 1});
    pending.push_back({start.x, start.x, start.y - 1, -1});
    while (!pending.empty()) {
        const Span span = pending.back();
        pending.pop_back();
        const int y = span.y;
        if (y < 0 || y >= height)
            continue;
        StoredPixel* row = raster.row(y);
        const int dy = span.dy;
        int left = span.left;
        int x = left;
        if (painter.open(row, x, y)) {
            // Extend the run to the left of the span; the overhang is new ground for
            // the row the span came from.
            while (x > 0 && painter.open(row, x - 1, y)) {
                --x;
                painter.paint(row, x, y);
            }
            if (x < left)
                pending.push_back({x, left - 1, y - dy, -dy});
        }
        while (left <= span.right) {
            while (left < width && painter.open(row, left, y)) {
                painter.paint(row, left, y);
                ++left;
            }
            if (left > x)
                pending.push_back({x, left - 1, y + dy, dy});
            if (left - 1 > span.right)
                pending.push_back({span.right + 1, left - 1, y - dy, -dy});
            ++left;
            while (left < span.right && !painter.open(row, left, y))
                ++left;
            x = left;
        }
    }
}

} // namespace

void borderFill(Raster& raster, Point start, Colour fill)
{
    if (!raster.contains(start.x, start.y) || isBorder(toStored(raster.pixel(start.x, start.y))))
        return;
    if (isBorder(toStored(fill))) {
        BlackPainter painter;
        spanFill(raster, start, painter);
    } else {
        MarkingPainter painter(raster, fill);
        spanFill(raster, start, painter);
    }
}

} // namespace tarvelo
