/*
 * Sizes one zeroed heap block for every row's bit planes and the plane of zeros, and clears a
 * slot's deletions when a new row takes it over.
 */
#include "raster/thin_ring.h"

#include <algorithm>

namespace tarvelo {

ThinningRing::ThinningRing(int width)
    : words_(wordsFor(width))
    , stride_(strideFor(width))
    , planes_(planeCount() * stride_, PixelBits{0})
{
}

std::size_t ThinningRing::bytesFor(int width)
{
    return planeCount() * strideFor(width) * sizeof(PixelBits);
}

std::size_t ThinningRing::allocatedBytes() const
{
    return planes_.capacity() * sizeof(PixelBits);
}

void ThinningRing::startRow(int y)
{
    for (int parity = 0; parity < kParities; ++parity) {
        PixelBits* deleted = deletedBy(y, parity);
        std::fill(deleted, deleted + words_, PixelBits{0});
    }
    // Zero means no pass yet, so pass 1 runs next.
    setLastPass(y, 0);
}

} // namespace tarvelo
