#include "image/paper_white.h"

#include <algorithm>

namespace tarvelo {

namespace {

constexpr StoredPixel kOpaque = 0xFF000000u;
constexpr unsigned kFull = 255;

// One channel of a pixel with coverage `alpha` laid on white, rounded.
unsigned onWhite(unsigned channel, unsigned alpha)
{
    return (channel * alpha + kFull * (kFull - alpha) + kFull / 2) / kFull;
}

// A premultiplied channel already holds channel × alpha; white adds the rest.
unsigned premultipliedOnWhite(unsigned channel, unsigned alpha)
{
    return std::min(kFull, channel + kFull - alpha);
}

template <unsigned (*Channel)(unsigned, unsigned)>
StoredPixel laid(StoredPixel argb)
{
    const unsigned alpha = argb >> 24;
    if (alpha == kFull)
        return argb;
    return kOpaque | Channel((argb >> 16) & 0xFF, alpha) << 16 | Channel((argb >> 8) & 0xFF, alpha) << 8
         | Channel(argb & 0xFF, alpha);
}

} // namespace

StoredPixel laidOnWhite(StoredPixel argb)
{
    return laid<onWhite>(argb);
}

void layOnWhite(std::span<StoredPixel> row)
{
    std::transform(row.begin(), row.end(), row.begin(), laid<onWhite>);
}

void layPremultipliedOnWhite(std::span<StoredPixel> row)
{
    std::transform(row.begin(), row.end(), row.begin(), laid<premultipliedOnWhite>);
}

} // namespace tarvelo
