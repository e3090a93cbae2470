#include "raster/elevation.h"

#include "platform/number_text.h"
#include "raster/draw.h"

#include "measurement_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace tarvelo {
namespace {

using test::polylineOf;
using test::verticalLines;

constexpr double kItv = 10;
constexpr long double kExact = 1e-12L;

struct PixelPatch {
    Point at;
    Colour colour;
};

struct CountCase {
    const char* name;
    std::vector<int> lines;
    std::vector<Point> vertices;
    long double intervals;
    const char* shown; // the box's text for an interval of 10 m
    std::vector<PixelPatch> patches = {};
    bool limeGuide = false;
    Colour ink = kBlack;
    int width = kInitialWidth;
    Extent probeBounds = kViewExtent;
};

const std::vector<int> kLines = {5, 20, 30, 40, 70};
const std::vector<int> kMoreLines = {5, 20, 30, 40, 70, 80, 90, 120};
const std::vector<int> kWideLine = {5, 20, 21, 30, 40, 70};
const std::vector<int> kNarrowPair = {5, 20, 22, 30, 40, 70};
const std::vector<int> kBeyondView = {590, 620, 640};
constexpr Colour kRed100 = rgb(100, 0, 0);

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class ElevationCount : public testing::TestWithParam<CountCase> {};

TEST_P(ElevationCount, CountsIntervalsAlongThePolyline)
{
    const CountCase& c = GetParam();
    Raster map = verticalLines(c.lines, c.width, c.ink);
    for (const PixelPatch& patch : c.patches)
        map.setPixel(patch.at.x, patch.at.y, patch.colour);
    if (c.limeGuide)
        for (std::size_t i = 1; i < c.vertices.size(); ++i)
            drawLine(map, c.vertices[i - 1], c.vertices[i], {kLime, Mix::Mask});

    const long double intervals = elevationIntervals(map, polylineOf(c.vertices), c.probeBounds);

    EXPECT_NEAR(intervals, c.intervals, kExact);
    EXPECT_EQ(formatFixed(intervals * kItv, 1, '.'), c.shown);
}

const CountCase kCountCases[] = {
    {"OneSegment", kLines, {{10, 50}, {60, 50}}, 10.0L / 3, "33.3"},
    {"StartOnLine", kLines, {{20, 50}, {60, 50}}, 8.0L / 3, "26.7"},
    {"EndOnLine", kLines, {{10, 50}, {40, 50}}, 8.0L / 3, "26.7"},
    {"TwoSegments", kMoreLines, {{10, 50}, {60, 50}, {110, 50}}, 19.0L / 3, "63.3"},
    {"TwoPixelLineCountsOnce", kWideLine, {{10, 50}, {60, 50}}, 10.0L / 3, "33.3"},
    {"LimeGuideLineIsLight", kLines, {{10, 50}, {60, 50}}, 10.0L / 3, "33.3", {}, true},
    {"BlueInkIsContour", kLines, {{10, 50}, {60, 50}}, 10.0L / 3, "33.3", {}, false, rgb(0, 0, 255)},
    {"Red100DoesNotRearm", kNarrowPair, {{10, 50}, {60, 50}}, 10.0L / 3, "33.3", {{{21, 50}, kRed100}}},
    {"WhiteRearms", kNarrowPair, {{10, 50}, {60, 50}}, 13.0L / 3, "43.3"},
    // The flag carries across a vertex: from the line at 20 over the pixel of 100
    // the walk is still on that line when it meets 22.
    {"Red100VertexKeepsTheFlag", kNarrowPair, {{10, 50}, {21, 50}, {60, 50}}, 10.0L / 3, "33.3",
     {{{21, 50}, kRed100}}},
    {"ZeroLengthOnLine", kLines, {{20, 50}, {20, 50}}, 0, "0.0"},
    {"ZeroLengthBetweenLines", kLines, {{15, 50}, {15, 50}}, 0, "0.0"},
    {"NoSegment", kLines, {{10, 50}}, 0, "0.0"},
    // Lines further than the segment's own length are out of a probe's reach;
    // with none in reach the vertex counts as halfway.
    {"NoLineWithinReach", {45, 60}, {{50, 50}, {54, 50}}, 0, "0.0"},
    // A vertex inside a wide line: the line is counted by the first walk, not
    // again by the second, and the total is that of the straight segment.
    {"VertexInsideWideLine", kWideLine, {{10, 50}, {21, 50}, {60, 50}}, 10.0L / 3, "33.3"},
    {"EndInsideWideLine", kWideLine, {{10, 50}, {21, 50}}, 2.0L / 3, "6.7"},
    // Probes stop at the view's edge although the raster goes on; the crossing
    // walk does not.
    {"ProbeStopsAtViewEdge", kBeyondView, {{600, 50}, {630, 50}}, 2.0L / 3 + 10.0L / 13, "14.4", {}, false,
     kBlack, 700},
    {"ProbeWithinWiderBounds", kBeyondView, {{600, 50}, {630, 50}}, 2.0L / 3 + 0.5L, "11.7", {}, false,
     kBlack, 700, {700, kInitialHeight}},
    {"WalkCrossesBeyondView", kBeyondView, {{600, 50}, {650, 50}}, 13.0L / 6, "21.7", {}, false, kBlack, 700},
    {"VertexOnViewCorner", kLines, {{632, 392}, {600, 392}}, 31.0L / 66, "4.7"},
    {"VerticesOutsideRaster", kLines, {{-20, 50}, {700, 50}}, 5, "50.0"},
    {"VerticesFarOutside", kLines, {{-100000, 50}, {100000, 50}}, 5, "50.0"},
    // The mirror point of (10, 50) lies beyond the 32-bit range.
    {"OtherVertexAtRangeEnd", kLines, {{10, 50}, {INT_MIN, 50}}, 5.0L / 6, "8.3"},
};

INSTANTIATE_TEST_SUITE_P(VerticalLines, ElevationCount, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// Ten segments between the ends of the 32-bit range, back and forth across five
// lines: each vertex lies beyond the probes' reach (half an interval each way),
// and each walk crosses the five lines once, so each segment counts 5.
TEST(ElevationCountLimits, FarVerticesCountOnlyWhatTheRasterHolds)
{
    std::vector<Point> vertices;
    for (int i = 0; i <= Polyline::kMaxSegments; ++i)
        vertices.push_back(i % 2 == 0 ? Point{INT_MIN, 40 + i} : Point{INT_MAX, 60 - i});
    const Raster map = verticalLines(kLines);
    EXPECT_NEAR(elevationIntervals(map, polylineOf(vertices)), 50.0L, kExact);
}

// Back and forth between 10 and 60 across the lines at 20, 30 and 40: each way is
// 10/3 intervals (a third of an interval from each end's nearer line), and a count
// beyond ten segments reads ten.
TEST(ElevationCountLimits, ReadsNoMoreThanTenSegments)
{
    std::vector<Point> vertices;
    for (int i = 0; i <= Polyline::kMaxSegments; ++i)
        vertices.push_back({i % 2 == 0 ? 10 : 60, 50});
    Polyline polyline = polylineOf(vertices);
    EXPECT_FALSE(polyline.append({60, 50}));
    const Raster map = verticalLines(kLines);
    EXPECT_NEAR(elevationIntervals(map, polyline), 100.0L / 3, kExact);
}

// How close the count comes to the truth on a map drawn from a known surface.
// Lines are drawn every interval of height, two pixels wide (a pixel is ink when
// one of its eight neighbours lies on another level), so that no eight-connected
// walk can step across a line unseen.
using Surface = std::function<double(double x, double y)>;

Raster contourMapOf(const Surface& height, double interval)
{
    const int width = kInitialWidth;
    const int rows = kInitialHeight;
    auto level = [&](int x, int y) { return std::floor(height(x, y) / interval); };
    Raster map(width, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, rows - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                    if (level(nx, ny) != level(x, y))
                        map.setPixel(x, y, kBlack);
    return map;
}

struct SurfaceCase {
    const char* name;
    Surface height;
    std::vector<Point> vertices; // each step climbs, so the count is the height gained
};

void PrintTo(const SurfaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ElevationOnSurface : public testing::TestWithParam<SurfaceCase> {};

// Each vertex's fraction is measured to the near edges of lines two pixels wide,
// which a segment crossing them obliquely meets over a few pixels; with 25 to 55
// pixels between lines along these segments that moves a fraction by less than 0.1.
// A quarter of an interval per segment covers both ends and still fails for a line
// missed or counted twice. Vertices keep more than one line spacing from the view's
// edge and from the cone's apex: a probe that finds no line outward, or a line of the
// same level beyond a summit, cannot give a true fraction.
constexpr double kTolerancePerSegment = 0.25;

TEST_P(ElevationOnSurface, EstimatesTheHeightGained)
{
    constexpr double kInterval = 10;
    const SurfaceCase& c = GetParam();
    const Raster map = contourMapOf(c.height, kInterval);
    const double truth = std::abs(c.height(c.vertices.back().x, c.vertices.back().y)
                                  - c.height(c.vertices.front().x, c.vertices.front().y))
                       / kInterval;
    const double estimate = static_cast<double>(elevationIntervals(map, polylineOf(c.vertices)));
    const double segments = static_cast<double>(c.vertices.size() - 1);
    EXPECT_NEAR(estimate, truth, kTolerancePerSegment * segments);
    RecordProperty("error_intervals", std::to_string(estimate - truth));
}

const Surface kPlane = [](double x, double y) { return 0.31 * x + 0.17 * y; };
const Surface kCone = [](double x, double y) { return 0.4 * std::hypot(x - 316, y - 196); };

const SurfaceCase kSurfaceCases[] = {
    {"PlaneAlongGradient", kPlane, {{40, 30}, {560, 315}}},
    {"PlaneAcrossGradient", kPlane, {{580, 70}, {90, 330}}},
    {"PlaneSteepY", kPlane, {{300, 60}, {320, 340}}},
    {"PlaneClimbingPolyline", kPlane, {{30, 30}, {200, 80}, {260, 300}, {450, 250}, {620, 380}}},
    {"ConeRadialEast", kCone, {{346, 196}, {616, 196}}},
    {"ConeRadialDiagonal", kCone, {{336, 216}, {486, 366}}},
    {"ConeRadialDescending", kCone, {{16, 46}, {276, 176}}},
    {"ConeSteepRadial", kCone, {{316, 10}, {316, 160}}},
};

INSTANTIATE_TEST_SUITE_P(KnownSurfaces, ElevationOnSurface, testing::ValuesIn(kSurfaceCases),
                         [](const testing::TestParamInfo<SurfaceCase>& info) { return info.param.name; });

} // namespace
} // namespace tarvelo
