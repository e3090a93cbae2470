#include "raster/border_fill.h"

#include "raster_art.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::artFromRaster;
using test::rasterFromArt;

// The plain flood fill the span fill must agree with: a breadth-first walk over
// horizontal and vertical neighbours, with a visited map.
void referenceFill(Raster& raster, Point start)
{
    const auto isBorder = [&](int x, int y) { return (raster.pixel(x, y) & 0xFFFFFF) == 0; };
    if (!raster.contains(start.x, start.y) || isBorder(start.x, start.y))
        return;
    std::vector<bool> seen(static_cast<std::size_t>(raster.width()) * raster.height());
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * raster.width() + x; };
    std::deque<Point> queue{start};
    seen[index(start.x, start.y)] = true;
    while (!queue.empty()) {
        const Point p = queue.front();
        queue.pop_front();
        raster.setPixel(p.x, p.y, kBlack);
        const Point neighbours[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (Point n : neighbours)
            if (raster.contains(n.x, n.y) && !seen[index(n.x, n.y)] && !isBorder(n.x, n.y)) {
                seen[index(n.x, n.y)] = true;
                queue.push_back(n);
            }
    }
}

struct FillCase {
    std::string name;
    std::vector<std::string> before;
    Point start;
    std::vector<std::string> after;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class BorderFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(BorderFillTest, PaintsWhatIsReachableWithoutCrossingBlack)
{
    const FillCase& c = GetParam();
    Raster raster = rasterFromArt(c.before);
    borderFill(raster, c.start);
    EXPECT_EQ(artFromRaster(raster), c.after);
}

const FillCase kFillCases[] = {
    {"InsideClosedOutline",
     {".......",
      ".#####.",
      ".#...#.",
      ".#.#.#.",
      ".#####.",
      "......."},
     {2, 2},
     {".......",
      ".#####.",
      ".#####.",
      ".#####.",
      ".#####.",
      "......."}},
    {"OutsideClosedOutline",
     {".....",
      ".###.",
      ".#.#.",
      ".###."},
     {0, 0},
     {"#####",
      "#####",
      "##.##",
      "#####"}},
    {"StartOnBlack",
     {"..#..",
      "..#.."},
     {2, 1},
     {"..#..",
      "..#.."}},
    {"AlreadyFilledRegion",
     {"..###",
      "..###"},
     {3, 0},
     {"..###",
      "..###"}},
    {"RunsOutThroughAGap",
     {".......",
      ".##.##.",
      ".#...#.",
      ".#####.",
      "......."},
     {3, 2},
     {"#######",
      "#######",
      "#######",
      "#######",
      "#######"}},
    // Corner-touching squares close an outline: the fill spreads only sideways and up or down.
    {"DiagonalTouchClosesOutline",
     {"..#..",
      ".#.#.",
      "#...#",
      ".#.#.",
      "..#.."},
     {2, 2},
     {"..#..",
      ".###.",
      "#####",
      ".###.",
      "..#.."}},
    {"CrossesColoursThatAreNotBlack",
     {"RnBGm#.",
      "######."},
     {0, 0},
     {"######.",
      "######."}},
    // Only exact black bounds the fill: a lime wall is passed and filled, the far side too.
    {"PassesThroughLime",
     {"..L..#.",
      "LLL..#.",
      "..L..#."},
     {0, 0},
     {"######.",
      "######.",
      "######."}},
    {"FillsEveryColourOfTheRegion",
     {"#.#",
      "R.R"},
     {1, 0},
     {"###",
      "###"}},
    {"WholeBlankRaster",
     {"....",
      "...."},
     {3, 1},
     {"####",
      "####"}},
    // Spans that overhang the row they came from must also be followed back up.
    {"WindsAroundWalls",
     {"...#...",
      ".#.#.#.",
      ".#...#.",
      ".#####.",
      "......."},
     {2, 0},
     {"#######",
      "#######",
      "#######",
      "#######",
      "#######"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BorderFillTest, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(BorderFill, StartOutsideTheRasterPaintsNothing)
{
    const Raster before(4, 3, kWhite);
    const Point outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MAX}};
    for (Point p : outside) {
        Raster raster = before;
        borderFill(raster, p);
        EXPECT_EQ(raster, before) << "start (" << p.x << ", " << p.y << ")";
    }
}

// The scans test many pixels at a time; a run that ends at the row's end must not
// spill into the next row, whose first pixel here is open but walled off. Every width
// up to a few vector blocks puts the row's end at every place in a block.
TEST(BorderFill, StopsAtTheRowEndAtEveryWidth)
{
    for (int width = 2; width <= 70; ++width) {
        Raster raster(width, 2, kWhite);
        raster.setPixel(0, 0, kBlack);
        for (int x = 1; x < width; ++x)
            raster.setPixel(x, 1, kBlack);
        borderFill(raster, {width - 1, 0});
        EXPECT_EQ(raster.pixel(0, 1), kWhite) << "width " << width;
        EXPECT_EQ(raster.pixel(1, 0), kBlack) << "width " << width;
    }
}

TEST(BorderFill, AgreesWithThePlainFloodFillOnRandomRasters)
{
    const Colour palette[] = {kBlack, kWhite, kLime, rgb(255, 0, 0), rgb(1, 0, 0)};
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 30);
        // Border density from sparse (one big region) to dense (many small ones).
        const unsigned blackPercent = random() % 60;
        Raster raster(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                raster.setPixel(x, y,
                                random() % 100 < blackPercent ? kBlack : palette[1 + random() % 4]);
        const Point start{static_cast<int>(random() % width), static_cast<int>(random() % height)};
        Raster expected = raster;
        referenceFill(expected, start);
        borderFill(raster, start);
        ASSERT_EQ(raster, expected) << "round " << round << ", start (" << start.x << ", " << start.y << ")";
    }
}

// Corridors one pixel wide between walls open at alternate ends: a single path of
// millions of pixels that would exhaust a recursive fill or a one-pixel stack entry
// per step far beyond the span stack.
TEST(BorderFill, FollowsALongSerpentineMaze)
{
    constexpr int kWidth = 4001;
    constexpr int kHeight = 3000;
    Raster maze(kWidth, kHeight, kWhite);
    for (int x = 1; x < kWidth; x += 2) {
        const int gap = (x / 2) % 2 == 0 ? kHeight - 1 : 0;
        for (int y = 0; y < kHeight; ++y)
            if (y != gap)
                maze.row(y)[x] = kStoredBlack;
    }
    const Point farEnd{kWidth - 1, kHeight - 1};
    borderFill(maze, {0, 0});
    EXPECT_EQ(maze.pixel(farEnd.x, farEnd.y), kBlack);
    EXPECT_TRUE(maze == Raster(kWidth, kHeight, kBlack));
}

TEST(BorderFill, FillsAFullSheetSizedRaster)
{
    constexpr int kSheetWidth = 11000;
    constexpr int kSheetHeight = 9000;
    Raster sheet(kSheetWidth, kSheetHeight, kWhite);
    borderFill(sheet, {kSheetWidth / 2, kSheetHeight / 2});
    std::int64_t notBlack = 0;
    for (int y = 0; y < kSheetHeight; ++y) {
        const StoredPixel* row = sheet.row(y);
        for (int x = 0; x < kSheetWidth; ++x)
            notBlack += row[x] != kStoredBlack;
    }
    EXPECT_EQ(notBlack, 0);
}

} // namespace
} // namespace tarvelo
