#include "image/qimage_bridge.h"

#include "image/paper_white.h"
#include "image/picture_refusal.h"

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

void copyOpaqueRows(const QImage& from, Raster& to, int toTop, int rows)
{
    for (int y = 0; y < rows; ++y) {
        const auto* source = reinterpret_cast<const StoredPixel*>(from.constScanLine(y));
        std::transform(source, source + to.width(), to.row(toTop + y), [](StoredPixel p) { return p | kOpaque; });
    }
}

void copyRowsOnWhite(const QImage& from, Raster& to, int toTop, int rows)
{
    for (int y = 0; y < rows; ++y) {
        const auto* source = reinterpret_cast<const StoredPixel*>(from.constScanLine(y));
        std::transform(source, source + to.width(), to.row(toTop + y), laidOnWhite);
    }
}

// Qt gives a null image where it finds no memory for one.
QImage requireImage(QImage image)
{
    if (image.isNull())
        refuseTooLarge();
    return image;
}

} // namespace

QImage readOnlyImage(const Raster& raster)
{
    return QImage(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                  bytesPerRasterRow(raster), QImage::Format_RGB32);
}

QImage imageFromRaster(const Raster& raster)
{
    if (raster.width() == 0 || raster.height() == 0)
        return QImage();
    return requireImage(requireImage(readOnlyImage(raster)).copy());
}

Raster rasterFromImage(const QImage& image)
{
    if (image.isNull())
        return Raster();
    Raster raster = Raster::forOverwrite(image.width(), image.height());
    if (image.format() == QImage::Format_RGB32) {
        copyOpaqueRows(image, raster, 0, image.height());
        return raster;
    }
    for (int top = 0; top < image.height(); top += kRowsPerBand) {
        const int rows = std::min(kRowsPerBand, image.height() - top);
        const QImage band =
            requireImage(requireImage(image.copy(0, top, image.width(), rows)).convertToFormat(QImage::Format_ARGB32));
        copyRowsOnWhite(band, raster, top, rows);
    }
    return raster;
}

} // namespace tarvelo
