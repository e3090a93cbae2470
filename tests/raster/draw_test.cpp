/*
 * Checks the drawing primitives and the Raster they paint. The tests cover how each Mix combines
 * pen and pixel colours, and how drawLine paints segments without their end pixel, clipped to the
 * raster even between ends far outside it. They also cover how paintSquare covers a 2 × 2, how
 * reads and writes off the raster behave, and how resize keeps the top-left pixels.
 */
#include "raster/draw.h"
#include "raster/line_walk.h"

#include "raster_art.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace tarvelo {
namespace {

using test::artFromRaster;
using test::rasterFromArt;

constexpr Colour kMagenta = rgb(255, 0, 255);

struct MixCase {
    std::string name;
    Colour pen;
    Colour pixel;
    Mix mix;
    Colour result;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class MixTest : public testing::TestWithParam<MixCase> {};

TEST_P(MixTest, CombinesPenAndPixelOnTheColourBits)
{
    const MixCase& c = GetParam();
    EXPECT_EQ(mixed(c.pen, c.pixel, c.mix), c.result);
}

// Worked numbers: NotXor is the complement of pen XOR pixel on the 24 colour bits. Lime over
// rgb(200, 120, 50) gives red 255−200 = 55, green 120 and blue 255−50 = 205. Mask is a bitwise
// AND, so lime keeps only a pixel's green.
const MixCase kMixCases[] = {
    {"GuideOverWhiteShowsLime", kLime, kWhite, Mix::NotXor, kLime},
    {"GuideOverBlackShowsMagenta", kLime, kBlack, Mix::NotXor, kMagenta},
    {"GuideOverMagentaRestoresBlack", kLime, kMagenta, Mix::NotXor, kBlack},
    {"GuideOverOddColour", kLime, rgb(200, 120, 50), Mix::NotXor, rgb(55, 120, 205)},
    {"MaskOverWhiteIsLime", kLime, kWhite, Mix::Mask, kLime},
    {"MaskOverBlackStaysBlack", kLime, kBlack, Mix::Mask, kBlack},
    {"MaskOverPureRedIsBlack", kLime, rgb(255, 0, 0), Mix::Mask, kBlack},
    {"MaskKeepsGreenOnly", kLime, rgb(200, 120, 50), Mix::Mask, rgb(0, 120, 0)},
    {"CopyIsThePen", kLime, kBlack, Mix::Copy, kLime},
    {"CopyOfWhite", kWhite, rgb(1, 2, 3), Mix::Copy, kWhite},
    // A read outside gives all 32 bits set; no mix may leak the top byte.
    {"NotXorDropsTheTopByte", kLime, kOutsideColour, Mix::NotXor, kLime},
    {"MaskDropsTheTopByte", kLime, kOutsideColour, Mix::Mask, kLime},
};

INSTANTIATE_TEST_SUITE_P(Mixes, MixTest, testing::ValuesIn(kMixCases),
                         [](const testing::TestParamInfo<MixCase>& info) { return info.param.name; });

TEST(DrawLine, MaskedSegmentKeepsBlackAndDarkensRed)
{
    // Under Mask the red pixel loses its red and turns black, black stays black and white turns
    // lime.
    Raster map = rasterFromArt({"..#R.##.."});
    drawLine(map, {0, 0}, {8, 0}, {kLime, Mix::Mask});
    // The end pixel (8, 0) is not painted.
    EXPECT_EQ(artFromRaster(map), (std::vector<std::string>{"LL##L##L."}));
}

TEST(DrawLine, GuideLineDrawnTwiceRestoresEveryPixel)
{
    const Raster before = rasterFromArt({
        ".#R.",
        "#.Bn",
        "..m#",
        "L.G.",
    });
    Raster map = before;
    const Pen guide{kLime, Mix::NotXor};
    // The diagonal paints (0, 0) through (3, 3) and stops short of its end at (4, 4).
    drawLine(map, {0, 0}, {4, 4}, guide);
    EXPECT_EQ(map.pixel(0, 0), kLime);
    EXPECT_EQ(map.pixel(1, 1), kLime);
    EXPECT_EQ(map.pixel(3, 2), kBlack); // untouched by the diagonal
    EXPECT_NE(map, before);
    // NotXor undoes itself: the complement of pen XOR (the complement of pen XOR x) is x, so a
    // second pass restores every pixel.
    drawLine(map, {0, 0}, {4, 4}, guide);
    EXPECT_EQ(map, before);
}

TEST(DrawLine, EndPixelIsNotPainted)
{
    struct Case {
        Point from;
        Point to;
        std::vector<std::string> art;
    };
    // Lines run in either direction and each leaves out its end pixel. In the last case (3, 3) is
    // the end and is off the raster anyway.
    const Case cases[] = {
        {{0, 1}, {3, 1}, {"....", "###.", "...."}},
        {{3, 1}, {0, 1}, {"....", ".###", "...."}},
        {{1, 0}, {1, 2}, {".#..", ".#..", "...."}},
        {{2, 2}, {2, 2}, {"....", "....", "...."}}, // a line to itself paints nothing
        {{0, 0}, {3, 3}, {"#...", ".#..", "..#."}},
    };
    for (const Case& c : cases) {
        Raster raster(4, 3);
        drawLine(raster, c.from, c.to, {kBlack, Mix::Copy});
        EXPECT_EQ(artFromRaster(raster), c.art) << "from (" << c.from.x << ", " << c.from.y << ")";
    }
}

TEST(DrawLine, IsCutOffAtTheRasterEdge)
{
    Raster raster(5, 3);
    drawLine(raster, {-5, 1}, {10, 1}, {kBlack, Mix::Copy});
    // This segment lies wholly off the raster and paints nothing; the next, though its ends are
    // far out, paints the whole row.
    drawLine(raster, {-1000, -1000}, {-10, -500}, {kBlack, Mix::Copy});
    drawLine(raster, {100000, 2}, {-100000, 2}, {kLime, Mix::Mask});
    EXPECT_EQ(artFromRaster(raster), (std::vector<std::string>{".....", "#####", "LLLLL"}));
}

// Ends at the far corners of the 32-bit range: only the pixels over the raster are
// stepped, and they are the pixels the whole walk would paint there.
TEST(DrawLine, BetweenFarPointsPaintsWhatTheWholeWalkWould)
{
    // The ends sit near opposite corners of the int range, so the walk has over four billion
    // steps. It passes the raster near its midpoint, moving about one pixel in each axis per step.
    const Point from{INT_MIN, INT_MIN + 7};
    const Point to{INT_MAX, INT_MAX - 3};
    Raster drawn(64, 48);
    drawLine(drawn, from, to, {kBlack, Mix::Copy});

    Raster expected(64, 48);
    const LineSteps line(from, to);
    // The step count exceeds int, hence long long.
    const long long middle = line.count() / 2;
    // The diagonal crosses the raster about halfway; step around there to find it.
    for (long long k = middle - 200; k <= middle + 200; ++k) {
        const Point p = line.pixelAt(k);
        expected.setPixel(p.x, p.y, kBlack);
    }
    EXPECT_EQ(drawn, expected);
    // Proves the walk really crossed the raster, so the equality above is not two blank rasters.
    EXPECT_NE(drawn, Raster(64, 48));
}

TEST(PaintSquare, CoversTheTwoByTwoEndingAtThePoint)
{
    struct Case {
        Point at;
        std::vector<std::string> art;
    };
    // The square covers x − 1 … x and y − 1 … y, so (2, 2) paints (1, 1) to (2, 2). At (0, 0) and
    // (4, 4) only one corner lands inside. INT_MIN + 1 keeps x − 1 within int.
    const Case cases[] = {
        {{2, 2}, {"....", ".##.", ".##.", "...."}},
        {{0, 0}, {"#...", "....", "....", "...."}},
        {{4, 4}, {"....", "....", "....", "...#"}},
        {{-1, 2}, {"....", "....", "....", "...."}},
        {{INT_MIN + 1, INT_MAX}, {"....", "....", "....", "...."}},
    };
    for (const Case& c : cases) {
        Raster raster(4, 4);
        paintSquare(raster, c.at, kBlack);
        EXPECT_EQ(artFromRaster(raster), c.art) << "at (" << c.at.x << ", " << c.at.y << ")";
    }
}

TEST(Raster, ReadsOutsideGiveAllBitsAndWritesOutsideDoNothing)
{
    Raster raster(3, 2, kBlack);
    const Point outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MAX}};
    for (Point p : outside) {
        // Off-raster reads give all 32 bits set, which no stored colour can equal because stored
        // colours lack the top byte.
        EXPECT_EQ(raster.pixel(p.x, p.y), 0xFFFFFFFFu);
        raster.setPixel(p.x, p.y, kWhite);
    }
    EXPECT_EQ(raster, Raster(3, 2, kBlack));
    EXPECT_EQ(Raster().pixel(0, 0), kOutsideColour);
}

TEST(Raster, StoresColoursExactlyWithoutTheTopByte)
{
    Raster raster(2, 1);
    raster.setPixel(0, 0, rgb(1, 2, 3));
    // setPixel drops the top byte, so 0xAB123456 is stored as 0x123456.
    raster.setPixel(1, 0, 0xAB123456u);
    EXPECT_EQ(raster.pixel(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(raster.pixel(1, 0), 0x123456u);
    EXPECT_EQ(storedRed(raster.row(0)[0]), 1);
    EXPECT_EQ(storedGreen(raster.row(0)[0]), 2);
}

TEST(Raster, ResizeKeepsTheTopLeftAndFillsAddedPixels)
{
    Raster raster = rasterFromArt({
        "#.R",
        ".#B",
    });
    raster.resize(4, 3, kLime);
    EXPECT_EQ(artFromRaster(raster), (std::vector<std::string>{"#.RL", ".#BL", "LLLL"}));
    // Shrinking keeps only the top-left pixels; growing again fills the added rows with the given
    // colour.
    raster.resize(2, 1);
    EXPECT_EQ(artFromRaster(raster), (std::vector<std::string>{"#."}));
    raster.resize(1, 3, kBlack);
    EXPECT_EQ(artFromRaster(raster), (std::vector<std::string>{"#", "#", "#"}));
    // A negative width becomes zero while the height is still taken.
    raster.resize(-4, 5);
    EXPECT_EQ(raster.width(), 0);
    EXPECT_EQ(raster.height(), 5);
}

TEST(Raster, ResizeToTheSameSizeKeepsEveryPixel)
{
    Raster raster = rasterFromArt({"#.", "R."});
    const Raster before = raster;
    // Resizing to the same size changes no pixel, even with a fill colour given.
    raster.resize(2, 2, kLime);
    EXPECT_EQ(raster, before);
}

} // namespace
} // namespace tarvelo
