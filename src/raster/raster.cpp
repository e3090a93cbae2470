#include "raster/raster.h"

#include <algorithm>
#include <stdexcept>

namespace tarvelo {

Raster::Raster(int width, int height, Colour fill)
{
    resize(width, height, fill);
}

void Raster::resize(int width, int height, Colour fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    std::vector<StoredPixel> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                     toStored(fill));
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
