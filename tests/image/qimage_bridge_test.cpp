/*
 * Checks the bridge between rasters and Qt images in both directions. readOnlyImage wraps the
 * raster's own memory as an RGB32 view, and imageFromRaster makes an independent RGB32 copy.
 * rasterFromImage reads images back from many pixel formats, including palette, one-bit,
 * translucent and null images. Each test builds its input directly and compares it pixel by pixel
 * with raster colours, using qtColour to put a raster colour into Qt's form.
 */
#include "image/qimage_bridge.h"
#include "raster_art.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace tarvelo {
namespace {

using test::rasterFromArt;

// Converts a raster colour to Qt's QRgb. qRgb sets the alpha byte to 255, so the result matches
// what pixel() reports for an RGB32 image.
QRgb qtColour(Colour c)
{
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

TEST(ReadOnlyImage, ShowsThePixelsInPlace)
{
    Raster raster = rasterFromArt({"#.L", "RBG"});
    const QImage view = readOnlyImage(raster);
    ASSERT_EQ(view.size(), QSize(3, 2));
    EXPECT_EQ(view.format(), QImage::Format_RGB32);
    // The view's bits are the raster's own buffer, so no pixels were copied to make it.
    EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(raster.data()));

    // Pixel (0, 1) changes only in the raster, after the view was made. The view showing lime
    // proves it reads the raster's memory as it stands.
    raster.setPixel(0, 1, kLime);
    EXPECT_EQ(view.pixel(0, 1), qtColour(kLime));
    EXPECT_EQ(view.pixel(0, 0), qtColour(kBlack));
}

TEST(ImageFromRaster, IsADeepCopyWithTheSameColours)
{
    Raster raster = test::randomColourRaster(7, 5, 1);
    const QImage image = imageFromRaster(raster);
    ASSERT_EQ(image.size(), QSize(7, 5));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(image.pixel(x, y), qtColour(raster.pixel(x, y))) << x << "," << y;

    // Changing the raster after the copy must leave the image alone. The image still converts back
    // to the raster as first generated, which is rebuilt here from the same seed 1.
    raster.setPixel(0, 0, kBlack);
    raster.setPixel(1, 0, kWhite);
    EXPECT_EQ(rasterFromImage(image), test::randomColourRaster(7, 5, 1));
}

struct FormatCase {
    const char* name;
    QImage::Format format;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

// Formats that hold 24-bit colour exactly give the raster back unchanged.
class ExactFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(ExactFormat, GivesTheRasterBack)
{
    // Taller than one conversion band, with an odd width, so bands must line up.
    const Raster raster = test::randomColourRaster(13, 601, 2);
    // Each format is reached by converting the RGB32 copy, so only a conversion that loses nothing
    // can give the raster back.
    const QImage image = imageFromRaster(raster).convertToFormat(GetParam().format);
    ASSERT_EQ(image.format(), GetParam().format);
    EXPECT_EQ(rasterFromImage(image), raster);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExactFormat,
                         testing::Values(FormatCase{"RGB32", QImage::Format_RGB32},
                                         FormatCase{"ARGB32", QImage::Format_ARGB32},
                                         FormatCase{"ARGB32_Premultiplied", QImage::Format_ARGB32_Premultiplied},
                                         FormatCase{"RGB888", QImage::Format_RGB888},
                                         FormatCase{"BGR888", QImage::Format_BGR888},
                                         FormatCase{"RGBX8888", QImage::Format_RGBX8888},
                                         FormatCase{"RGBA8888", QImage::Format_RGBA8888},
                                         FormatCase{"RGBA64", QImage::Format_RGBA64}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(RasterFromImage, ResolvesPalettesRowByRow)
{
    constexpr int kHeight = 700;
    // There are 700 rows, so palette lookup is exercised over many rows and not just a few.
    QImage image(3, kHeight, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 255, 0), qRgb(10, 0, 0)});
    // Index (x + y) % 4 lays diagonal stripes, so each row uses every table entry in a shifted
    // order.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, (x + y) % 4);
    // The expected colours follow the table in the same order. The fourth, rgb(10, 0, 0), sits
    // just above black, so it passes only if each entry is taken exactly.
    const Colour byIndex[] = {kBlack, kWhite, kLime, rgb(10, 0, 0)};

    const Raster raster = rasterFromImage(image);
    ASSERT_EQ(raster.width(), 3);
    ASSERT_EQ(raster.height(), kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(raster.pixel(x, y), byIndex[(x + y) % 4]) << x << "," << y;
}

TEST(RasterFromImage, ReadsOneBitImages)
{
    // Nine pixels wide, so each one-bit row needs a second byte, and the single set pixel at x = 8
    // lies in that byte.
    QImage image(9, 2, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // fill(0) sets every pixel to index 0, which the table makes white.
    image.fill(0);
    image.setPixel(8, 1, 1);
    EXPECT_EQ(rasterFromImage(image), rasterFromArt({".........", "........#"}));
}

// Pixels that are not opaque are laid on white, as the picture shows on paper: a
// transparent pixel is white whatever colour it stores, an opaque one keeps its own.
TEST(RasterFromImage, LaysTransparentPixelsOnWhite)
{
    QImage image(5, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 0, 0, 0));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    image.setPixel(2, 0, qRgba(0, 255, 0, 128));
    image.setPixel(3, 0, qRgba(10, 20, 30, 255));
    image.setPixel(4, 0, qRgba(0, 0, 0, 51));
    // Laid on white, a channel becomes c·a/255 + 255·(255 − a)/255. For alpha 128 over green, red
    // and blue give 255·127/255 = 127. For alpha 51 over black, each channel gives 255·204/255 =
    // 204.
    const Raster raster = rasterFromImage(image);
    EXPECT_EQ(raster.pixel(0, 0), kWhite);
    EXPECT_EQ(raster.pixel(1, 0), kWhite);
    EXPECT_EQ(raster.pixel(2, 0), rgb(127, 255, 127));
    EXPECT_EQ(raster.pixel(3, 0), rgb(10, 20, 30));
    EXPECT_EQ(raster.pixel(4, 0), rgb(204, 204, 204));
    // Stored words stay opaque, as every raster word is.
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(raster.row(0)[x] >> 24, 0xFFu) << x;
    // Premultiplied images give the same.
    EXPECT_EQ(rasterFromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)).pixel(2, 0),
              rgb(127, 255, 127));
}

TEST(RasterFromImage, OfANullImageIsEmpty)
{
    // A null QImage has no pixels, so the raster comes back 0 × 0 instead of failing.
    const Raster raster = rasterFromImage(QImage());
    EXPECT_EQ(raster.width(), 0);
    EXPECT_EQ(raster.height(), 0);
}

} // namespace
} // namespace tarvelo
