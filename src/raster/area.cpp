#include "raster/area.h"

#include "platform/extended.h"
#include "raster/ground_scale.h"

#include <cstdint>

namespace tarvelo {

namespace {
// A pixel whose red byte is below this is part of the region.
constexpr int kDarkRedBelow = 100;
// Square metres to hectares, taken as two divisions by 100.
constexpr long double kHundred = 100;
} // namespace

long long countDarkPixels(const Raster& area)
{
    // One flat pass over the stored words (rows are contiguous). Blocks of a fixed
    // length with a 32-bit count let the compiler test several pixels per
    // instruction, so the pass runs at the speed of reading the memory.
    constexpr long long kBlock = 64;
    const StoredPixel* pixel = area.data();
    const long long total = static_cast<long long>(area.width()) * area.height();
    long long dark = 0;
    long long i = 0;
    for (; i + kBlock <= total; i += kBlock) {
        std::uint32_t inBlock = 0;
        for (long long j = 0; j < kBlock; ++j)
            inBlock += storedRed(pixel[i + j]) < kDarkRedBelow;
        dark += inBlock;
    }
    for (; i < total; ++i)
        dark += storedRed(pixel[i]) < kDarkRedBelow;
    return dark;
}

long double areaHectares(double count, double dpi, double scale)
{
    const Extended a = Extended(kMetresPerInchAtReference) / dpi;
    Extended r = a * ((Extended(count) / kHundred) / kHundred);
    r = r * (Extended(kMetresPerInchAtReference) / dpi);
    r = r * (Extended(scale) / kReferenceScale);
    r = r * (Extended(scale) / kReferenceScale);
    return r.value();
}

} // namespace tarvelo
