#include "image/sheet_picture.h"

#include "raster/dark_reduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tarvelo {

namespace {

constexpr StoredPixel kOpaque = 0xFF000000u;
// A viewport row or column that shows no raster pixel.
constexpr int kBeyond = -1;

// The one formula behind both the mouse and the picture; the picture passes the
// centre of a viewport pixel as `position`, which is what a hot spot on that pixel
// gives, so both compute the very same quotient.
double rasterCoordinate(double position, int scroll, double zoom)
{
    return std::floor((position + scroll) / zoom);
}

std::int32_t toCoordinate(double value)
{
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (!(value > kLowest)) // also NaN, from a zoom of 0
        return std::numeric_limits<std::int32_t>::min();
    if (!(value < kHighest))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

bool isPaintable(double zoom)
{
    return std::isfinite(zoom) && zoom > 0;
}

// The reduction a view below 100 % shows: the smallest level whose blocks are at
// least a viewport pixel wide (2^level × zoom >= 1). Neighbouring viewport pixels
// then never step over a whole block, so every dark pixel in view shows; a smaller
// level would let one-pixel lines fall between them. A width just above 1 counts
// as too small, since the rounding of the division could then still step over a
// block; exactly 1 (a zoom that is a power of two) divides exactly. No zoom needs
// more than the level that leaves one pixel.
int levelFor(double zoom, Extent extent)
{
    constexpr double kSafeBlockWidth = 1 + 1e-9;
    const int longest = std::max(extent.width, extent.height);
    int level = 1;
    while (level < kMaxReductionLevel && ((longest - 1) >> level) > 0) {
        const double blockWidth = std::ldexp(zoom, level);
        if (blockWidth == 1 || blockWidth >= kSafeBlockWidth)
            break;
        ++level;
    }
    return level;
}

// For `count` viewport positions from `first` along one axis, the row or column of
// the source (the raster reduced by 2^level) each shows, or kBeyond.
std::vector<int> sourceIndexes(int first, int count, int scroll, double zoom, int level, int rasterSize)
{
    constexpr double kPixelCentre = 0.5;
    std::vector<int> indexes(count);
    for (int i = 0; i < count; ++i) {
        const double at = rasterCoordinate(first + i + kPixelCentre, scroll, zoom);
        indexes[i] = at >= 0 && at < rasterSize ? static_cast<int>(at) >> level : kBeyond;
    }
    return indexes;
}

// One viewport row over a source row. The raster pixels shown lie in one run of
// columns, since the mapping never goes back: background before and after it.
void paintRow(const StoredPixel* source, const std::vector<int>& columns, int firstShown, int endShown,
              StoredPixel background, StoredPixel* out)
{
    std::fill(out, out + firstShown, background);
    for (int i = firstShown; i < endShown; ++i)
        out[i] = source[columns[i]];
    std::fill(out + endShown, out + columns.size(), background);
}

} // namespace

SheetPicture::SheetPicture(const Raster& raster) : raster_(raster), reducedFrom_(raster.extent())
{
}

void SheetPicture::reset()
{
    reductions_.clear();
    reductions_.shrink_to_fit();
    reducedFrom_ = raster_.extent();
}

void SheetPicture::dropIfResized()
{
    if (raster_.extent() != reducedFrom_)
        reset();
}

void SheetPicture::changed(Rect rect)
{
    dropIfResized();
    for (Reduction& reduction : reductions_)
        updateDarkReduction(raster_, reduction.level, rect, reduction.pixels);
}

const Raster& SheetPicture::sourceFor(int level)
{
    if (level == 0)
        return raster_;
    dropIfResized();
    for (const Reduction& reduction : reductions_)
        if (reduction.level == level)
            return reduction.pixels;
    reductions_.push_back({level, darkReduction(raster_, level)});
    return reductions_.back().pixels;
}

std::size_t SheetPicture::cachedBytes() const
{
    std::size_t bytes = 0;
    for (const Reduction& reduction : reductions_)
        bytes += static_cast<std::size_t>(reduction.pixels.width()) * reduction.pixels.height() * sizeof(StoredPixel);
    return bytes;
}

void SheetPicture::render(QImage& target, const QRect& exposed, QPoint scroll, double zoom, QRgb background)
{
    if (target.format() != QImage::Format_RGB32)
        target.convertTo(QImage::Format_RGB32);
    const QRect area = exposed & target.rect();
    if (area.isEmpty())
        return;
    uchar* bits = target.bits();
    const qsizetype bytesPerLine = target.bytesPerLine();
    const auto line = [&](int y) { return reinterpret_cast<StoredPixel*>(bits + y * bytesPerLine) + area.left(); };
    const StoredPixel fill = background | kOpaque;

    if (!isPaintable(zoom) || raster_.width() == 0 || raster_.height() == 0) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill(line(y), line(y) + area.width(), fill);
        return;
    }

    const int level = zoom >= 1 ? 0 : levelFor(zoom, raster_.extent());
    const Raster& source = sourceFor(level);
    const std::vector<int> columns = sourceIndexes(area.left(), area.width(), scroll.x(), zoom, level, raster_.width());
    const std::vector<int> rows = sourceIndexes(area.top(), area.height(), scroll.y(), zoom, level, raster_.height());
    const auto shown = [](int index) { return index != kBeyond; };
    const int firstShown = static_cast<int>(std::find_if(columns.begin(), columns.end(), shown) - columns.begin());
    const int endShown = static_cast<int>(std::find_if(columns.rbegin(), columns.rend(), shown).base() - columns.begin());

    for (int i = 0; i < area.height(); ++i) {
        StoredPixel* out = line(area.top() + i);
        if (rows[i] == kBeyond || firstShown >= endShown)
            std::fill(out, out + area.width(), fill);
        else if (i > 0 && rows[i] == rows[i - 1]) // zoomed in: the row above shows the same pixels
            std::memcpy(out, line(area.top() + i - 1), area.width() * sizeof(StoredPixel));
        else
            paintRow(source.row(rows[i]), columns, firstShown, endShown, fill, out);
    }
}

Point rasterPointAt(QPointF position, QPoint scroll, double zoom)
{
    return {toCoordinate(rasterCoordinate(position.x(), scroll.x(), zoom)),
            toCoordinate(rasterCoordinate(position.y(), scroll.y(), zoom))};
}

} // namespace tarvelo
