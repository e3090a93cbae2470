/*
 * Tests the area measure. countDarkPixels counts pixels over the whole raster whose red byte is
 * below 100, and areaHectares turns that count into hectares from the print dpi and the map scale,
 * shown through formatFixed with four decimals. The fast count is checked against a plain
 * one-pixel-at-a-time count on random rasters.
 */
#include "raster/area.h"

#include "error_message.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "raster/geometry.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tarvelo {
namespace {

TEST(DarkPixels, RedByteBelow100CountsWhateverGreenAndBlue)
{
    // '#' black, 'B' blue, 'G' green, 'L' lime and 'n' near-black have red 0 or 1;
    // white, red and magenta have red 255.
    Raster area = test::rasterFromArt({
        "#B.R",
        "GLnm",
        "....",
    });
    area.setPixel(0, 2, rgb(99, 255, 255));
    area.setPixel(1, 2, rgb(100, 0, 0));
    // Five art pixels have red 0 or 1, the pixel set to red 99 makes six, and red exactly 100 does
    // not count.
    EXPECT_EQ(countDarkPixels(area), 6);
}

TEST(DarkPixels, CountsBeyondTheView)
{
    Raster area(kViewWidth + 20, kViewHeight + 20);
    area.setPixel(kViewWidth + 5, 3, kBlack);
    area.setPixel(3, kViewHeight + 5, kBlack);
    area.setPixel(area.width() - 1, area.height() - 1, kBlack);
    EXPECT_EQ(countDarkPixels(area), 3);
}

TEST(DarkPixels, EmptyRasterHasNone)
{
    EXPECT_EQ(countDarkPixels(Raster()), 0);
    EXPECT_EQ(countDarkPixels(Raster(kInitialWidth, kInitialHeight)), 0);
}

// The plain reading, one pixel at a time through the colour interface.
long long darkPixelsOneByOne(const Raster& area)
{
    long long dark = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            dark += redOf(area.pixel(x, y)) < 100;
    return dark;
}

TEST(DarkPixels, AgreesWithThePlainReadingOnRandomRasters)
{
    // A fixed seed gives the same rasters on every run, and each side is drawn on its own from 1
    // to 97, so many row widths are covered.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> side(1, 97);
    for (int round = 0; round < 20; ++round) {
        Raster area(side(random), side(random));
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                area.setPixel(x, y, rgb(byte(random), byte(random), byte(random)));
        EXPECT_EQ(countDarkPixels(area), darkPixelsOneByOne(area)) << area.width() << " x " << area.height();
    }
}

struct AreaCase {
    const char* name;
    double count;
    double dpi;
    double scale;
    const char* shown;
};

void PrintTo(const AreaCase& c, std::ostream* os)
{
    *os << c.name;
}

class AreaInHectares : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaInHectares, ShowsHectaresWithFourDecimals)
{
    const AreaCase& c = GetParam();
    EXPECT_EQ(formatFixed(areaHectares(c.count, c.dpi, c.scale), 4, '.'), c.shown);
}

// dpi 254 makes a pixel 2.5 m square at 1 : 25000: 1600 pixels are one hectare.
const AreaCase kAreaCases[] = {
    {"Nothing", 0, 254, 25000, "0.0000"},
    {"OneHectare", 1600, 254, 25000, "1.0000"},
    {"HalfScaleQuadruples", 1600, 254, 50000, "4.0000"},
    {"DefaultSettingsOnePixel", 1, 120, 25000, "0.0028"},
    {"DefaultSettingsWholeView", 633.0 * 393, 120, 25000, "696.5964"},
    {"ScaleZero", 1600, 254, 0, "0.0000"},
};

INSTANTIATE_TEST_SUITE_P(Settings, AreaInHectares, testing::ValuesIn(kAreaCases),
                         [](const testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST(AreaInHectaresFault, DpiZeroDividesByZeroEvenWithNothingDark)
{
    // A dpi of 0 throws the divide-by-zero message even for a count of 0, where the product alone
    // would be zero.
    for (double count : {0.0, 1600.0})
        EXPECT_EQ(test::errorMessageOf([&] { areaHectares(count, 0, 25000); }), messages::kFloatDivideByZero) << count;
}

TEST(AreaInHectares, FilledSquareOfFortyPixelsIsOneHectare)
{
    Raster area(kInitialWidth, kInitialHeight);
    // A 40 x 40 block is 1600 dark pixels, one hectare at dpi 254 and 1 : 25000, so counting and
    // converting agree end to end.
    for (int y = 100; y < 140; ++y)
        for (int x = 200; x < 240; ++x)
            area.setPixel(x, y, kBlack);
    const long long count = countDarkPixels(area);
    EXPECT_EQ(formatFixed(areaHectares(static_cast<double>(count), 254, 25000), 4, '.'), "1.0000");
}

} // namespace
} // namespace tarvelo
