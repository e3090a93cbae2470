#include "raster/line_walk.h"

#include <gtest/gtest.h>

#include <climits>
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

} // namespace
} // namespace tarvelo
