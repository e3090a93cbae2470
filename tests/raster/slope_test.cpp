/*
 * Checks the polyline length and slope angle that the slope measurement is built from.
 * polylineLength is checked to sum each segment's straight length in pixels, including coordinates
 * whose squares pass 32 bits, and to count at most Polyline::kMaxSegments segments. slopeDegrees
 * is checked to turn a pixel length, an elevation in metres, a dpi and a scale into degrees shown
 * with two decimals, to give nothing for zero length, and to throw the floating-point messages for
 * zero settings.
 */
#include "raster/slope.h"

#include "error_message.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include "measurement_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::polylineOf;

struct LengthCase {
    const char* name;
    std::vector<Point> vertices;
    double length;
};

void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class PolylineLength : public testing::TestWithParam<LengthCase> {};

TEST_P(PolylineLength, SumsTheSegmentsStraightLengths)
{
    const LengthCase& c = GetParam();
    EXPECT_DOUBLE_EQ(polylineLength(polylineOf(c.vertices)), c.length);
}

// TwoSegments is 5 + 6 = 11; the full range gives differences of 4294967295 on both axes.
const LengthCase kLengthCases[] = {
    {"NoSegment", {{5, 5}}, 0},
    {"AllOnOnePixel", {{5, 5}, {5, 5}, {5, 5}}, 0},
    {"OneSegment", {{0, 0}, {300, 400}}, 500},
    // Not the distance between the first and last vertex (which is 10).
    {"TwoSegments", {{0, 0}, {3, 4}, {3, 10}}, 11},
    {"NegativeCoordinates", {{-20, 50}, {-23, 46}}, 5},
    // Squares beyond 32 bits: 46341² no longer fits a 32-bit integer.
    {"SquareBeyond32Bits", {{0, 0}, {46341, 0}}, 46341},
    {"WholeCoordinateRange", {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, std::sqrt(2.0) * 4294967295.0},
};

INSTANTIATE_TEST_SUITE_P(Polylines, PolylineLength, testing::ValuesIn(kLengthCases),
                         [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

TEST(PolylineLengthLimits, ReadsNoMoreThanTenSegments)
{
    std::vector<Point> vertices;
    // Taking i up to kMaxSegments gives kMaxSegments + 1 vertices, so the polyline is full with
    // unit segments and its length equals kMaxSegments.
    for (int i = 0; i <= Polyline::kMaxSegments; ++i)
        vertices.push_back({i, 0});
    Polyline polyline = polylineOf(vertices);
    EXPECT_FALSE(polyline.append({1000, 0}));
    EXPECT_DOUBLE_EQ(polylineLength(polyline), Polyline::kMaxSegments);
}

struct AngleCase {
    const char* name;
    double length;
    double elevation;
    double dpi;
    double scale;
    const char* shown;
};

void PrintTo(const AngleCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlopeAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(SlopeAngle, ShowsDegreesWithTwoDecimals)
{
    const AngleCase& c = GetParam();
    // The tests treat an empty result as no angle at all and format a present one with '.' as the
    // decimal separator.
    const std::optional<long double> angle = slopeDegrees(c.length, c.elevation, c.dpi, c.scale);
    ASSERT_TRUE(angle.has_value());
    EXPECT_EQ(formatFixed(*angle, 2, '.'), c.shown);
}

// dpi 254 makes a pixel 2.5 m at 1 : 25000, so 500 pixels are 1250 m.
const AngleCase kAngleCases[] = {
    {"RiseEqualsRun", 500, 1250, 254, 25000, "45.00"},
    {"NoRise", 500, 0, 254, 25000, "0.00"},
    {"Descent", 500, -1250, 254, 25000, "-45.00"},
    {"HalfScaleDoublesGround", 500, 2500, 254, 50000, "45.00"},
    {"HalfScaleHalvesAngleTangent", 500, 1250, 254, 50000, "26.57"},
    {"DefaultSettings", 100, 100, 120, 25000, "10.70"},
    {"NearlyVertical", 1, 1e12, 120, 25000, "90.00"},
};

// At 120 dpi and 1 : 25000, 100 pixels are about 529.2 m of ground, and a rise of 100 m over that
// gives 10.70 degrees.
INSTANTIATE_TEST_SUITE_P(Settings, SlopeAngle, testing::ValuesIn(kAngleCases),
                         [](const testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

TEST(SlopeAngleWithoutLength, GivesNothingWhateverTheSettings)
{
    // A zero length gives no angle before the settings are used, so zero dpi and scale do not
    // throw here.
    EXPECT_FALSE(slopeDegrees(0, 1250, 254, 25000).has_value());
    EXPECT_FALSE(slopeDegrees(0, 1250, 0, 0).has_value());
}

struct FaultCase {
    const char* name;
    double elevation;
    double dpi;
    double scale;
    std::string_view message;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlopeAngleFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SlopeAngleFault, ThrowsTheFloatingPointMessage)
{
    const FaultCase& c = GetParam();
    EXPECT_EQ(test::errorMessageOf([&] { slopeDegrees(500, c.elevation, c.dpi, c.scale); }), c.message);
}

// With scale zero, a rise of 1250 gives the divide-by-zero message and no rise gives the
// invalid-operation one.
const FaultCase kFaultCases[] = {
    {"DpiZero", 1250, 0, 25000, messages::kFloatDivideByZero},
    {"ScaleZero", 1250, 254, 0, messages::kFloatDivideByZero},
    {"ScaleZeroNoRise", 0, 254, 0, messages::kInvalidFloatOperation},
};

INSTANTIATE_TEST_SUITE_P(Settings, SlopeAngleFault, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
} // namespace tarvelo
