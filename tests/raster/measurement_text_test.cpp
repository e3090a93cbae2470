// The three results as their boxes show them, from the document's parts.

#include "raster/measurement_text.h"

#include "error_message.h"
#include "measurement_fixtures.h"
#include "platform/messages.h"
#include "raster/draw.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using test::polylineOf;
using test::verticalLines;

constexpr double kDpi = 254; // 2.5 m a pixel at 1 : 25000
constexpr double kScale = 25000;

TEST(MeasurementText, AreaInHectaresWithFourDecimals)
{
    Raster area(100, 100);
    fillRect(area, 0, 0, 40, 40, kBlack); // 1600 pixels of 6.25 m²
    EXPECT_EQ(areaText(area, kDpi, kScale), "1.0000");
    EXPECT_EQ(areaText(Raster(10, 10), kDpi, kScale), "0.0000");
}

TEST(MeasurementText, SlopeInDegreesWithTwoDecimals)
{
    const Polyline polyline = polylineOf({{0, 0}, {300, 400}}); // 1250 m
    EXPECT_EQ(slopeText(polyline, "1250", kDpi, kScale), "45.00");
    EXPECT_EQ(slopeText(polyline, "", kDpi, kScale), "0.00");
    EXPECT_EQ(slopeText(polylineOf({{5, 5}}), "1250", kDpi, kScale), std::nullopt);
    EXPECT_EQ(test::errorMessageOf([] { slopeText(polylineOf({{5, 5}}), "abc", kDpi, kScale); }),
              messages::notAFloat("abc"));
}

TEST(MeasurementText, ElevationInMetresWithOneDecimal)
{
    const Raster map = verticalLines({5, 20, 30, 40, 70});
    EXPECT_EQ(elevationText(map, polylineOf({{10, 50}, {60, 50}}), 10), "33.3");
    EXPECT_EQ(elevationText(map, polylineOf({}), 10), "0.0");
}

TEST(MeasurementText, GroundFollowingEstimatesInMetresWithOneDecimal)
{
    const ContourLabels labels(verticalLines({5, 20, 30, 40, 70}));
    EXPECT_EQ(lineCountText(labels, polylineOf({{10, 50}, {60, 50}}), 10), "33.3");
    EXPECT_EQ(netDifferenceText(labels, polylineOf({{10, 50}, {60, 50}}), 10), "33.3");
    // Up over the line at 20 and back below the start: 1/3 up to 3/2, down to 1/5.
    // The box shows the difference without its sign.
    const Polyline fold = polylineOf({{10, 50}, {25, 50}, {8, 50}});
    EXPECT_EQ(lineCountText(labels, fold, 10), "24.7");
    EXPECT_EQ(netDifferenceText(labels, fold, 10), "1.3");
    EXPECT_EQ(lineCountText(labels, polylineOf({}), 10), "0.0");
    EXPECT_EQ(netDifferenceText(labels, polylineOf({}), 10), "0.0");
}

} // namespace
} // namespace tarvelo
