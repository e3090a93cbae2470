/*
 * Checks the pass that turns a loaded scan into map line work and an area mask, calling
 * prepareScan(map, area) on small rasters and comparing both afterwards. The parameterised colour
 * cases fill a whole raster with one loaded colour and pin what the map pixel and the mask pixel
 * become. The size cases show that only positions inside both the raster and kViewWidth ×
 * kViewHeight are changed. The remaining tests check that each position reads and writes only its
 * own pixel, that a smaller area still gets its mask, and that an empty map is accepted.
 */
#include "raster/prepare.h"

#include "raster/geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

// Outside the view the area keeps this colour, so the size test can tell skipped positions from
// written ones.
constexpr Colour kUntouched = rgb(12, 34, 56); // a colour the pass never writes

// Each case loads one colour everywhere, so the map and the area should each come out a single
// colour.
struct ColourCase {
    std::string name;
    Colour loaded;
    Colour map;  // what the map pixel becomes
    Colour area; // what the area pixel becomes
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class PrepareColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(PrepareColourTest, TurnsTheLoadedColourIntoLineWorkAndMask)
{
    const ColourCase& c = GetParam();
    // At 3 × 2 the raster lies wholly inside the view, so every pixel goes through the pass.
    Raster map(3, 2, c.loaded);
    Raster area(3, 2, kUntouched);
    prepareScan(map, area);
    EXPECT_EQ(map, Raster(3, 2, c.map));
    EXPECT_EQ(area, Raster(3, 2, c.area));
}

// The red cases bracket the mask threshold: red above green by 40 masks, by 30 does not; red 127
// under green 128 turns black, while red 128 with green 128 is kept.
const ColourCase kColourCases[] = {
    {"White", kWhite, kWhite, kWhite},
    {"Black", kBlack, kBlack, kWhite},
    {"PureRedKeepsItsColourAndMasks", rgb(255, 0, 0), rgb(255, 0, 0), kBlack},
    {"RedAboveGreenBy40Masks", rgb(140, 100, 7), rgb(140, 100, 7), kBlack},
    {"RedAboveGreenBy30DoesNotMask", rgb(130, 100, 7), rgb(130, 100, 7), kWhite},
    {"Red127IsDark", rgb(127, 128, 0), kBlack, kWhite},
    {"Red128Green128Kept", rgb(128, 128, 0), rgb(128, 128, 0), kWhite},
    {"LightGreenWinsOverDarkRed", rgb(100, 129, 0), kWhite, kWhite},
    // The mask uses the loaded colour, not the white just written into the map.
    {"MaskReadsTheLoadedColour", rgb(200, 150, 0), kWhite, kBlack},
    {"BlueIsNotLookedAt", rgb(130, 100, 255), rgb(130, 100, 255), kWhite},
    {"Lime", kLime, kWhite, kWhite},
};

INSTANTIATE_TEST_SUITE_P(Colours, PrepareColourTest, testing::ValuesIn(kColourCases),
                         [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// Only the view's 633 × 393 positions are prepared, clipped to the map.
struct SizeCase {
    int width;
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class PrepareSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(PrepareSizeTest, PreparesExactlyThePartUnderTheView)
{
    const auto [width, height] = GetParam();
    // Red beats green by 50, so inside the view the map goes white and the mask black, unlike both
    // raster fills.
    const Colour loaded = rgb(200, 150, 0); // becomes white on the map and black in the mask
    Raster map(width, height, loaded);
    Raster area(width, height, kUntouched);
    prepareScan(map, area);

    // Mismatches are counted so that a failing size gives one number rather than one report per
    // pixel.
    int wrongMap = 0;
    int wrongArea = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For 1000 × 100, a pixel at x = 700 lies past the view's 633 columns, so both rasters
            // keep their fill there.
            const bool inView = x < kViewWidth && y < kViewHeight;
            wrongMap += map.pixel(x, y) != (inView ? kWhite : loaded);
            wrongArea += area.pixel(x, y) != (inView ? kBlack : kUntouched);
        }
    EXPECT_EQ(wrongMap, 0);
    EXPECT_EQ(wrongArea, 0);
    EXPECT_EQ(map.width(), width);
    EXPECT_EQ(area.height(), height);
}

// Sizes smaller than the view, larger in one or both directions, exactly the view, and one pixel
// beyond it.
INSTANTIATE_TEST_SUITE_P(Sizes, PrepareSizeTest,
                         testing::Values(SizeCase{300, 200}, SizeCase{1000, 800}, SizeCase{1000, 100},
                                         SizeCase{100, 800}, SizeCase{kViewWidth, kViewHeight},
                                         SizeCase{kViewWidth + 1, kViewHeight + 1}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(PrepareView, EachPositionUsesItsOwnPixel)
{
    // A mixed row and column catch a pass that reads or writes a neighbour or the wrong row.
    Raster map(4, 3, kWhite);
    map.setPixel(1, 0, rgb(255, 0, 0));
    map.setPixel(2, 1, rgb(50, 50, 50));
    // Three loaded colours, each with a different outcome: red stays and masks, dark grey turns
    // black unmasked, and this one turns white but masks.
    map.setPixel(0, 2, rgb(200, 150, 0));
    Raster area(4, 3, kUntouched);
    prepareScan(map, area);

    Raster expectedMap(4, 3, kWhite);
    expectedMap.setPixel(1, 0, rgb(255, 0, 0));
    expectedMap.setPixel(2, 1, kBlack);
    Raster expectedArea(4, 3, kWhite);
    expectedArea.setPixel(1, 0, kBlack);
    expectedArea.setPixel(0, 2, kBlack);
    EXPECT_EQ(map, expectedMap);
    EXPECT_EQ(area, expectedArea);
}

TEST(PrepareView, AreaSmallerThanTheMapTakesTheMaskOnlyWhereItReaches)
{
    Raster map(4, 3, rgb(200, 150, 0));
    // The mask is clipped to the 2 × 1 area, while the 4 × 3 map is still prepared in full.
    Raster area(2, 1, kUntouched);
    prepareScan(map, area);
    EXPECT_EQ(map, Raster(4, 3, kWhite));
    EXPECT_EQ(area, Raster(2, 1, kBlack));
}

TEST(PrepareView, EmptyMapIsLeftAlone)
{
    Raster map;
    Raster area;
    // Two default rasters with no pixels; the test only asks that the call returns and leaves the
    // map empty.
    prepareScan(map, area);
    EXPECT_EQ(map.width(), 0);
}

} // namespace
} // namespace tarvelo
