#include "raster/thicken.h"

#include "raster/geometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarvelo {

namespace {

// What a variant calls dark, and the colour it marks the pixels that must turn black.
// Candidates are the same in both: red above 0. The dark test is made on the stored
// word: `darkBits` are the bytes that must all be 0.
struct ThickenRule {
    StoredPixel darkBits;
    Colour marker;
};

constexpr StoredPixel kStoredRedBits = 0x00FF0000;
constexpr StoredPixel kStoredGreenBits = 0x0000FF00;

constexpr bool isCandidate(StoredPixel p) { return storedRed(p) > 0; }

// Dark flags of one row of the view with a kNotDark column on either side, so that
// the view's left and right edges need no test of their own.
using DarkRow = std::vector<std::uint8_t>;
constexpr std::uint8_t kNotDark = 0;
constexpr std::uint8_t kDark = 1;

void readDarkRow(const Raster& raster, int y, int width, const ThickenRule& rule, DarkRow& flags)
{
    const StoredPixel* pixels = raster.row(y);
    for (int x = 0; x < width; ++x)
        flags[x + 1] = (pixels[x] & rule.darkBits) == 0 ? kDark : kNotDark;
}

// First scan: every candidate with a dark pixel among its up to eight neighbours in the
// view gets the marker. Neither a candidate nor a marker is dark, so the dark pixels
// stay as they were before the scan and the result is that of a simultaneous update;
// the flags of the three rows around y can be kept in a small rolling window.
void markCandidatesNextToDark(Raster& raster, int width, int height, const ThickenRule& rule)
{
    const std::size_t paddedWidth = static_cast<std::size_t>(width) + 2;
    DarkRow above(paddedWidth, kNotDark), current(paddedWidth, kNotDark), below(paddedWidth, kNotDark);
    DarkRow columnDark(paddedWidth, kNotDark);
    readDarkRow(raster, 0, width, rule, current);
    const StoredPixel storedMarker = toStored(rule.marker);

    for (int y = 0; y < height; ++y) {
        // Rows outside the view (or the raster) count as not dark.
        if (y + 1 < height)
            readDarkRow(raster, y + 1, width, rule, below);
        else
            std::fill(below.begin(), below.end(), kNotDark);

        for (std::size_t i = 0; i < paddedWidth; ++i)
            columnDark[i] = above[i] | current[i] | below[i];

        // Written as a select on every pixel rather than a branch, so that the loop
        // vectorises; a pixel that is not marked gets its own value back.
        StoredPixel* pixels = raster.row(y);
        for (int x = 0; x < width; ++x) {
            const bool nearDark = (columnDark[x] | columnDark[x + 1] | columnDark[x + 2]) != kNotDark;
            pixels[x] = nearDark && isCandidate(pixels[x]) ? storedMarker : pixels[x];
        }

        std::swap(above, current);
        std::swap(current, below);
    }
}

// Second scan: the marker's red value alone decides, so a pixel that carried it before
// the command turns black too.
void blackenMarked(Raster& raster, int width, int height, const ThickenRule& rule)
{
    const int markerRed = redOf(rule.marker);
    for (int y = 0; y < height; ++y) {
        StoredPixel* pixels = raster.row(y);
        for (int x = 0; x < width; ++x)
            pixels[x] = storedRed(pixels[x]) == markerRed ? kStoredBlack : pixels[x];
    }
}

void thicken(Raster& raster, const ThickenRule& rule)
{
    // Only the part of the raster the image view shows.
    const int width = std::min(raster.width(), kViewWidth);
    const int height = std::min(raster.height(), kViewHeight);
    if (width <= 0 || height <= 0)
        return;
    markCandidatesNextToDark(raster, width, height, rule);
    blackenMarked(raster, width, height, rule);
}

} // namespace

// The lime guide line (red 0, green not 0) is neither a candidate nor dark on the map,
// so thickening leaves it and its surroundings alone.
void thickenMapLines(Raster& map)
{
    thicken(map, ThickenRule{kStoredRedBits | kStoredGreenBits, rgb(10, 0, 0)});
}

// On the area raster every pixel with red 0 is dark, lime included.
void thickenAreaLines(Raster& area)
{
    thicken(area, ThickenRule{kStoredRedBits, rgb(200, 0, 0)});
}

} // namespace tarvelo
