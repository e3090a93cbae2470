#include "raster/thicken.h"

#include "raster/geometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarvelo {

namespace {

constexpr StoredPixel kStoredRedBits = 0x00FF0000;
constexpr StoredPixel kStoredGreenBits = 0x0000FF00;

// What a variant calls dark, and the marker's red: a pixel with that red turns black
// whatever its neighbours. Candidates are the same in both: red above 0. Both are
// kept as bits of the stored word: `darkBits` are the bytes that must all be 0.
struct ThickenRule {
    StoredPixel darkBits;
    StoredPixel markerRedBits;
};

// One 32-bit lane per column of the view: all ones where, before the run, the pixel
// or one beside it on its row (inside the view) was dark. Lanes as wide as the pixels
// keep the loops below free of narrowing and widening, so they vectorise into plain
// compares, ands and ors.
using DarkLanes = std::vector<StoredPixel>;
constexpr StoredPixel kAllBits = 0xFFFFFFFF;
constexpr StoredPixel kNotDark = 0;

StoredPixel darkLane(StoredPixel pixel, StoredPixel darkBits)
{
    return (pixel & darkBits) == 0 ? kAllBits : kNotDark;
}

// The lane of column x with the view's left and right edges tested: columns beyond
// them do not count.
StoredPixel darkBesideAtEdge(const StoredPixel* pixels, int x, int width, StoredPixel darkBits)
{
    StoredPixel lane = darkLane(pixels[x], darkBits);
    if (x > 0)
        lane |= darkLane(pixels[x - 1], darkBits);
    if (x + 1 < width)
        lane |= darkLane(pixels[x + 1], darkBits);
    return lane;
}

void readDarkBeside(const StoredPixel* pixels, int width, StoredPixel darkBits, DarkLanes& lanes)
{
    for (int x = 0; x < width; ++x)
        lanes[x] = darkBesideAtEdge(pixels, x, width, darkBits);
}

// A candidate next to dark turns black, and so does any pixel with the marker's red
// (one that carried it before the run included). Written with lane masks rather than
// branches, so that the row loops vectorise; a pixel that stays keeps its value.
StoredPixel thickenedPixel(StoredPixel pixel, StoredPixel nearDark, StoredPixel markerRedBits)
{
    const StoredPixel red = pixel & kStoredRedBits;
    const StoredPixel noRed = red == 0 ? kAllBits : 0;
    const StoredPixel marked = red == markerRedBits ? kAllBits : 0;
    const StoredPixel black = (nearDark & ~noRed) | marked;
    return (pixel & ~black) | (kStoredBlack & black);
}

// The dark lanes of the rows above and below the one being changed, and of that row.
struct RowLanes {
    explicit RowLanes(int width)
        : above(static_cast<std::size_t>(width), kNotDark), current(above), below(above)
    {
    }
    // Moves down one row: the row below becomes the current one.
    void advance()
    {
        std::swap(above, current);
        std::swap(current, below);
    }

    DarkLanes above;
    DarkLanes current;
    DarkLanes below;
};

// Changes one row that has a row below it in the view, reading the lanes of that row
// below (still untouched) in the same loop. The view's first and last columns take
// the edge test; the columns between read both neighbours without one.
void thickenRow(StoredPixel* pixels, const StoredPixel* belowPixels, int width, const ThickenRule& rule,
                RowLanes& lanes)
{
    const StoredPixel* above = lanes.above.data();
    const StoredPixel* current = lanes.current.data();
    StoredPixel* below = lanes.below.data();
    const auto thickenAtEdge = [&](int x) {
        below[x] = darkBesideAtEdge(belowPixels, x, width, rule.darkBits);
        pixels[x] = thickenedPixel(pixels[x], above[x] | current[x] | below[x], rule.markerRedBits);
    };

    thickenAtEdge(0);
    for (int x = 1; x + 1 < width; ++x) {
        const StoredPixel belowLane = darkLane(belowPixels[x - 1], rule.darkBits)
                                    | darkLane(belowPixels[x], rule.darkBits)
                                    | darkLane(belowPixels[x + 1], rule.darkBits);
        below[x] = belowLane;
        pixels[x] = thickenedPixel(pixels[x], above[x] | current[x] | belowLane, rule.markerRedBits);
    }
    if (width > 1)
        thickenAtEdge(width - 1);
}

// The view's last row: the row below it is outside the view and counts as not dark.
void thickenLastRow(StoredPixel* pixels, int width, const ThickenRule& rule, const RowLanes& lanes)
{
    for (int x = 0; x < width; ++x)
        pixels[x] = thickenedPixel(pixels[x], lanes.above[x] | lanes.current[x], rule.markerRedBits);
}

// One pass over the view, row by row, changing the pixels in place. The lanes of the
// row below are read from its pixels before the row itself is changed, and the rows
// above are seen only through lanes read before their change, so every pixel is
// judged on the raster as it was before the run: the result is that of a simultaneous
// update, and one run grows the lines by exactly one pixel.
void thicken(Raster& raster, Extent reach, const ThickenRule& rule)
{
    const int width = std::min(raster.width(), reach.width);
    const int height = std::min(raster.height(), reach.height);
    if (width <= 0 || height <= 0)
        return;

    RowLanes lanes(width);
    readDarkBeside(raster.row(0), width, rule.darkBits, lanes.current);
    for (int y = 0; y + 1 < height; ++y) {
        thickenRow(raster.row(y), raster.row(y + 1), width, rule, lanes);
        lanes.advance();
    }
    thickenLastRow(raster.row(height - 1), width, rule, lanes);
}

ThickenRule ruleFor(StoredPixel darkBits, Colour marker)
{
    return ThickenRule{darkBits, toStored(marker) & kStoredRedBits};
}

} // namespace

// The lime guide line (red 0, green not 0) is neither a candidate nor dark on the map,
// so thickening leaves it and its surroundings alone.
void thickenMapLines(Raster& map, Extent reach)
{
    thicken(map, reach, ruleFor(kStoredRedBits | kStoredGreenBits, rgb(10, 0, 0)));
}

// On the area raster every pixel with red 0 is dark, lime included.
void thickenAreaLines(Raster& area, Extent reach)
{
    thicken(area, reach, ruleFor(kStoredRedBits, rgb(200, 0, 0)));
}

} // namespace tarvelo
