#include "raster/thicken.h"

#include "raster/bit_row.h"
#include "raster/geometry.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace tarvelo {

namespace {

constexpr StoredPixel kStoredRedBits = 0x00FF0000;
constexpr StoredPixel kStoredGreenBits = 0x0000FF00;
constexpr BitWord kAllBits = ~BitWord{0};
constexpr int kLastBit = kBitsPerWord - 1;

// What a variant calls dark, and the marker's red: a pixel with that red turns black
// whatever its neighbours. Candidates are the same in both: red above 0. Both are
// kept as bits of the stored word: `darkBits` are the bytes that must all be 0.
struct ThickenRule {
    StoredPixel darkBits;
    StoredPixel markerRedBits;
};

// One row of the reach as bits, read before any pixel of it changes.
class RowBits {
public:
    explicit RowBits(int words)
        : darkBeside_(static_cast<std::size_t>(words)), noRed_(darkBeside_.size()), marked_(darkBeside_.size())
    {
    }

    // Reads the row and spreads its dark bits one pixel to each side, so that a bit
    // says: this pixel or one beside it on the row (inside the reach) is dark.
    void read(const StoredPixel* pixels, int width, const ThickenRule& rule)
    {
        const PixelTests tests{{rule.darkBits, 0}, {kStoredRedBits, 0}, {kStoredRedBits, rule.markerRedBits}};
        readBitRows({pixels, static_cast<std::size_t>(width)}, tests, {darkBeside_, noRed_, marked_});
        spreadSideways();
    }

    // The row below the reach's last one: nothing there is dark.
    void clear() { std::fill(darkBeside_.begin(), darkBeside_.end(), BitWord{0}); }

    BitWord darkBeside(std::size_t word) const { return darkBeside_[word]; }
    BitWord noRed(std::size_t word) const { return noRed_[word]; }
    BitWord marked(std::size_t word) const { return marked_[word]; }

private:
    // Bit x takes pixels x - 1 and x + 1 as well; across a word's edge from the
    // neighbouring word. The bits past the reach are 0, so nothing spreads in from there.
    void spreadSideways()
    {
        BitWord left = 0;
        for (std::size_t w = 0; w < darkBeside_.size(); ++w) {
            const BitWord dark = darkBeside_[w];
            const BitWord right = w + 1 < darkBeside_.size() ? darkBeside_[w + 1] : 0;
            darkBeside_[w] = dark | dark << 1 | dark >> 1 | left >> kLastBit | right << kLastBit;
            left = dark;
        }
    }

    std::vector<BitWord> darkBeside_;
    std::vector<BitWord> noRed_;
    std::vector<BitWord> marked_;
};

// The rows above, at and below the one being changed.
struct RowWindow {
    explicit RowWindow(int words) : above(words), current(words), below(words) {}
    // Moves down one row: the row below becomes the current one.
    void advance()
    {
        std::swap(above, current);
        std::swap(current, below);
    }

    RowBits above;
    RowBits current;
    RowBits below;
};

// A candidate next to dark turns black, and so does any pixel with the marker's red.
// Both have red above 0, so every pixel named here changes, and no other is written.
void blackenRow(StoredPixel* pixels, int width, const RowWindow& rows)
{
    const std::size_t words = static_cast<std::size_t>(bitWordsFor(width));
    for (std::size_t w = 0; w < words; ++w) {
        // A dark pixel's spread reaches one bit past the reach's last pixel.
        const BitWord inReach = w + 1 == words ? lastWordBits(width) : kAllBits;
        const BitWord nearDark = rows.above.darkBeside(w) | rows.current.darkBeside(w) | rows.below.darkBeside(w);
        BitWord blacken = (nearDark & ~rows.current.noRed(w) & inReach) | rows.current.marked(w);
        StoredPixel* wordPixels = pixels + w * kBitsPerWord;
        for (; blacken != 0; blacken &= blacken - 1)
            wordPixels[std::countr_zero(blacken)] = kStoredBlack;
    }
}

// One pass over the reach, row by row, changing the pixels in place. Each row is read
// into bits before the row above it changes, and the rows above are seen only through
// bits read before their change, so every pixel is judged on the raster as it was
// before the run: the result is that of a simultaneous update, and one run grows the
// lines by exactly one pixel.
void thicken(Raster& raster, Extent reach, const ThickenRule& rule)
{
    const int width = std::min(raster.width(), reach.width);
    const int height = std::min(raster.height(), reach.height);
    if (width <= 0 || height <= 0)
        return;

    RowWindow rows(bitWordsFor(width));
    rows.current.read(raster.row(0), width, rule);
    for (int y = 0; y < height; ++y) {
        if (y + 1 < height)
            rows.below.read(raster.row(y + 1), width, rule);
        else
            rows.below.clear();
        blackenRow(raster.row(y), width, rows);
        rows.advance();
    }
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
