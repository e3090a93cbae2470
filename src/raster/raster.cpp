#include "raster/raster.h"

#include <algorithm>

namespace tarvelo {

Raster::Raster(int width, int height, Colour fill)
{
    resize(width, height, fill);
}

Raster Raster::forOverwrite(int width, int height)
{
    Raster raster;
    raster.width_ = std::max(width, 0);
    raster.height_ = std::max(height, 0);
    raster.pixels_.resize(static_cast<std::size_t>(raster.width_) * static_cast<std::size_t>(raster.height_));
    return raster;
}

void Raster::resize(int width, int height, Colour fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    decltype(pixels_) resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), toStored(fill));
    const int keptWidth = std::min(width, width_);
    const int keptHeight = std::min(height, height_);
    for (int y = 0; y < keptHeight; ++y) {
        const StoredPixel* from = row(y);
        std::copy(from, from + keptWidth, resized.data() + static_cast<std::size_t>(y) * width);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

} // namespace tarvelo
