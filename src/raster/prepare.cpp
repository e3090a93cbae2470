#include "raster/prepare.h"

#include "raster/geometry.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tarvelo {

namespace {
// Scanned line work is dark in red; the paper and the green and blue print are light
// in green. Reddish pixels, where neither holds, keep their colour on the map.
constexpr int kDarkRedBelow = 128;
constexpr int kLightGreenAbove = 128;

StoredPixel preparedMapPixel(StoredPixel loaded)
{
    const StoredPixel darkened = storedRed(loaded) < kDarkRedBelow ? kStoredBlack : loaded;
    // Light green wins over dark red, as if the white write came second.
    return storedGreen(loaded) > kLightGreenAbove ? kStoredWhite : darkened;
}

StoredPixel maskPixel(StoredPixel loaded)
{
    return storedRed(loaded) - storedGreen(loaded) > kRedInkMargin ? kStoredBlack : kStoredWhite;
}

// One row of two different rasters. Both results come from the loaded value, never
// one written here. Fixed-length blocks of selects on non-aliasing rows are what
// the compiler turns into vector code at the usual optimisation level.
void prepareRow(StoredPixel* __restrict mapRow, StoredPixel* __restrict areaRow, int width)
{
    constexpr int kBlock = 8;
    int x = 0;
    for (; x + kBlock <= width; x += kBlock)
        for (int k = 0; k < kBlock; ++k) {
            const StoredPixel loaded = mapRow[x + k];
            mapRow[x + k] = preparedMapPixel(loaded);
            areaRow[x + k] = maskPixel(loaded);
        }
    for (; x < width; ++x) {
        const StoredPixel loaded = mapRow[x];
        mapRow[x] = preparedMapPixel(loaded);
        areaRow[x] = maskPixel(loaded);
    }
}

} // namespace

void prepareScan(Raster& map, Raster& area, Extent reach)
{
    const int width = std::min(reach.width, map.width());
    const int height = std::min(reach.height, map.height());
    if (&area != &map && area.width() >= width && area.height() >= height) {
        for (int y = 0; y < height; ++y)
            prepareRow(map.row(y), area.row(y), width);
        return;
    }
    // The caller sizes the area like the map; should it not (or pass the map as its
    // own area), the map is still prepared and the mask is cut off at the area's edge.
    std::vector<StoredPixel> mask(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        prepareRow(map.row(y), mask.data(), width);
        if (y < area.height())
            std::copy_n(mask.begin(), std::min(width, area.width()), area.row(y));
    }
}

} // namespace tarvelo
