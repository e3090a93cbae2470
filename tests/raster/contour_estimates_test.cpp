#include "raster/contour_estimates.h"

#include "raster/draw.h"

#include "contour_render.h"
#include "measurement_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace tarvelo {
namespace {

using test::polylineOf;
using test::verticalLines;

constexpr long double kExact = 1e-12L;
constexpr Colour kRedOutline = rgb(220, 30, 30);

// Maps of straight lines whose heights are known exactly: one interval from each
// line to the next, rising with x, evenly in between.
enum class LineMap {
    Plain,        // vertical lines at 5, 20, 30, 40 and 70
    Gap,          // the line at 30 broken by one pixel at row 100
    Touching,     // the lines at 20 and 30 joined on rows 100 and 101, as at a cliff
    RedBetween,   // a red outline down column 25, between two lines
    RedAlong,     // a red outline down column 31, against the line at 30
    Thinned,      // diagonal lines x + y = 41 + 40k, one pixel wide
};

Raster lineMap(LineMap kind)
{
    Raster map = verticalLines({5, 20, 30, 40, 70});
    switch (kind) {
    case LineMap::Plain:
        break;
    case LineMap::Gap:
        map.setPixel(30, 100, kWhite);
        break;
    case LineMap::Touching:
        fillRect(map, 20, 100, 31, 102, kBlack);
        break;
    case LineMap::RedBetween:
        fillRect(map, 25, 0, 26, map.height(), kRedOutline);
        break;
    case LineMap::RedAlong:
        fillRect(map, 31, 0, 32, map.height(), kRedOutline);
        break;
    case LineMap::Thinned:
        map = Raster(kInitialWidth, kInitialHeight);
        for (int c = 41; c < map.width() + map.height(); c += 40)
            for (int x = 0; x <= c; ++x)
                map.setPixel(x, c - x, kBlack);
        break;
    }
    return map;
}

struct LineMapCase {
    const char* name;
    LineMap map;
    std::vector<Point> vertices;
    long double lines; // climb plus descent
    long double net;   // between the ends
};

void PrintTo(const LineMapCase& c, std::ostream* os) { *os << c.name; }

class EstimatesOnLines : public testing::TestWithParam<LineMapCase> {};

TEST_P(EstimatesOnLines, MatchTheHeightsBetweenTheLines)
{
    const LineMapCase& c = GetParam();
    const ContourLabels labels(lineMap(c.map));
    const Polyline polyline = polylineOf(c.vertices);
    EXPECT_NEAR(lineCountIntervals(labels, polyline), c.lines, kExact);
    EXPECT_NEAR(std::abs(netDifferenceIntervals(labels, polyline)), c.net, kExact);
}

// Between the lines at 5 and 20 a vertex at x = 10 stands a third of an interval
// above the line at 5; at x = 60, two thirds above the line at 40.
const LineMapCase kLineMapCases[] = {
    {"OneSegment", LineMap::Plain, {{10, 50}, {60, 50}}, 10.0L / 3, 10.0L / 3},
    {"Descending", LineMap::Plain, {{60, 50}, {10, 50}}, 10.0L / 3, 10.0L / 3},
    {"StartOnALine", LineMap::Plain, {{20, 50}, {60, 50}}, 8.0L / 3, 8.0L / 3},
    {"EndOnALine", LineMap::Plain, {{10, 50}, {40, 50}}, 8.0L / 3, 8.0L / 3},
    {"TwoSegments", LineMap::Plain, {{10, 50}, {35, 50}, {60, 50}}, 10.0L / 3, 10.0L / 3},
    // Up from 1/3 to 3/2 and back down to 7/15.
    {"FoldsBackOverALine", LineMap::Plain, {{10, 50}, {25, 50}, {12, 50}}, 7.0L / 6 + 31.0L / 30, 2.0L / 15},
    // Up to the line at 20 and back to the same height.
    {"TouchesALineAtAVertex", LineMap::Plain, {{10, 50}, {20, 50}, {10, 60}}, 4.0L / 3, 0},
    {"ZeroLengthBetweenLines", LineMap::Plain, {{15, 50}, {15, 50}}, 0, 0},
    {"ZeroLengthOnALine", LineMap::Plain, {{20, 50}, {20, 50}}, 0, 0},
    {"NoSegment", LineMap::Plain, {{10, 50}}, 0, 0},
    // Ends beyond the probes' reach count half an interval; the five lines between.
    {"FarVertices", LineMap::Plain, {{-100000, 50}, {100000, 50}}, 5, 5},
    {"GapElsewhere", LineMap::Gap, {{10, 50}, {60, 50}}, 10.0L / 3, 10.0L / 3},
    // From 1/3 up to 5/2 and back to 7/15: the broken line parts no regions, yet
    // the walk knows it when it crosses back.
    {"FoldsBackOverABrokenLine", LineMap::Gap, {{10, 50}, {35, 50}, {12, 52}}, 13.0L / 6 + 61.0L / 30, 2.0L / 15},
    // One component, told apart by the regions either side.
    {"CrossesTouchingLines", LineMap::Touching, {{10, 50}, {60, 50}}, 10.0L / 3, 10.0L / 3},
    {"FoldsBackOverTouchingLines", LineMap::Touching, {{10, 50}, {35, 50}, {12, 52}}, 13.0L / 6 + 61.0L / 30,
     2.0L / 15},
    {"RedOutlineBetweenLines", LineMap::RedBetween, {{10, 50}, {60, 50}}, 10.0L / 3, 10.0L / 3},
    // A line run into red ink is no crossing: one interval fewer.
    {"RedOutlineAgainstALine", LineMap::RedAlong, {{10, 50}, {60, 50}}, 7.0L / 3, 7.0L / 3},
    // Heights rise with x + y, one interval every 40. Along row 30 from 60 to 100,
    // up the diagonal to 280 slipping through four lines without meeting a line
    // pixel (the probes slip through them too, half a step short of the next pixel),
    // along row 120 to 320.
    {"ThinnedLinesClimbed", LineMap::Thinned, {{30, 30}, {70, 30}, {160, 120}, {200, 120}}, 6.5L, 6.5L},
    // 60 → 100 → 200 → 101 → 61: out over 81, 121 and 161 and back over the same.
    {"ThinnedLinesFoldedBack", LineMap::Thinned, {{30, 30}, {70, 30}, {120, 80}, {70, 31}, {30, 31}}, 6.975L,
     1.0L / 40},
};

INSTANTIATE_TEST_SUITE_P(StraightLines, EstimatesOnLines, testing::ValuesIn(kLineMapCases),
                         [](const testing::TestParamInfo<LineMapCase>& info) { return info.param.name; });

} // namespace
} // namespace tarvelo
