#include "raster/thicken.h"

#include "raster/geometry.h"
#include "plain_thicken.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace tarvelo {
namespace {

enum class Window { Map, Area };

void thicken(Window window, Raster& raster, Extent reach = kViewExtent)
{
    window == Window::Map ? thickenMapLines(raster, reach) : thickenAreaLines(raster, reach);
}

Raster plainThicken(Window window, const Raster& input, Extent reach)
{
    return window == Window::Map ? test::plainThickenMapLines(input, reach) : test::plainThickenAreaLines(input, reach);
}

std::string windowName(Window window) { return window == Window::Map ? "Map" : "Area"; }

// Colours the shared art has no letter for.
constexpr Colour kGrey = rgb(128, 128, 128);
constexpr Colour kMapMarkerRedValue = rgb(10, 200, 200);
constexpr Colour kAreaMarkerRedValue = rgb(200, 50, 50);

// The shared art plus: 'g' grey, 'k' red 10 with green and blue (the map marker's red
// value), 'a' red 200 with green and blue (the area marker's red value).
Raster art(const std::vector<std::string>& rows)
{
    const std::array<std::pair<char, Colour>, 3> extra = {
        {{'g', kGrey}, {'k', kMapMarkerRedValue}, {'a', kAreaMarkerRedValue}}};
    std::vector<std::string> plain = rows;
    for (std::string& row : plain)
        std::replace_if(row.begin(), row.end(), [&](char c) { return c == 'g' || c == 'k' || c == 'a'; }, '.');
    Raster raster = test::rasterFromArt(plain);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            for (const auto& [letter, colour] : extra)
                if (rows[y][x] == letter)
                    raster.setPixel(x, y, colour);
    return raster;
}

// ---------------------------------------------------------------------------------
// Small rasters (all smaller than the view) with a known outcome.

struct ThickenCase {
    std::string name;
    Window window;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

void PrintTo(const ThickenCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(Window window, std::ostream* os) { *os << windowName(window); }

class ThickenShapes : public testing::TestWithParam<ThickenCase> {};

TEST_P(ThickenShapes, GrowTheDarkPixelsByOne)
{
    Raster raster = art(GetParam().before);
    thicken(GetParam().window, raster);
    EXPECT_EQ(raster, art(GetParam().after));
}

const ThickenCase kThickenCases[] = {
    {"MapSinglePixelBecomesASquare", Window::Map, {".....", ".....", "..#..", "....."},
     {".....", ".###.", ".###.", ".###."}},
    {"MapPixelInTheCornerStaysInsideTheRaster", Window::Map, {"...", "...", "..#"}, {"...", ".##", ".##"}},
    {"MapLimeAloneChangesNothing", Window::Map, {"...", ".L.", "..."}, {"...", ".L.", "..."}},
    {"MapLimeIsNeitherDarkNorCandidate", Window::Map, {"......", "L..#..", "......"},
     {"..###.", "L.###.", "..###."}},
    {"MapLimeNextToBlackStaysLime", Window::Map, {".....", ".L#..", "....."}, {".###.", ".L##.", ".###."}},
    {"MapPureBlueIsDark", Window::Map, {"...", ".B.", "..."}, {"###", "#B#", "###"}},
    {"MapGreyRedAndNearBlackNextToBlackTurnBlack", Window::Map, {"g#R.", "n...", "...R"}, {"###.", "###.", "...R"}},
    {"MapNearBlackAwayFromDarkStays", Window::Map, {"n...#"}, {"n..##"}},
    {"MapMarkerRedValueAnywhereTurnsBlack", Window::Map, {"k....", "....a"}, {"#....", "....a"}},
    {"AreaSinglePixelBecomesASquare", Window::Area, {".....", "..#..", ".....", "....."},
     {".###.", ".###.", ".###.", "....."}},
    {"AreaLimeIsDarkAndStaysLime", Window::Area, {"....", ".L..", "...."}, {"###.", "#L#.", "###."}},
    {"AreaGreenAndBlueAreDark", Window::Area, {"..G..B.."}, {".#G##B#."}},
    {"AreaGreyRedAndNearBlackNextToBlackTurnBlack", Window::Area, {"g#R.", "n...", "...R"}, {"###.", "###.", "...R"}},
    {"AreaMarkerRedValueAnywhereTurnsBlack", Window::Area, {"a....", "....k"}, {"#....", "....k"}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ThickenShapes, testing::ValuesIn(kThickenCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------
// Behaviour shared by both windows.

class ThickenWindow : public testing::TestWithParam<Window> {};

INSTANTIATE_TEST_SUITE_P(Windows, ThickenWindow, testing::Values(Window::Map, Window::Area),
                         [](const auto& info) { return windowName(info.param); });

void paint(Raster& raster, int left, int top, int width, int height)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            raster.setPixel(x, y, kBlack);
}

// The marker does not spread within one run, so each run adds exactly one ring.
TEST_P(ThickenWindow, EachRunGrowsByExactlyOnePixel)
{
    Raster raster(11, 11);
    raster.setPixel(5, 5, kBlack);
    Raster expected(11, 11);

    thicken(GetParam(), raster);
    paint(expected, 4, 4, 3, 3);
    EXPECT_EQ(raster, expected);

    thicken(GetParam(), raster);
    paint(expected, 3, 3, 5, 5);
    EXPECT_EQ(raster, expected);
}

// Only the view's 633 × 393 pixels are examined: dark pixels at its last column and row
// grow no further, and pixels beyond it neither grow nor make view pixels black.
TEST_P(ThickenWindow, StopsAtTheViewEdges)
{
    constexpr int kLastColumn = kViewWidth - 1;
    constexpr int kLastRow = kViewHeight - 1;
    Raster raster(kViewWidth + 20, kViewHeight + 20);
    raster.setPixel(kLastColumn, 100, kBlack);
    raster.setPixel(kLastColumn + 1, 200, kBlack);
    raster.setPixel(300, kLastRow, kBlack);
    raster.setPixel(400, kLastRow + 1, kBlack);
    raster.setPixel(kLastColumn + 5, 10, kMapMarkerRedValue);
    raster.setPixel(kLastColumn + 6, 10, kAreaMarkerRedValue);

    Raster expected = raster;
    paint(expected, kLastColumn - 1, 99, 2, 3);
    paint(expected, 299, kLastRow - 1, 3, 2);

    thicken(GetParam(), raster);
    EXPECT_EQ(raster, expected);
}

// On a raster smaller than the view, the view positions beyond it are ignored.
TEST_P(ThickenWindow, RasterSmallerThanTheViewGrowsToItsEdges)
{
    Raster raster(40, 20);
    raster.setPixel(39, 19, kBlack);
    raster.setPixel(0, 0, kBlack);
    thicken(GetParam(), raster);
    Raster expected(40, 20);
    paint(expected, 38, 18, 2, 2);
    paint(expected, 0, 0, 2, 2);
    EXPECT_EQ(raster, expected);
}

TEST_P(ThickenWindow, EmptyRasterIsLeftAlone)
{
    for (const auto& [width, height] : {std::pair{0, 0}, {0, 5}, {5, 0}}) {
        Raster raster(width, height);
        thicken(GetParam(), raster);
        EXPECT_EQ(raster, Raster(width, height));
    }
}

// On the whole raster the raster's own edges bound the growth, as the view's do in
// the view: pixels far beyond the view grow, and nothing spreads past the last column
// or row. The dark pixels on either side of a 64-pixel boundary spread across it.
TEST_P(ThickenWindow, WholeRasterGrowsUpToItsOwnEdges)
{
    constexpr int kWidth = kViewWidth + 60;
    constexpr int kHeight = kViewHeight + 40;
    Raster raster(kWidth, kHeight);
    raster.setPixel(kWidth - 1, kHeight - 1, kBlack);
    raster.setPixel(kViewWidth + 10, 20, kBlack);
    raster.setPixel(63, kHeight - 10, kBlack);
    raster.setPixel(128, kHeight - 20, kBlack);
    raster.setPixel(kWidth - 3, 5, kMapMarkerRedValue);
    raster.setPixel(kWidth - 3, 6, kAreaMarkerRedValue);

    Raster expected = raster;
    paint(expected, kWidth - 2, kHeight - 2, 2, 2);
    paint(expected, kViewWidth + 9, 19, 3, 3);
    paint(expected, 62, kHeight - 11, 3, 3);
    paint(expected, 127, kHeight - 21, 3, 3);
    expected.setPixel(kWidth - 3, GetParam() == Window::Map ? 5 : 6, kBlack);

    thicken(GetParam(), raster, raster.extent());
    EXPECT_EQ(raster, expected);
}

// ---------------------------------------------------------------------------------
// The fast version against the plain one of tests/support, on random pixels.

Raster randomPixels(std::mt19937& random, int width, int height)
{
    const std::array<Colour, 14> palette = {
        kBlack, kWhite, kWhite, kWhite, kLime, rgb(0, 0, 255), rgb(0, 128, 0), rgb(1, 0, 0), kGrey,
        rgb(10, 0, 0), kMapMarkerRedValue, rgb(200, 0, 0), kAreaMarkerRedValue, rgb(255, 0, 0)};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(palette.size()));
    std::uniform_int_distribution<int> byte(0, 255);
    Raster raster(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = pick(random);
            // One pick in palette.size() + 1 is any colour at all.
            raster.setPixel(x, y, i < static_cast<int>(palette.size()) ? palette[i]
                                                                        : rgb(byte(random), byte(random), byte(random)));
        }
    return raster;
}

enum class Reach { View, WholeRaster };

void PrintTo(Reach reach, std::ostream* os) { *os << (reach == Reach::View ? "View" : "WholeRaster"); }

Extent extentFor(Reach reach, const Raster& raster) { return reach == Reach::View ? kViewExtent : raster.extent(); }

class ThickenAgainstPlain : public testing::TestWithParam<std::tuple<Window, Reach>> {};

INSTANTIATE_TEST_SUITE_P(WindowsAndReaches, ThickenAgainstPlain,
                         testing::Combine(testing::Values(Window::Map, Window::Area),
                                          testing::Values(Reach::View, Reach::WholeRaster)),
                         [](const auto& info) {
                             return windowName(std::get<0>(info.param))
                                  + (std::get<1>(info.param) == Reach::View ? "View" : "WholeRaster");
                         });

// Sizes around the view's and around whole 64-pixel words, single rows and columns,
// and small random ones.
TEST_P(ThickenAgainstPlain, MatchesOnRandomPixels)
{
    const auto [window, reach] = GetParam();
    std::mt19937 random(99);
    std::vector<std::pair<int, int>> sizes = {
        {kViewWidth, kViewHeight}, {kViewWidth + 7, kViewHeight + 3}, {kViewWidth - 1, kViewHeight + 9},
        {kViewWidth + 70, kViewHeight - 2}, {1, 1}, {1, 30}, {30, 1}, {63, 5}, {64, 4}, {65, 3}, {128, 2},
        {129, 7}, {191, 1}};
    for (int i = 0; i < 40; ++i)
        sizes.emplace_back(std::uniform_int_distribution<int>(1, 150)(random),
                           std::uniform_int_distribution<int>(1, 50)(random));
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Raster input = randomPixels(random, width, height);
        const Extent extent = extentFor(reach, input);
        Raster thickened = input;
        thicken(window, thickened, extent);
        ASSERT_EQ(thickened, plainThicken(window, input, extent));
    }
}

} // namespace
} // namespace tarvelo
