#include "raster/clear.h"

#include <cstddef>

namespace tarvelo {

namespace {
// Lime lines and anything else strongly green go; black and red line work stays.
constexpr int kGuideGreenAbove = 100;

StoredPixel cleared(StoredPixel pixel)
{
    return storedGreen(pixel) > kGuideGreenAbove ? kStoredWhite : pixel;
}
} // namespace

void clearGuideLines(Raster& map)
{
    StoredPixel* pixel = map.data();
    const std::size_t total = static_cast<std::size_t>(map.width()) * static_cast<std::size_t>(map.height());
    // Fixed-length blocks of selects, every pixel written back: the compiler turns
    // them into vector code at the usual optimisation level, which beats a branch
    // per pixel even though unchanged pixels are stored again.
    constexpr std::size_t kBlock = 8;
    std::size_t i = 0;
    for (; i + kBlock <= total; i += kBlock)
        for (std::size_t k = 0; k < kBlock; ++k)
            pixel[i + k] = cleared(pixel[i + k]);
    for (; i < total; ++i)
        pixel[i] = cleared(pixel[i]);
}

} // namespace tarvelo
