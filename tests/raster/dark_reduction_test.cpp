/*
 * Checks darkReduction, which shrinks a raster by 2^level in each direction. Each reduced pixel
 * keeps the darkest red, green and blue of its block, and blocks cut by the right or bottom edge
 * use only the pixels they hold. Hand-made art and random rasters of awkward sizes are compared
 * with plainReduction, a direct per-pixel version. updateDarkReduction is given a changed
 * rectangle, with pixels made lighter as well as darker. It must then match a fresh reduction,
 * leave unreported blocks alone and rebuild a reduction of the wrong size.
 */
#include "raster/dark_reduction.h"

#include "raster_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::rasterFromArt;

// The reduction as its definition reads: every reduced pixel the darkest of each
// channel over the raster pixels of its block, one pixel at a time.
Raster plainReduction(const Raster& raster, int level)
{
    // The reduced size rounds up: a width of 5 at level 1 (block 2) gives 3 pixels, the last one
    // from a single column.
    const int block = 1 << level;
    const int width = (raster.width() + block - 1) / block;
    const int height = (raster.height() + block - 1) / block;
    Raster reduced(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 255 is the largest channel value, so each minimum starts there and any pixel lowers
            // it.
            int red = 255, green = 255, blue = 255;
            // The std::min bounds stop a cut block at the raster's edge rather than reading past
            // it.
            for (int by = y * block; by < std::min((y + 1) * block, raster.height()); ++by) {
                for (int bx = x * block; bx < std::min((x + 1) * block, raster.width()); ++bx) {
                    const Colour c = raster.pixel(bx, by);
                    red = std::min(red, redOf(c));
                    green = std::min(green, greenOf(c));
                    blue = std::min(blue, blueOf(c));
                }
            }
            reduced.setPixel(x, y, rgb(red, green, blue));
        }
    }
    return reduced;
}

// ---------------------------------------------------------------------------------
// A small raster reduced by hand: red and lime merge to black, magenta and white to
// magenta, and the blocks cut by the right and bottom edges keep what they hold.

struct ArtCase {
    std::string name;
    int level;
    std::vector<std::string> reduced;
};

// gtest prints a parameter through PrintTo, so a failure names the case instead of dumping bytes.
void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.name; }

class ReducedByHand : public testing::TestWithParam<ArtCase> {};

TEST_P(ReducedByHand, TakesTheDarkestOfEachChannel)
{
    const Raster raster = rasterFromArt({
        "R.mL.",
        "..B..",
        "m...n",
    });
    EXPECT_EQ(darkReduction(raster, GetParam().level), rasterFromArt(GetParam().reduced));
}

// Level 0 has blocks of one pixel and gives the raster back unchanged. At level 20 one block
// covers the whole raster, so the result is a single pixel.
INSTANTIATE_TEST_SUITE_P(Levels, ReducedByHand,
                         testing::Values(ArtCase{"Level0IsTheRaster", 0, {"R.mL.", "..B..", "m...n"}},
                                         ArtCase{"Level1", 1, {"R#.", "m.n"}},
                                         ArtCase{"Level2", 2, {"#n"}},
                                         ArtCase{"Level3", 3, {"#"}},
                                         ArtCase{"FarBeyondTheSize", 20, {"#"}}),
                         [](const testing::TestParamInfo<ArtCase>& info) { return info.param.name; });

TEST(DarkReduction, KeepsEachChannelsOwnMinimum)
{
    Raster raster(2, 1);
    raster.setPixel(0, 0, rgb(10, 200, 30));
    raster.setPixel(1, 0, rgb(50, 20, 90));
    const Raster reduced = darkReduction(raster, 1);
    // Two pixels at level 1 fall into one block.
    ASSERT_EQ(reduced.extent(), (Extent{1, 1}));
    EXPECT_EQ(reduced.pixel(0, 0), rgb(10, 20, 30));
}

TEST(ReducedExtent, CountsCutBlocksWhole)
{
    EXPECT_EQ(reducedExtent({8000, 6000}, 3), (Extent{1000, 750}));
    // Worked numbers: 8001 / 8 = 1000.125 rounds up to 1001 columns, and 5999 / 8 = 749.875 rounds
    // up to 750.
    EXPECT_EQ(reducedExtent({8001, 5999}, 3), (Extent{1001, 750}));
    EXPECT_EQ(reducedExtent({1, 1}, 5), (Extent{1, 1}));
    // Zero width stays zero, while 7 rows at level 1 give 4.
    EXPECT_EQ(reducedExtent({0, 7}, 1), (Extent{0, 4}));
    EXPECT_EQ(reducedExtent({11000, 9000}, 0), (Extent{11000, 9000}));
}

// ---------------------------------------------------------------------------------
// Random rasters of awkward sizes against the plain reduction: widths that leave a
// cut block, rows that are shorter than one vector step, and one-pixel rasters.

struct SizeCase {
    int width;
    int height;
    int level;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << "x" << c.height << "_level" << c.level; }

class ReducedRandom : public testing::TestWithParam<SizeCase> {};

TEST_P(ReducedRandom, EqualsThePlainReduction)
{
    const SizeCase& c = GetParam();
    // The seed varies with the level, so cases of one size still reduce different pixels.
    const Raster raster = test::randomColourRaster(c.width, c.height, 7 + c.level);
    EXPECT_EQ(darkReduction(raster, c.level), plainReduction(raster, c.level));
}

// Sizes include widths not divisible by the block (3 at level 1, 131 at level 5 leaves a 3-column
// block) and blocks larger than the raster (1 × 1, 5 × 130 at level 6).
INSTANTIATE_TEST_SUITE_P(Sizes, ReducedRandom,
                         testing::Values(SizeCase{1, 1, 1}, SizeCase{3, 1, 1}, SizeCase{1, 5, 2}, SizeCase{37, 29, 1},
                                         SizeCase{37, 29, 2}, SizeCase{37, 29, 3}, SizeCase{64, 64, 4},
                                         SizeCase{131, 7, 5}, SizeCase{200, 3, 2}, SizeCase{5, 130, 6}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             const SizeCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_level"
                                  + std::to_string(c.level);
                         });

// ---------------------------------------------------------------------------------
// Updating a rectangle after the raster changed there gives what a fresh reduction
// gives. Pixels turn lighter as well as darker: a lighter one can only be taken into
// account by merging its block again from the raster.

struct UpdateCase {
    std::string name;
    Rect changed;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class UpdatedRectangle : public testing::TestWithParam<UpdateCase> {};

constexpr int kUpdateWidth = 45;
constexpr int kUpdateHeight = 38;

TEST_P(UpdatedRectangle, EqualsAFreshReduction)
{
    const Rect changed = GetParam().changed;
    for (int level : {1, 2, 3}) {
        // Each level starts again from the same seeded raster, so one level's changes never carry
        // into the next.
        Raster raster = test::randomColourRaster(kUpdateWidth, kUpdateHeight, 11);
        Raster reduced = darkReduction(raster, level);
        const Raster lighter = test::randomColourRaster(kUpdateWidth, kUpdateHeight, 12);
        // right and bottom are exclusive. Writes outside the raster, as in the rectangle reaching
        // beyond it, are ignored by setPixel.
        for (int y = changed.top; y < changed.bottom; ++y)
            for (int x = changed.left; x < changed.right; ++x)
                raster.setPixel(x, y, (x + y) % 3 == 0 ? kWhite : lighter.pixel(x, y));

        updateDarkReduction(raster, level, changed, reduced);
        EXPECT_EQ(reduced, plainReduction(raster, level)) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, UpdatedRectangle,
    testing::Values(UpdateCase{"OnePixel", {9, 6, 10, 7}}, UpdateCase{"AcrossBlockEdges", {3, 5, 19, 13}},
                    UpdateCase{"OneBlockExactly", {8, 8, 16, 16}},
                    UpdateCase{"InTheCutBlocksAtTheEdges", {40, 33, kUpdateWidth, kUpdateHeight}},
                    UpdateCase{"ReachingBeyondTheRaster", {-4, 30, 60, 50}},
                    UpdateCase{"TheWholeRaster", {0, 0, kUpdateWidth, kUpdateHeight}}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST(UpdateDarkReduction, LeavesBlocksOutsideTheRectangleAlone)
{
    Raster raster(16, 16);
    Raster reduced = darkReduction(raster, 2);
    // At level 2 blocks are 4 × 4: (1, 1) falls in block (0, 0) and (13, 14) in block (3, 3).
    raster.setPixel(1, 1, kBlack);   // block (0, 0), not reported
    raster.setPixel(13, 14, kBlack); // block (3, 3), reported
    updateDarkReduction(raster, 2, {13, 14, 14, 15}, reduced);
    // Block (0, 0) still reads white although its raster pixels now hold black, which shows
    // unreported blocks are not merged again.
    EXPECT_EQ(reduced.pixel(0, 0), kWhite);
    EXPECT_EQ(reduced.pixel(3, 3), kBlack);
}

TEST(UpdateDarkReduction, RemakesAReductionOfAnotherSize)
{
    const Raster raster = test::randomColourRaster(21, 10, 3);
    Raster reduced = darkReduction(test::randomColourRaster(30, 30, 4), 1);
    // The reduction passed in is 15 × 15, but 21 × 10 at level 1 needs 11 × 5. Even a one-pixel
    // rectangle must yield the full fresh reduction.
    updateDarkReduction(raster, 1, {0, 0, 1, 1}, reduced);
    EXPECT_EQ(reduced, plainReduction(raster, 1));
}

} // namespace
} // namespace tarvelo
