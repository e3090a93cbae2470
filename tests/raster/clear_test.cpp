/*
 * Tests clearGuideLines, which turns each pixel whose green byte is above 100 to white and leaves
 * every other pixel as it is, across the whole raster and not only the view.
 */
#include "raster/clear.h"

#include "raster/geometry.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

TEST(ClearGuideLines, WhitensPixelsWhoseGreenIsAbove100)
{
    struct Case {
        Colour before;
        Colour after;
    };
    // Green 101 is cleared and green 100 is kept; red and blue play no part, so rgb(200, 150, 30)
    // is cleared too.
    const Case cases[] = {
        {kLime, kWhite},
        {rgb(0, 101, 0), kWhite},
        {rgb(0, 100, 0), rgb(0, 100, 0)},
        {kBlack, kBlack},
        {rgb(255, 0, 0), rgb(255, 0, 0)},
        {rgb(0, 0, 255), rgb(0, 0, 255)},
        {rgb(255, 0, 255), rgb(255, 0, 255)}, // the guide line's colour over black has no green
        {rgb(200, 150, 30), kWhite},
        {kWhite, kWhite},
    };
    Raster map(static_cast<int>(std::size(cases)), 1);
    for (int x = 0; x < map.width(); ++x)
        map.setPixel(x, 0, cases[x].before);
    clearGuideLines(map);
    for (int x = 0; x < map.width(); ++x)
        EXPECT_EQ(map.pixel(x, 0), cases[x].after) << "pixel " << x;
}

TEST(ClearGuideLines, CoversTheWholeRasterNotOnlyTheView)
{
    const int width = kViewWidth + 40;
    const int height = kViewHeight + 30;
    Raster map(width, height, kBlack);
    const Point lime[] = {{0, 0}, {kViewWidth, 5}, {5, kViewHeight}, {width - 1, height - 1}};
    for (Point p : lime)
        map.setPixel(p.x, p.y, kLime);
    clearGuideLines(map);

    Raster expected(width, height, kBlack);
    for (Point p : lime)
        expected.setPixel(p.x, p.y, kWhite);
    // Comparing whole rasters also shows that no black pixel changed.
    EXPECT_TRUE(map == expected);
}

} // namespace
} // namespace tarvelo
