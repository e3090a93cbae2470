#include "raster/line_walk.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <vector>

namespace tarvelo {
namespace {

std::vector<Point> visited(Point from, Point to)
{
    std::vector<Point> pixels;
    walkLine(from, to, [&](int x, int y, long long k) {
        EXPECT_EQ(k, static_cast<long long>(pixels.size())) << "step count out of order";
        pixels.push_back({x, y});
        return true;
    });
    return pixels;
}

struct WalkCase {
    const char* name;
    Point from;
    Point to;
    std::vector<Point> pixels;
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(LineWalk, VisitsStartNotTargetInStepOrder)
{
    const WalkCase& c = GetParam();
    EXPECT_EQ(visited(c.from, c.to), c.pixels);
}

const WalkCase kWalkCases[] = {
    {"XMajor", {0, 0}, {10, 3},
     {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3}}},
    {"YMajor", {0, 0}, {3, 10},
     {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}}},
    {"DiagonalBackwards", {0, 0}, {-4, -4}, {{0, 0}, {-1, -1}, {-2, -2}, {-3, -3}}},
    {"StartIsTarget", {7, -3}, {7, -3}, {}},
};

INSTANTIATE_TEST_SUITE_P(Examples, LineWalk, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// Vertices at the ends of the 32-bit range: the differences need 33 bits, and a
// walk stopped early must not have gone wrong before it started.
TEST(LineWalkRange, FullWidthDifferenceStepsTowardTarget)
{
    std::vector<Point> pixels;
    walkLine({INT_MIN, 0}, {INT_MAX, 1}, [&](int x, int y, long long) {
        pixels.push_back({x, y});
        return pixels.size() < 3;
    });
    const std::vector<Point> expected = {{INT_MIN, 0}, {INT_MIN + 1, 0}, {INT_MIN + 2, 0}};
    EXPECT_EQ(pixels, expected);
}


// The steps over a raster, found without walking, against the walk itself: the
// range is exactly the stretch of visited pixels that lie inside, and a walk
// started at any step meets the same pixels from there on.
TEST(LineSteps, StepsInsideAndPixelAtAgreeWithTheFullWalk)
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    constexpr int kReach = 300;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-kReach, kReach);
    for (int round = 0; round < 2000; ++round) {
        const Point from{coordinate(random), coordinate(random) / 4};
        const Point to{coordinate(random) / (round % 3 + 1), coordinate(random)};
        const std::vector<Point> pixels = visited(from, to);
        std::optional<LineSteps::Range> expected;
        for (long long k = 0; k < static_cast<long long>(pixels.size()); ++k) {
            const Point p = pixels[static_cast<std::size_t>(k)];
            if (p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight) {
                if (!expected)
                    expected = LineSteps::Range{k, k};
                expected->last = k;
            }
        }
        const LineSteps line(from, to);
        ASSERT_EQ(line.count(), static_cast<long long>(pixels.size()));
        const std::optional<LineSteps::Range> inside = line.stepsInside(kWidth, kHeight);
        ASSERT_EQ(inside.has_value(), expected.has_value()) << "round " << round;
        if (inside) {
            EXPECT_EQ(inside->first, expected->first) << "round " << round;
            EXPECT_EQ(inside->last, expected->last) << "round " << round;
        }
        const long long start = pixels.empty() ? 0 : round % static_cast<long long>(pixels.size());
        line.walk(start, line.count() - 1, [&](int x, int y, long long k) {
            EXPECT_EQ((Point{x, y}), pixels[static_cast<std::size_t>(k)]) << "round " << round << " step " << k;
            EXPECT_EQ(line.pixelAt(k), pixels[static_cast<std::size_t>(k)]) << "round " << round << " step " << k;
            return true;
        });
    }
}

// Vertices at the ends of the 32-bit range: the stretch over the raster is found
// at once, and it is where the stepping puts it.
TEST(LineSteps, FarVerticesGiveOnlyTheStretchOverTheRaster)
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 20;
    const LineSteps line({INT_MIN, 5}, {INT_MAX, 7});
    const std::optional<LineSteps::Range> inside = line.stepsInside(kWidth, kHeight);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->last - inside->first + 1, kWidth);
    EXPECT_EQ(line.pixelAt(inside->first).x, 0);
    EXPECT_EQ(line.pixelAt(inside->last).x, kWidth - 1);
    EXPECT_EQ(line.pixelAt(inside->first).y, 6);

    const LineSteps steep({50, INT_MAX}, {40, INT_MIN});
    const std::optional<LineSteps::Range> steepInside = steep.stepsInside(kWidth, kHeight);
    ASSERT_TRUE(steepInside.has_value());
    for (long long k = steepInside->first; k <= steepInside->last; ++k) {
        const Point p = steep.pixelAt(k);
        EXPECT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << p.x << ", " << p.y;
    }
    const Point before = steep.pixelAt(steepInside->first - 1);
    EXPECT_FALSE(before.x >= 0 && before.x < kWidth && before.y >= 0 && before.y < kHeight);
}

// Both differences near 2^32: at the raster the step times the shorter
// difference passes 2^63, so the stepping must not work in signed 64 bits. The
// pixels are those of the stepping rule, worked out with exact integers.
TEST(LineSteps, DiagonalOverTheWholeRangeStaysExactAtTheRaster)
{
    const LineSteps line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX - 1});
    const std::optional<LineSteps::Range> inside = line.stepsInside(6, 5);
    ASSERT_TRUE(inside.has_value());
    constexpr long long kStepAtColumnZero = 1LL << 31;
    EXPECT_EQ(inside->first, kStepAtColumnZero + 1);
    EXPECT_EQ(inside->last, kStepAtColumnZero + 5);
    std::vector<Point> pixels;
    line.walk(inside->first, inside->last, [&](int x, int y, long long k) {
        EXPECT_EQ(line.pixelAt(k), (Point{x, y}));
        pixels.push_back({x, y});
        return true;
    });
    const std::vector<Point> expected = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(line.pixelAt(kStepAtColumnZero), (Point{0, -1}));
}

TEST(LineSteps, LinesBesideTheRasterMissIt)
{
    EXPECT_FALSE(LineSteps({-10, -1}, {50, -1}).stepsInside(20, 10).has_value());
    EXPECT_FALSE(LineSteps({-10, 0}, {0, 10}).stepsInside(20, 10).has_value());
    EXPECT_FALSE(LineSteps({5, 5}, {5, 5}).stepsInside(20, 10).has_value());
    EXPECT_FALSE(LineSteps({0, 0}, {5, 5}).stepsInside(0, 10).has_value());
}

} // namespace
} // namespace tarvelo
