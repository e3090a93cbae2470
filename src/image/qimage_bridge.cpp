#include "image/qimage_bridge.h"

#include <algorithm>

namespace tarvelo {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr StoredPixel kOpaque = 0xFF000000u;
// Images in other formats are converted this many rows at a time, so a large
// paletted map costs a band of converted rows, not a second full-size copy.
constexpr int kRowsPerBand = 256;

int bytesPerRasterRow(const Raster& raster)
{
    return raster.width() * kBytesPerPixel;
}

// Formats whose words already read 0xAARRGGBB with straight (not premultiplied) alpha.
bool hasRasterLayout(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

void copyRows(const QImage& from, int fromTop, Raster& to, int toTop, int rows)
{
    for (int y = 0; y < rows; ++y) {
        const auto* source = reinterpret_cast<const StoredPixel*>(from.constScanLine(fromTop + y));
        std::transform(source, source + to.width(), to.row(toTop + y),
                       [](StoredPixel p) { return p | kOpaque; });
    }
}

} // namespace

QImage viewImage(Raster& raster)
{
    return QImage(reinterpret_cast<uchar*>(raster.data()), raster.width(), raster.height(),
                  bytesPerRasterRow(raster), QImage::Format_RGB32);
}

QImage readOnlyImage(const Raster& raster)
{
    return QImage(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                  bytesPerRasterRow(raster), QImage::Format_RGB32);
}

QImage imageFromRaster(const Raster& raster)
{
    return readOnlyImage(raster).copy();
}

// Alpha is dropped, not composited: the colour stored under a transparent pixel is
// the colour the map shows, as on a display that ignores the alpha byte.
Raster rasterFromImage(const QImage& image)
{
    // Every row is copied whole below, so the raster needs no white fill first.
    Raster raster = Raster::forOverwrite(image.width(), image.height());
    if (hasRasterLayout(image)) {
        copyRows(image, 0, raster, 0, image.height());
        return raster;
    }
    for (int top = 0; top < image.height(); top += kRowsPerBand) {
        const int rows = std::min(kRowsPerBand, image.height() - top);
        const QImage band = image.copy(0, top, image.width(), rows).convertToFormat(QImage::Format_ARGB32);
        copyRows(band, 0, raster, top, rows);
    }
    return raster;
}

} // namespace tarvelo
