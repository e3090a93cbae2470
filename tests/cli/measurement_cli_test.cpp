/*
 * Runs area, slope, elevation and measure on small rasters and compares their standard output
 * exactly with values worked out by hand. Each test saves its raster in the test's folder when it
 * needs one, then loops over cases, each case getting its own run. With --dpi 254 a pixel is 0.1
 * mm on the map, so 2.5 m at scale 25000, which keeps the expected numbers round.
 */
#include "cli_runner.h"

#include "platform/messages.h"
#include "raster/geometry.h"
#include "raster/raster.h"

#include "measurement_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::CliRun;
using test::verticalLines;

// The fixture adds nothing to CliTest; it only groups these tests.
class MeasurementCli : public test::CliTest {};

// A filled black square of 40 × 40 pixels: one hectare at 2.5 m a pixel (dpi 254).
Raster squareArea()
{
    Raster area(kInitialWidth, kInitialHeight);
    for (int y = 100; y < 140; ++y)
        for (int x = 200; x < 240; ++x)
            area.setPixel(x, y, kBlack);
    return area;
}

TEST_F(MeasurementCli, AreaPrintsHectaresForTheSettings)
{
    const std::string path = save(squareArea(), "area.bmp");
    struct Case {
        std::vector<std::string> options;
        const char* shown;
    };
    // Scale 50000 makes a pixel 5 m, so the square is 200 m a side and covers 4 ha. With dpi 120 a
    // pixel is 25.4 / 120 mm × 25000 ≈ 5.2917 m; 40 pixels make 211.67 m a side, about 44803 m²,
    // shown as 4.4803 ha. Scale 0 makes every pixel 0 m.
    const Case cases[] = {
        {{"--dpi", "254"}, "1.0000\n"},
        {{"--dpi", "254", "--scale", "50000"}, "4.0000\n"},
        {{}, "4.4803\n"}, // dpi 120, scale 25000
        {{"--scale", "0"}, "0.0000\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"area"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path);
        const CliRun result = run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.shown) << testing::PrintToString(c.options);
    }
}

TEST_F(MeasurementCli, SlopePrintsTheAngle)
{
    struct Case {
        std::vector<std::string> args;
        const char* shown;
    };
    // From 0,0 to 300,400 is 500 pixels, or 1250 m, so an elevation of 1250 gives atan(1) = 45°.
    // An empty elevation is taken as 0 and gives 0.00. At scale 50000 the same line is 2500 m
    // long.
    const Case cases[] = {
        {{"--dpi", "254", "--elevation", "1250", "0,0", "300,400"}, "45.00\n"},
        {{"--dpi", "254", "--elevation", "-1250", "0,0", "300,400"}, "-45.00\n"},
        {{"--dpi", "254", "--elevation", "", "0,0", "300,400"}, "0.00\n"},
        {{"--dpi", "254", "--scale", "50000", "--elevation", "2500", "0,0", "300,400"}, "45.00\n"},
        // Two segments: 5 + 6 pixels, 27.5 m at 2.5 m a pixel.
        {{"--dpi", "254", "--elevation", "27.5", "0,0", "3,4", "3,10"}, "45.00\n"},
        {{"--dpi", "254", "--elevation", "2.5", "-20,50", "-20,51"}, "45.00\n"},
        // No length: nothing is printed, whatever the elevation.
        {{"--elevation", "1250", "5,5"}, ""},
        {{"--elevation", "1250", "5,5", "5,5"}, ""},
        {{"--elevation", "1250"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"slope"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun result = run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.shown) << testing::PrintToString(c.args);
    }
}

TEST_F(MeasurementCli, ElevationPrintsTheEstimate)
{
    const std::string path = save(verticalLines({5, 20, 30, 40, 70, 80, 90, 120}), "map.bmp");
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> vertices;
        const char* shown;
    };
    // Along y 50 from 10 to 60 the path crosses the lines at 20, 30 and 40. The start lies 1/3 of
    // the way from 5 to 20, and the end 2/3 of the way from 40 to 70. That makes 2/3 + 2 + 2/3 =
    // 10/3 intervals, or 33.3 m at the default interval of 10. Ending at 110 crosses six lines in
    // all: 2/3 + 5 + 2/3 intervals give 63.3. Starting on the line at 20 gives 0 + 2 + 2/3 = 8/3,
    // or 26.7. One vertex or none gives 0.0.
    const Case cases[] = {
        {{}, {"10,50", "60,50"}, "33.3\n"},
        {{"--itv", "20"}, {"10,50", "60,50"}, "66.7\n"},
        {{}, {"10,50", "60,50", "110,50"}, "63.3\n"},
        {{}, {"20,50", "60,50"}, "26.7\n"},
        {{}, {"10,50"}, "0.0\n"},
        {{}, {}, "0.0\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"elevation"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path);
        args.insert(args.end(), c.vertices.begin(), c.vertices.end());
        const CliRun result = run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.shown) << testing::PrintToString(args);
    }
}

// Without --json, measure prints one line a box: its name, a tab, the box's text.
// No fill leaves the area raster white; the lines at 20, 30 and 40 with 5 and 70
// around them give 10/3 intervals, and 33.3 m over 50 pixels of 2.5 m is 14.92°.
TEST_F(MeasurementCli, MeasurePrintsTheBoxesOneALine)
{
    const std::string path = save(verticalLines({5, 20, 30, 40, 70}), "map.bmp");
    // The slope comes from the elevation as printed: 33.3 gives 14.92°, where the unrounded 33.33
    // would give 14.93°.
    const CliRun result = run({"measure", "--dpi", "254", "--estimate-elevation", path, "10,50", "60,50"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "area_ha\t0.0000\nslope_deg\t14.92\nelevation_m\t33.3\n");
}

} // namespace
} // namespace tarvelo
