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

// Contour maps drawn from known surfaces, every 10 units of height, with lines one,
// two and three pixels wide: the estimates against the ideal line count and the
// true difference between the ends.
using test::Surface;

constexpr double kInterval = 10;

double squared(double v) { return v * v; }

const Surface kPlane = [](double x, double y) { return 0.31 * x + 0.17 * y; };
// Rings 25 pixels apart, the top half an interval above the last ring.
const Surface kHill = [](double x, double y) { return 205 - 0.4 * std::hypot(x - 316, y - 196); };
// A pass at (316, 196), high to the east and west, half an interval above a contour.
const Surface kSaddle = [](double x, double y) { return 5 + 0.002 * (squared(x - 316) - squared(y - 196)); };
// A hill three times as long as it is wide: its upper contours close on the map,
// the lower ones run off it on both flanks.
const Surface kRidge = [](double x, double y) { return 205 - 0.4 * std::hypot(x - 316, (y - 196) / 3); };

struct SurfaceCase {
    const char* name;
    Surface height;
    std::vector<Point> vertices;
    // Over a pass the contours climbed and those descended are different lines of
    // the same levels: the level keeps climbing and the net estimate cannot hold.
    bool netHolds = true;
};

void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }

using SurfaceParam = std::tuple<SurfaceCase, double>;

class EstimatesOnSurfaces : public testing::TestWithParam<SurfaceParam> {};

// Probes measure to the near edge of lines up to three pixels wide, and along a
// chord of a curved contour the height is not even between lines: on these paths
// the estimates stay within 0.17 interval of the truths. A line missed or counted
// twice moves an estimate by one, a crest taken at the wrong height by 0.3 or more.
constexpr double kLineCountTolerance = 0.25;
constexpr double kNetTolerance = 0.2;

TEST_P(EstimatesOnSurfaces, FollowTheTruth)
{
    const auto& [c, lineWidth] = GetParam();
    const ContourLabels labels(test::contourMapOf(test::heightGridOf(c.height), kInterval, lineWidth));
    const Polyline polyline = polylineOf(c.vertices);

    EXPECT_NEAR(lineCountIntervals(labels, polyline), test::idealLineCount(c.height, kInterval, c.vertices),
                kLineCountTolerance);
    if (c.netHolds) {
        EXPECT_NEAR(std::abs(netDifferenceIntervals(labels, polyline)),
                    test::endToEndDifference(c.height, kInterval, c.vertices), kNetTolerance);
    }
}

const SurfaceCase kSurfaceCases[] = {
    {"PlaneClimb", kPlane, {{40, 30}, {560, 315}}},
    {"PlaneAcross", kPlane, {{580, 70}, {90, 330}}},
    {"PlaneZigzag", kPlane, {{40, 40}, {200, 80}, {120, 200}, {450, 250}, {300, 360}}},
    {"PlaneFoldBack", kPlane, {{100, 100}, {200, 100}, {110, 102}}},
    {"HillDown", kHill, {{346, 196}, {596, 196}}},
    {"HillOverTheTop", kHill, {{206, 196}, {426, 196}}},
    {"HillEndNearTheTop", kHill, {{416, 196}, {310, 196}}},
    {"HillChordsRound", kHill, {{416, 196}, {316, 96}, {216, 196}}},
    {"HillGraze", kHill, {{226, 108}, {406, 108}}},
    {"SaddleDescent", kSaddle, {{166, 196}, {316, 346}}},
    {"SaddleFoldBack", kSaddle, {{166, 196}, {240, 196}, {170, 200}}},
    {"SaddleOverThePass", kSaddle, {{316, 50}, {316, 342}}, false},
    {"RidgeAcross", kRidge, {{166, 196}, {466, 196}}},
    {"RidgeAlongTheCrest", kRidge, {{316, 40}, {316, 350}}},
    // Up one flank to the top, half an interval above its last contour, and down the
    // other: the top lies in a band bounded by one line.
    {"RidgeUpAndDown", kRidge, {{176, 230}, {316, 196}, {456, 180}}},
};

INSTANTIATE_TEST_SUITE_P(KnownSurfaces, EstimatesOnSurfaces,
                         testing::Combine(testing::ValuesIn(kSurfaceCases), testing::Values(1.0, 2.0, 3.0)),
                         [](const testing::TestParamInfo<SurfaceParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "Width"
                                  + std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

} // namespace
} // namespace tarvelo
