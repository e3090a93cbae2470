#include "raster/dark_reduction.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

namespace tarvelo {

namespace {

// The pixels are merged a byte at a time: a stored pixel's four bytes are its
// three channels and the opaque alpha, whose minimum stays opaque. The compiler
// turns a loop of byte minimums into vector instructions that take sixteen or more
// bytes at once.
using Byte = std::uint8_t;
constexpr int kBytesPerPixel = sizeof(StoredPixel);

Byte* bytesOf(StoredPixel* pixels) { return reinterpret_cast<Byte*>(pixels); }
const Byte* bytesOf(const StoredPixel* pixels) { return reinterpret_cast<const Byte*>(pixels); }

// out[i] = min(a[i], b[i]) per channel, for `count` pixels; `out` may be `a`.
void darkestOf(const StoredPixel* a, const StoredPixel* b, int count, StoredPixel* out)
{
    const Byte* first = bytesOf(a);
    const Byte* second = bytesOf(b);
    Byte* into = bytesOf(out);
    const int bytes = count * kBytesPerPixel;
    for (int i = 0; i < bytes; ++i)
        into[i] = std::min(first[i], second[i]);
}

// Merges neighbouring pairs of the first `count` pixels of `from` into `to`; an odd
// last pixel is carried over alone. Gives the count of merged pixels.
int mergePairs(const StoredPixel* from, int count, StoredPixel* to)
{
    const Byte* in = bytesOf(from);
    Byte* out = bytesOf(to);
    const int pairs = count / 2;
    for (int i = 0; i < pairs; ++i)
        for (int c = 0; c < kBytesPerPixel; ++c)
            out[i * kBytesPerPixel + c]
                = std::min(in[2 * i * kBytesPerPixel + c], in[(2 * i + 1) * kBytesPerPixel + c]);
    if (count % 2 != 0)
        to[pairs] = from[count - 1];
    return pairs + count % 2;
}

// Pixels [0, count) of row `y` of the reduction, from the raster's columns [x0,
// x0 + count << level) and rows [y << level, (y + 1) << level), both cut by the
// raster's edge. `darkest` and `merged` are scratch rows as wide as the columns.
void reduceRow(const Raster& raster, int level, int x0, int y, int count, std::vector<StoredPixel>& darkest,
               std::vector<StoredPixel>& merged, StoredPixel* out)
{
    const std::int64_t block = std::int64_t{1} << level;
    const int columns = static_cast<int>(std::min<std::int64_t>(count * block, raster.width() - x0));
    const int top = static_cast<int>(y * block);
    const int bottom = static_cast<int>(std::min<std::int64_t>(top + block, raster.height()));

    // Rows first: they stream through memory in order, and leave one row to merge.
    const StoredPixel* merging = raster.row(top) + x0;
    if (bottom - top > 1) {
        darkestOf(merging, raster.row(top + 1) + x0, columns, darkest.data());
        for (int row = top + 2; row < bottom; ++row)
            darkestOf(darkest.data(), raster.row(row) + x0, columns, darkest.data());
        merging = darkest.data();
    }

    // Then columns, halving the row once per level (a cut block may need fewer), the
    // last time straight into the reduction.
    int width = columns;
    if (width == count) {
        std::copy(merging, merging + count, out);
        return;
    }
    for (;;) {
        const bool last = (width + 1) / 2 == count;
        StoredPixel* to = last ? out : merging == merged.data() ? darkest.data() : merged.data();
        width = mergePairs(merging, width, to);
        if (last)
            return;
        merging = to;
    }
}

} // namespace

Extent reducedExtent(Extent extent, int level)
{
    assert(level >= 0 && level <= kMaxReductionLevel);
    const auto reduced = [level](int size) {
        const int lowBits = size & ((1 << level) - 1);
        return (size >> level) + (lowBits != 0 ? 1 : 0);
    };
    return {reduced(extent.width), reduced(extent.height)};
}

Raster darkReduction(const Raster& raster, int level)
{
    const Extent size = reducedExtent(raster.extent(), level);
    Raster reduced = Raster::forOverwrite(size.width, size.height);
    updateDarkReduction(raster, level, {0, 0, raster.width(), raster.height()}, reduced);
    return reduced;
}

void updateDarkReduction(const Raster& raster, int level, Rect changed, Raster& reduced)
{
    assert(level >= 0 && level <= kMaxReductionLevel);
    const Extent size = reducedExtent(raster.extent(), level);
    if (reduced.extent() != size) {
        reduced = Raster::forOverwrite(size.width, size.height);
        changed = {0, 0, raster.width(), raster.height()};
    }
    const int left = std::max(changed.left, 0);
    const int top = std::max(changed.top, 0);
    const int right = std::min(changed.right, raster.width());
    const int bottom = std::min(changed.bottom, raster.height());
    if (right <= left || bottom <= top)
        return;

    // The reduced pixels whose blocks hold a changed pixel.
    const int firstColumn = left >> level;
    const int endColumn = ((right - 1) >> level) + 1;
    const int firstRow = top >> level;
    const int endRow = ((bottom - 1) >> level) + 1;
    const int count = endColumn - firstColumn;
    const int x0 = firstColumn << level;

    const int columns = static_cast<int>(std::min<std::int64_t>(std::int64_t{count} << level, raster.width() - x0));
    std::vector<StoredPixel> darkest(columns);
    std::vector<StoredPixel> merged(columns);
    for (int y = firstRow; y < endRow; ++y)
        reduceRow(raster, level, x0, y, count, darkest, merged, reduced.row(y) + firstColumn);
}

} // namespace tarvelo
