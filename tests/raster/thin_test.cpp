#include "raster/thin.h"
#include "raster/thin_ring.h"

#include "plain_thin.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::plainThin;
using test::rasterFromArt;

bool isExactBlack(Colour c) { return (c & 0xFFFFFF) == 0; }

// ---------------------------------------------------------------------------------
// Small shapes with a known outcome.

struct ThinCase {
    std::string name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

void PrintTo(const ThinCase& c, std::ostream* os) { *os << c.name; }

class ThinShapes : public testing::TestWithParam<ThinCase> {};

TEST_P(ThinShapes, ThinToTheExpectedLine)
{
    Raster raster = rasterFromArt(GetParam().before);
    thinLines(raster);
    EXPECT_EQ(raster, rasterFromArt(GetParam().after));
}

const ThinCase kThinCases[] = {
    {"SinglePixelStays", {".....", "..#..", "....."}, {".....", "..#..", "....."}},
    {"HorizontalLineKeepsItsEnds", {"........", ".######.", "........"}, {"........", ".######.", "........"}},
    {"VerticalLineKeepsItsEnds", {"...", ".#.", ".#.", ".#.", ".#.", "..."}, {"...", ".#.", ".#.", ".#.", ".#.", "..."}},
    {"FallingDiagonalStays", {"......", ".#....", "..#...", "...#..", "....#.", "......"},
     {"......", ".#....", "..#...", "...#..", "....#.", "......"}},
    {"RisingDiagonalStays", {"......", "....#.", "...#..", "..#...", ".#....", "......"},
     {"......", "....#.", "...#..", "..#...", ".#....", "......"}},
    {"TwoHighBandKeepsItsLowerRowLessTheEnds",
     {"..........", ".########.", ".########.", ".........."},
     {"..........", "..........", "..######..", ".........."}},
    {"TwoWideBandKeepsItsRightColumnLessTheEnds",
     {"....", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "...."},
     {"....", "....", "..#.", "..#.", "..#.", "..#.", "..#.", "..#.", "....", "...."}},
    {"TwoByTwoSquareKeepsItsLowerRight", {"....", ".##.", ".##.", "...."}, {"....", "....", "..#.", "...."}},
    {"ThreeByThreeSquareKeepsItsCentre", {".....", ".###.", ".###.", ".###.", "....."},
     {".....", ".....", "..#..", ".....", "....."}},
    {"LimeCentreStaysInsideAClosedRing",
     {".......", ".#####.", ".#####.", ".##L##.", ".#####.", ".#####.", "......."},
     {".......", ".......", "...##..", "..#L.#.", "..#.#..", "...#...", "......."}},
    // The joint's row is deleted left to right in turn: each of its pixels may go
    // only while the one before it stays.
    {"ForkShrinksToItsJoint", {".....", ".#.#.", ".###.", "..#..", "....."},
     {".....", ".....", "..#..", ".....", "....."}},
    {"RasterEdgesActAsBackground", {"######", "######", "......"}, {"......", ".####.", "......"}},
    {"NearBlackIsNeverTouched", {".....", ".nnn.", ".nnn.", ".nnn.", "....."}, {".....", ".nnn.", ".nnn.", ".nnn.", "....."}},
    {"OnlyBlackPixelsOfAMixedBlockChange", {".....", ".#n#.", ".###.", ".#L#.", "....."},
     {".....", "..n..", "..#..", "..L..", "....."}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ThinShapes, testing::ValuesIn(kThinCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------
// Raster sizes the ring of row buffers must cope with.

void paint(Raster& raster, int left, int top, int width, int height, Colour colour = kBlack)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            raster.setPixel(x, y, colour);
}

TEST(ThinSizes, EmptyRastersAreLeftAlone)
{
    for (const auto& [width, height] : {std::pair{0, 0}, {0, 7}, {7, 0}}) {
        Raster raster(width, height);
        thinLines(raster);
        EXPECT_EQ(raster.width(), width);
        EXPECT_EQ(raster.height(), height);
    }
}

// Every row of a short raster is written back, the last one included.
TEST(ThinSizes, ShortRasterIsThinnedToItsLastRow)
{
    for (const int height : {3, 4, 49, 50, 51}) {
        SCOPED_TRACE(height);
        Raster raster(6, height);
        paint(raster, 1, height - 3, 3, 3);
        thinLines(raster);
        Raster expected(6, height);
        expected.setPixel(2, height - 2, kBlack);
        EXPECT_EQ(raster, expected);
    }
}

// The row buffers follow the raster's width: strokes at the far right of a wide
// raster are thinned like anywhere else.
TEST(ThinSizes, RasterWiderThan3000PixelsIsThinnedToItsRightEdge)
{
    constexpr int kWidth = 3100;
    Raster raster(kWidth, 12);
    paint(raster, kWidth - 5, 1, 3, 3);           // a square near the right edge
    paint(raster, kWidth - 8, 6, 8, 2);           // a band running into the right edge
    thinLines(raster);

    Raster expected(kWidth, 12);
    expected.setPixel(kWidth - 4, 2, kBlack);
    paint(expected, kWidth - 7, 7, 6, 1);
    EXPECT_EQ(raster, expected);
}

// The working memory is the ring of row buffers, sized by the width alone: a few
// bytes a column plus the borders, below a byte a column for each of its 50 rows
// (let alone a buffer of the whole height), and exactly what the ring takes from
// the heap.
TEST(ThinSizes, WorkingMemoryIsAFewBytesAColumn)
{
    constexpr std::size_t kMaxBytesPerColumn = 32;
    constexpr std::size_t kMaxFixedBytes = 8 * 1024;
    for (const int width : {1, 63, 64, 65, 657, 2998, 8000, 20000}) {
        SCOPED_TRACE(width);
        const std::size_t bytes = thinningWorkingBytes(width);
        EXPECT_LE(bytes, kMaxBytesPerColumn * static_cast<std::size_t>(width) + kMaxFixedBytes);
        EXPECT_EQ(ThinningRing(width).allocatedBytes(), bytes);
    }
}

// ---------------------------------------------------------------------------------
// The fast version against the plain one of the test support, on line work of many
// shapes and sizes.

// Line work as the thinning meets it: bands and blocks of many thicknesses (some
// thick enough to need every pass), ragged edges, a few pixels of other colours.
Raster randomLineWork(std::mt19937& random, int width, int height)
{
    Raster raster(width, height);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int shapes = between(3, 25);
    for (int i = 0; i < shapes; ++i) {
        const bool tall = between(0, 1) == 1;
        const int thickness = between(1, i == 0 ? 60 : 9);
        const int length = between(1, std::max(width, height));
        paint(raster, between(-5, width), between(-5, height), tall ? thickness : length,
              tall ? length : thickness);
    }
    const std::array<Colour, 6> speckles = {kBlack, kWhite, kLime, rgb(1, 0, 0), rgb(0, 0, 1), rgb(128, 128, 128)};
    const int speckleCount = width * height / between(4, 40);
    for (int i = 0; i < speckleCount; ++i)
        raster.setPixel(between(0, width - 1), between(0, height - 1), speckles[between(0, 5)]);
    return raster;
}

TEST(ThinRandom, MatchesThePlainVersion)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round) {
        const int width = std::uniform_int_distribution<int>(1, 90)(random);
        const int height = std::uniform_int_distribution<int>(1, 160)(random);
        const Raster input = randomLineWork(random, width, height);
        Raster thinned = input;
        thinLines(thinned);
        ASSERT_EQ(thinned, plainThin(input)) << "round " << round << "\ninput:\n" << test::artText(input);
    }
}

// Rows hundreds of pixels wide, mostly empty, with blocks whose left or right side
// lies within a few pixels of every multiple of 512: there, as at every multiple of
// 64, the fast version's neighbours and its note of which pixels the last pass
// deleted cross from one word to the next, among mostly empty words it passes over.
TEST(ThinRandom, WideSparseRastersMatchThePlainVersion)
{
    std::mt19937 random(5150);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 20; ++round) {
        const int width = between(520, 1100);
        const int height = between(12, 60);
        Raster input(width, height);
        for (int seam = 512; seam < width; seam += 512)
            for (int shape = 0; shape < 3; ++shape) {
                const int shapeWidth = between(1, 24);
                const bool rightSideAtSeam = between(0, 1) == 1;
                const int left = seam + between(-4, 4) - (rightSideAtSeam ? shapeWidth : 0);
                paint(input, left, between(-2, height), shapeWidth, between(1, 30));
            }
        paint(input, between(0, width / 2), between(0, height), between(1, width), between(2, 9));
        Raster thinned = input;
        thinLines(thinned);
        ASSERT_EQ(thinned, plainThin(input)) << "round " << round << " width " << width << " height " << height;
    }
}

// Blocks thick enough to need the deepest passes, and one thicker than the passes can
// wear down, whose core is left standing.
TEST(ThinRandom, ThickBlocksMatchThePlainVersion)
{
    for (const int side : {90, 100, 130}) {
        SCOPED_TRACE(side);
        Raster input(side + 10, side + 70);
        paint(input, 4, 3, side, side);
        Raster thinned = input;
        thinLines(thinned);
        ASSERT_EQ(thinned, plainThin(input));
    }
}

// ---------------------------------------------------------------------------------
// What any thinning must keep, on random line work.

// Labels the 8-connected components of the exact-black pixels; −1 elsewhere.
std::vector<int> blackComponents(const Raster& raster, int& count)
{
    const int width = raster.width();
    const int height = raster.height();
    std::vector<int> label(static_cast<std::size_t>(width) * height, -1);
    count = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < height; ++y0)
        for (int x0 = 0; x0 < width; ++x0) {
            if (!isExactBlack(raster.pixel(x0, y0)) || label[y0 * width + x0] >= 0)
                continue;
            label[y0 * width + x0] = count;
            stack.emplace_back(x0, y0);
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (raster.contains(nx, ny) && isExactBlack(raster.pixel(nx, ny))
                            && label[ny * width + nx] < 0) {
                            label[ny * width + nx] = count;
                            stack.emplace_back(nx, ny);
                        }
                    }
            }
            ++count;
        }
    return label;
}

TEST(ThinRandom, KeepsStrokesWholeAndTouchesOnlyBlack)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int width = std::uniform_int_distribution<int>(1, 70)(random);
        const int height = std::uniform_int_distribution<int>(1, 120)(random);
        const Raster input = randomLineWork(random, width, height);
        Raster thinned = input;
        thinLines(thinned);
        SCOPED_TRACE("round " + std::to_string(round) + "\ninput:\n" + test::artText(input));

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (thinned.pixel(x, y) != input.pixel(x, y)) {
                    ASSERT_TRUE(isExactBlack(input.pixel(x, y))) << "changed (" << x << ", " << y << ")";
                    ASSERT_EQ(thinned.pixel(x, y), kWhite) << "at (" << x << ", " << y << ")";
                }

        // Each stroke keeps exactly one piece: as many components as before, and every
        // remaining component inside a different original one.
        int before = 0, after = 0;
        const std::vector<int> original = blackComponents(input, before);
        const std::vector<int> remaining = blackComponents(thinned, after);
        ASSERT_EQ(after, before);
        std::vector<int> originalOf(after, -1);
        std::vector<bool> originalUsed(before, false);
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            if (remaining[i] < 0)
                continue;
            int& owner = originalOf[remaining[i]];
            if (owner < 0) {
                owner = original[i];
                ASSERT_FALSE(originalUsed[owner]) << "a stroke split in two";
                originalUsed[owner] = true;
            }
            ASSERT_EQ(owner, original[i]);
        }
    }
}

} // namespace
} // namespace tarvelo
