/*
 * Checks SheetPicture, which paints a raster into a Qt image at a given zoom and scroll and fills
 * everything beyond the raster with a background colour. Below 100 % it shows the darkest value of
 * each channel over blocks of 2^level pixels, and it keeps those reductions between paints.
 * plainRender works out every viewport pixel straight from the raster and is the reference for
 * most tests, with sameImage reporting the first pixel that differs. Further tests cover
 * rasterPointAt's pointer mapping, painting of exposed rectangles only, and how the kept
 * reductions follow changed(), reset() and a raster replaced beneath the picture.
 */
#include "image/sheet_picture.h"

#include "raster/draw.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

using test::rasterFromArt;

QRgb qtColour(Colour c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

constexpr QRgb kBackground = qRgb(0, 255, 0); // lime: 'L' in the art
constexpr QRgb kUntouched = qRgb(255, 0, 255); // magenta: 'm' in the art

// The picture as its definition reads, a viewport pixel at a time: the raster pixel
// under the pixel's centre, or below 100 % the darkest of each channel over the block
// of 2^level pixels that holds it, for the smallest level with 2^level >= 1 / zoom.
QImage plainRender(const Raster& raster, QSize viewport, QPoint scroll, double zoom, QRgb background)
{
    // Raise the level until zoom·2^level reaches 1. At zoom 0.3 that goes 0.3, 0.6, 1.2, so level
    // 2 and blocks of 4. At zoom 1 or above it stays at level 0, a block of one pixel.
    int level = 0;
    while (std::ldexp(zoom, level) < 1)
        ++level;
    const int block = 1 << level;
    QImage image(viewport, QImage::Format_RGB32);
    for (int vy = 0; vy < viewport.height(); ++vy) {
        for (int vx = 0; vx < viewport.width(); ++vx) {
            // The viewport pixel's centre, shifted by the scroll and divided by the zoom, then
            // floored. At zoom 2 and scroll −1, viewport column 0 gives floor(−0.25) = −1, which
            // is background, and column 1 gives 0.
            const double x = std::floor((vx + 0.5 + scroll.x()) / zoom);
            const double y = std::floor((vy + 0.5 + scroll.y()) / zoom);
            if (x < 0 || y < 0 || x >= raster.width() || y >= raster.height()) {
                image.setPixel(vx, vy, background);
                continue;
            }
            // Integer division then multiplication snaps x to the start of its block. This is
            // valid because negative positions were sent to the background above.
            const int left = static_cast<int>(x) / block * block;
            const int top = static_cast<int>(y) / block * block;
            // Starting at white and taking minima gives the darkest of each channel. The loop
            // bounds stop at the raster's edge, so a block cut by the edge uses only its pixels
            // inside the raster.
            int red = 255, green = 255, blue = 255;
            for (int by = top; by < std::min(top + block, raster.height()); ++by) {
                for (int bx = left; bx < std::min(left + block, raster.width()); ++bx) {
                    red = std::min(red, redOf(raster.pixel(bx, by)));
                    green = std::min(green, greenOf(raster.pixel(bx, by)));
                    blue = std::min(blue, blueOf(raster.pixel(bx, by)));
                }
            }
            image.setPixel(vx, vy, qRgb(red, green, blue));
        }
    }
    return image;
}

// White with a sprinkling of random colours, so that reduced blocks differ from
// one another instead of all turning black.
Raster sprinkledRaster(int width, int height, unsigned seed)
{
    // On average one pixel in six gets a random colour. The channel values are drawn only for
    // chosen pixels, so a seed always yields the same raster.
    constexpr int kOneIn = 6;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> draw(0, kOneIn - 1);
    Raster raster(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (draw(random) == 0)
                raster.setPixel(x, y, rgb(channel(random), channel(random), channel(random)));
    return raster;
}

QImage blankTarget(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // Magenta marks pixels that render left alone, so painting outside the asked rectangle shows
    // up.
    image.fill(kUntouched);
    return image;
}

QImage rendered(SheetPicture& picture, QSize viewport, QPoint scroll, double zoom)
{
    QImage image = blankTarget(viewport);
    // The whole viewport rectangle is painted, as a full repaint would do.
    picture.render(image, image.rect(), scroll, zoom, kBackground);
    return image;
}

// The first differing pixel, for a readable failure.
testing::AssertionResult sameImage(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                   << actual.pixel(x, y) << ", expected " << expected.pixel(x, y);
    return testing::AssertionSuccess();
}

QImage imageFromArt(std::initializer_list<std::string_view> rows)
{
    // The expected picture goes through the same art letters as the rasters, so 'L' and the others
    // mean the same colours on both sides.
    const Raster art = rasterFromArt(rows);
    QImage image(art.width(), art.height(), QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            image.setPixel(x, y, qtColour(art.pixel(x, y)));
    return image;
}

// ---------------------------------------------------------------------------------
// The pointer's raster pixel, worked out by hand.

struct PointCase {
    std::string name;
    QPointF position;
    QPoint scroll;
    double zoom;
    Point expected;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class RasterPointAt : public testing::TestWithParam<PointCase> {};

TEST_P(RasterPointAt, IsThePixelUnderTheHotSpot)
{
    const PointCase& c = GetParam();
    // Every case fits floor((position + scroll) / zoom) on each axis. The position is a point, so
    // no half pixel is added as plainRender adds one.
    const Point at = rasterPointAt(c.position, c.scroll, c.zoom);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
}

// For example, ZoomedInScrolled gives (9.5 + 100) / 4 = 27.375 → 27 and (0.5 + 40) / 4 = 10.125 →
// 10. BorderBelongsToTheNextPixel has 3.0 / 1.5 = 2 exactly, which lands on pixel 2.
// LeftOfTheRasterRoundsDown has (0.5 − 3) / 2 = −1.25, which floors to −2, not −1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterPointAt,
    testing::Values(PointCase{"FullSize", {10.5, 3.5}, {0, 0}, 1, {10, 3}},
                    PointCase{"ZoomedInScrolled", {9.5, 0.5}, {100, 40}, 4, {27, 10}},
                    PointCase{"QuarterScrolled", {10.5, 3.2}, {100, 40}, 0.25, {442, 172}},
                    PointCase{"ThirtyPercent", {0.5, 0.5}, {3, 0}, 0.3, {11, 1}},
                    PointCase{"BorderBelongsToTheNextPixel", {2.9, 3.0}, {0, 0}, 1.5, {1, 2}},
                    PointCase{"LastPointOfAnEightfoldPixel", {7.99, 8.0}, {0, 0}, 8, {0, 1}},
                    PointCase{"LeftOfTheRasterRoundsDown", {0.5, 1.0}, {-3, -1}, 2, {-2, 0}}),
    [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------
// Small pictures worked out by hand: the raster's pixels, the darkest of each block,
// and the background beyond the raster.

TEST(SheetPicture, ShowsTheRasterTwiceAsLargeInsideTheBackground)
{
    const Raster raster = rasterFromArt({"#.", ".R"});
    SheetPicture picture(raster);
    // Scroll −1 moves the raster one viewport pixel right and down, and zoom 2 spreads each pixel
    // over 2 × 2. Column 5 maps to floor(4.5 / 2) = 2, past the raster's width, so it is
    // background.
    EXPECT_TRUE(sameImage(rendered(picture, {6, 6}, {-1, -1}, 2), imageFromArt({
                                                                         "LLLLLL",
                                                                         "L##..L",
                                                                         "L##..L",
                                                                         "L..RRL",
                                                                         "L..RRL",
                                                                         "LLLLLL",
                                                                     })));
}

TEST(SheetPicture, ShowsTheDarkestOfEachBlockAtHalfSize)
{
    const Raster raster = rasterFromArt({"#...", "..R."});
    SheetPicture picture(raster);
    // At zoom 0.5, level 1 makes 2 × 2 blocks: the left block holds black and the right one red on
    // white, so the darkest values keep them. Viewport column 2 maps to raster x 5 and row 1 to
    // raster y 3, both beyond the raster, so they are background.
    EXPECT_TRUE(sameImage(rendered(picture, {4, 2}, {0, 0}, 0.5), imageFromArt({"#RLL", "LLLL"})));
}

TEST(SheetPicture, PaintsOnlyBackgroundWithoutAZoomOrARaster)
{
    const Raster raster = rasterFromArt({"##", "##"});
    const Raster empty;
    // Zero, negative, NaN and infinite zooms all give background only. A fresh picture is used for
    // each zoom.
    for (double zoom : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SheetPicture picture(raster);
        EXPECT_TRUE(sameImage(rendered(picture, {3, 2}, {0, 0}, zoom), imageFromArt({"LLL", "LLL"}))) << zoom;
    }
    SheetPicture picture(empty);
    EXPECT_TRUE(sameImage(rendered(picture, {3, 2}, {0, 0}, 1), imageFromArt({"LLL", "LLL"})));
}

TEST(SheetPicture, PaintsAnImageOfAnotherFormatAsRgb32)
{
    const Raster raster = rasterFromArt({"#R"});
    SheetPicture picture(raster);
    QImage target(2, 1, QImage::Format_RGB888);
    picture.render(target, target.rect(), {0, 0}, 1, kBackground);
    // render may replace the target with an RGB32 image when it is given another format, so the
    // format is checked before the pixels.
    ASSERT_EQ(target.format(), QImage::Format_RGB32);
    EXPECT_TRUE(sameImage(target, imageFromArt({"#R"})));
}

// ---------------------------------------------------------------------------------
// Every zoom against the plain renderer, scrolled so that the raster's corners, its
// far edges and the background beyond them come into view.

struct ViewCase {
    double zoom;
    QPoint scroll;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.zoom << " at " << c.scroll.x() << "," << c.scroll.y(); }

class PictureAtZoom : public testing::TestWithParam<ViewCase> {};

constexpr int kRasterWidth = 83;
constexpr int kRasterHeight = 59;
const QSize kViewport(50, 38);

TEST_P(PictureAtZoom, EqualsThePlainRenderer)
{
    const ViewCase& c = GetParam();
    const Raster raster = sprinkledRaster(kRasterWidth, kRasterHeight, 5);
    SheetPicture picture(raster);
    EXPECT_TRUE(sameImage(rendered(picture, kViewport, c.scroll, c.zoom),
                          plainRender(raster, kViewport, c.scroll, c.zoom, kBackground)));
}

// Scrolls that show the top-left corner, the bottom-right corner and the raster
// inside a wider view (a negative scroll), at each zoom.
std::vector<ViewCase> viewCases()
{
    std::vector<ViewCase> cases;
    for (double zoom : {0.1, 0.25, 0.3, 0.7, 1.0, 1.5, 4.0, 8.0}) {
        // The raster's size at this zoom, truncated. At zoom 4 the width is 332, so the second
        // scroll is 332 − 50 + 7 = 289, which leaves 7 columns of background past the far edge. At
        // zoom 0.3 the width is 24, giving −19, so the whole raster shows with background on both
        // sides.
        const int contentWidth = static_cast<int>(kRasterWidth * zoom);
        const int contentHeight = static_cast<int>(kRasterHeight * zoom);
        cases.push_back({zoom, {0, 0}});
        cases.push_back({zoom, {contentWidth - kViewport.width() + 7, contentHeight - kViewport.height() + 5}});
        cases.push_back({zoom, {-9, -4}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Views, PictureAtZoom, testing::ValuesIn(viewCases()),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                             const ViewCase& c = info.param;
                             // Parameter names in GoogleTest may hold only letters, digits and
                             // underscores, so each minus sign of a negative scroll becomes 'm'.
                             std::string name = "zoom" + std::to_string(static_cast<int>(c.zoom * 100)) + "_scroll"
                                              + std::to_string(c.scroll.x()) + "_" + std::to_string(c.scroll.y());
                             std::replace(name.begin(), name.end(), '-', 'm');
                             return name;
                         });

// ---------------------------------------------------------------------------------
// A one-pixel black line on white stays visible and unbroken when zoomed out: with
// the whole raster in view, every viewport row (or column) that shows the raster has
// a black pixel of the line in it. The raster's sides are a multiple of the largest
// block: a block cut by the far edge to less than a viewport pixel may fall between
// two viewport pixel centres, the last on the raster and the first beyond it.

struct LineCase {
    double zoom;
    QPoint scroll;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.zoom << " at " << c.scroll.x() << "," << c.scroll.y(); }

class OnePixelLine : public testing::TestWithParam<LineCase> {};

constexpr int kLineWidth = 96;
constexpr int kLineHeight = 64;

bool hasBlack(const QImage& image, int x0, int y0, int dx, int dy, int steps)
{
    for (int i = 0; i < steps; ++i)
        if (image.pixel(x0 + i * dx, y0 + i * dy) == qRgb(0, 0, 0))
            return true;
    return false;
}

// The viewport rows or columns [first, end) whose centres fall on the raster.
std::pair<int, int> shownRange(int scroll, double zoom, int rasterSize, int viewportSize)
{
    // first starts past the end and end at 0, so the range is empty when no centre falls on the
    // raster.
    int first = viewportSize, end = 0;
    for (int v = 0; v < viewportSize; ++v) {
        // The same centre mapping as plainRender, so the range matches what the picture shows.
        const double at = std::floor((v + 0.5 + scroll) / zoom);
        if (at >= 0 && at < rasterSize) {
            first = std::min(first, v);
            end = v + 1;
        }
    }
    return {first, end};
}

TEST_P(OnePixelLine, ShowsInEveryViewportRowItCrosses)
{
    const LineCase& c = GetParam();
    // The raster's scaled size plus four pixels leaves a margin of background for the small
    // negative scrolls.
    const QSize viewport(static_cast<int>(kLineWidth * c.zoom) + 4, static_cast<int>(kLineHeight * c.zoom) + 4);
    const auto [firstColumn, endColumn] = shownRange(c.scroll.x(), c.zoom, kLineWidth, viewport.width());
    const auto [firstRow, endRow] = shownRange(c.scroll.y(), c.zoom, kLineHeight, viewport.height());

    // The line is moved through every column in turn. Each position gets a fresh raster and
    // picture, so no kept reduction carries over.
    for (int x = 0; x < kLineWidth; ++x) {
        Raster raster(kLineWidth, kLineHeight);
        fillRect(raster, x, 0, x + 1, kLineHeight, kBlack);
        SheetPicture picture(raster);
        const QImage image = rendered(picture, viewport, c.scroll, c.zoom);
        // Every viewport row showing the raster must have a black pixel somewhere within the shown
        // columns.
        for (int row = firstRow; row < endRow; ++row)
            ASSERT_TRUE(hasBlack(image, firstColumn, row, 1, 0, endColumn - firstColumn))
                << "column " << x << " missing in viewport row " << row;
    }
    for (int y = 0; y < kLineHeight; ++y) {
        Raster raster(kLineWidth, kLineHeight);
        fillRect(raster, 0, y, kLineWidth, y + 1, kBlack);
        SheetPicture picture(raster);
        const QImage image = rendered(picture, viewport, c.scroll, c.zoom);
        for (int column = firstColumn; column < endColumn; ++column)
            ASSERT_TRUE(hasBlack(image, column, firstRow, 0, 1, endRow - firstRow))
                << "row " << y << " missing in viewport column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, OnePixelLine,
                         testing::Values(LineCase{0.9, {0, 0}}, LineCase{0.6, {-1, -2}}, LineCase{0.5, {0, 0}},
                                         LineCase{0.3, {-2, -1}}, LineCase{0.25, {-1, 0}}, LineCase{0.16, {0, 0}},
                                         LineCase{0.11, {-1, -3}}, LineCase{0.07, {0, 0}}),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             // lround keeps a product such as 0.07 × 100, which lies slightly off
                             // a whole number in floating point, from truncating to the number
                             // below.
                             return "zoom" + std::to_string(static_cast<int>(std::lround(info.param.zoom * 100)));
                         });

// ---------------------------------------------------------------------------------
// Exposed rectangles at the viewport's edges: only they are painted, exactly as a
// full paint would paint them; the rest of the target keeps what it held.

struct ExposedCase {
    std::string name;
    QRect exposed;
};

void PrintTo(const ExposedCase& c, std::ostream* os) { *os << c.name; }

class ExposedRectangle : public testing::TestWithParam<ExposedCase> {};

TEST_P(ExposedRectangle, PaintsItAloneAsTheWholeViewWouldShowIt)
{
    const QRect exposed = GetParam().exposed;
    const Raster raster = sprinkledRaster(kRasterWidth, kRasterHeight, 9);
    // The negative vertical scroll puts background along the top, so exposed rectangles there
    // cover both background and raster.
    const QPoint scroll(6, -3);
    for (double zoom : {0.3, 1.0, 4.0}) {
        SheetPicture picture(raster);
        QImage target = blankTarget(kViewport);
        picture.render(target, exposed, scroll, zoom, kBackground);
        const QImage whole = plainRender(raster, kViewport, scroll, zoom, kBackground);
        for (int y = 0; y < kViewport.height(); ++y)
            for (int x = 0; x < kViewport.width(); ++x)
                ASSERT_EQ(target.pixel(x, y), exposed.contains(x, y) ? whole.pixel(x, y) : kUntouched)
                    << "zoom " << zoom << " pixel " << x << "," << y;
    }
}

// Rectangles are given as x, y, width and height. SpillingPastTheViewport runs from −5 to 69
// across, so only its part inside 50 × 38 can be painted. Empty has no area and BeyondTheViewport
// lies wholly outside, so both leave the whole target magenta.
INSTANTIATE_TEST_SUITE_P(
    Edges, ExposedRectangle,
    testing::Values(ExposedCase{"LeftColumn", {0, 0, 1, 38}}, ExposedCase{"RightStrip", {47, 0, 3, 38}},
                    ExposedCase{"BottomRow", {0, 37, 50, 1}}, ExposedCase{"BottomRightCorner", {44, 30, 6, 8}},
                    ExposedCase{"SpillingPastTheViewport", {40, -5, 30, 20}},
                    ExposedCase{"InsideAway", {13, 9, 7, 11}}, ExposedCase{"Empty", {10, 10, 0, 0}},
                    ExposedCase{"BeyondTheViewport", {60, 40, 5, 5}}),
    [](const testing::TestParamInfo<ExposedCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------
// The kept reductions follow the raster.

const double kCachedZooms[] = {0.7, 0.3, 0.12, 2.0};

TEST(SheetPicture, ChangedPixelsShowAsInAFreshPicture)
{
    Raster raster = sprinkledRaster(kRasterWidth, kRasterHeight, 3);
    SheetPicture picture(raster);
    // Rendering at each zoom first builds the reductions, which the edits below must then bring up
    // to date. The zooms 0.7, 0.3, 0.12 and 2.0 use levels 1, 2, 4 and 0.
    for (double zoom : kCachedZooms)
        rendered(picture, kViewport, {2, 1}, zoom);

    // Lighter as well as darker: a block whose only dark pixel is erased turns white.
    fillRect(raster, 10, 7, 27, 20, kWhite);
    // changed() gets the same corners that were filled, so only the edited area is reported.
    picture.changed({10, 7, 27, 20});
    drawLine(raster, {40, 3}, {75, 50}, Pen{kBlack});
    picture.changed(spanOf({40, 3}, {75, 50}));
    raster.setPixel(kRasterWidth - 1, kRasterHeight - 1, rgb(3, 200, 9));
    // This area runs four pixels past the raster's far corner, so changed() is given an area
    // partly outside the raster and must still update the corner block.
    picture.changed({kRasterWidth - 1, kRasterHeight - 1, kRasterWidth + 4, kRasterHeight + 4});

    for (double zoom : kCachedZooms) {
        SheetPicture fresh(raster);
        // The reference is a fresh picture, so only reductions left out of date by changed() would
        // make the two differ.
        EXPECT_TRUE(sameImage(rendered(picture, kViewport, {2, 1}, zoom), rendered(fresh, kViewport, {2, 1}, zoom)))
            << "zoom " << zoom;
    }
}

struct ReplaceCase {
    std::string name;
    int width;
    int height;
    bool reset;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplacedRaster : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacedRaster, ShowsTheNewRaster)
{
    const ReplaceCase& c = GetParam();
    Raster raster = sprinkledRaster(kRasterWidth, kRasterHeight, 1);
    // The picture keeps reading the raster variable itself, since the tests below replace that
    // raster and expect the new pixels.
    SheetPicture picture(raster);
    for (double zoom : kCachedZooms)
        rendered(picture, kViewport, {0, 0}, zoom);

    raster = sprinkledRaster(c.width, c.height, 2);
    // Without reset, only ResizedWithoutAReset, whose size differs, must still show right, so the
    // picture has to notice a size change on its own. A same-size replacement is covered only
    // together with reset().
    if (c.reset)
        picture.reset();
    for (double zoom : kCachedZooms)
        EXPECT_TRUE(sameImage(rendered(picture, kViewport, {3, 3}, zoom),
                              plainRender(raster, kViewport, {3, 3}, zoom, kBackground)))
            << "zoom " << zoom;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReplacedRaster,
                         testing::Values(ReplaceCase{"ResetToALargerOne", 131, 90, true},
                                         ReplaceCase{"ResetToASmallerOne", 20, 11, true},
                                         ReplaceCase{"ResetToOneOfTheSameSize", kRasterWidth, kRasterHeight, true},
                                         ReplaceCase{"ResizedWithoutAReset", 40, 70, false}),
                         [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

// Only the reduction the zoom needs is made, the smallest whose blocks are at least a
// viewport pixel wide: 64 × 48 pixels reduced by 2, 4, 8 and 16.
struct CacheCase {
    double zoom;
    std::size_t bytes;
};

TEST(SheetPicture, KeepsOnlyTheReductionTheZoomNeeds)
{
    // 64 × 48 at 4 bytes a pixel. Zoom 0.5 needs level 1, which gives 32 × 24. Zooms 0.3 and 0.25
    // need level 2, which gives 16 × 12. Zoom 0.2 goes 0.4, 0.8, 1.6, so level 3, which gives 8 ×
    // 6. Zoom 0.1 needs level 4, which gives 4 × 3. No smaller level is kept alongside.
    const CacheCase cases[] = {{1.0, 0},           {1.5, 0},          {0.5, 32 * 24 * 4}, {0.3, 16 * 12 * 4},
                               {0.25, 16 * 12 * 4}, {0.2, 8 * 6 * 4}, {0.1, 4 * 3 * 4}};
    const Raster raster(64, 48);
    for (const CacheCase& c : cases) {
        // A fresh picture for each zoom, so the bytes count only the reduction that zoom needed.
        SheetPicture picture(raster);
        rendered(picture, {10, 10}, {0, 0}, c.zoom);
        EXPECT_EQ(picture.cachedBytes(), c.bytes) << "zoom " << c.zoom;
    }
}

TEST(SheetPicture, KeepsAtMostAboutAThirdOfTheRaster)
{
    constexpr double kSlack = 1.01; // blocks cut by the edges
    const Raster raster(640, 480);
    const double rasterBytes = 640.0 * 480 * 4;
    SheetPicture picture(raster);
    // Each step multiplies the zoom by 0.8, so every level from 1 upward is needed in turn. Even
    // all of them kept at once would come to 1/4 + 1/16 + … < 1/3 of the raster's bytes.
    for (double zoom = 0.99; zoom > 0.001; zoom *= 0.8)
        rendered(picture, {20, 20}, {0, 0}, zoom);
    EXPECT_LE(static_cast<double>(picture.cachedBytes()), rasterBytes / 3 * kSlack);
    // reset() drops every kept reduction.
    picture.reset();
    EXPECT_EQ(picture.cachedBytes(), 0u);
}

} // namespace
} // namespace tarvelo
