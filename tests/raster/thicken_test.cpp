#include "raster/thicken.h"

#include "raster/geometry.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

enum class Window { Map, Area };

void thicken(Window window, Raster& raster)
{
    window == Window::Map ? thickenMapLines(raster) : thickenAreaLines(raster);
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

// ---------------------------------------------------------------------------------
// The plain definition, against which the two-scan version is compared: a candidate
// turns black when one of its neighbours in the view was dark before the run, and any
// pixel with the marker's red value turns black.

Raster plainThicken(Window window, const Raster& input)
{
    const bool map = window == Window::Map;
    const int markerRed = map ? 10 : 200;
    auto dark = [&](Colour c) { return redOf(c) == 0 && (!map || greenOf(c) == 0); };
    const int width = std::min(input.width(), kViewWidth);
    const int height = std::min(input.height(), kViewHeight);
    Raster output = input;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour c = input.pixel(x, y);
            bool black = redOf(c) == markerRed;
            if (redOf(c) > 0)
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                        black = black || dark(input.pixel(nx, ny));
            if (black)
                output.setPixel(x, y, kBlack);
        }
    return output;
}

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

TEST_P(ThickenWindow, MatchesThePlainDefinitionOnRandomPixels)
{
    std::mt19937 random(99);
    std::vector<std::pair<int, int>> sizes = {{kViewWidth, kViewHeight}, {kViewWidth + 7, kViewHeight + 3},
                                              {kViewWidth - 1, kViewHeight + 9}, {1, 1}, {1, 30}, {30, 1}};
    for (int i = 0; i < 40; ++i)
        sizes.emplace_back(std::uniform_int_distribution<int>(1, 50)(random),
                           std::uniform_int_distribution<int>(1, 50)(random));
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Raster input = randomPixels(random, width, height);
        Raster thickened = input;
        thicken(GetParam(), thickened);
        ASSERT_EQ(thickened, plainThicken(GetParam(), input));
    }
}

} // namespace
} // namespace tarvelo
