/*
 * A reference thickening for comparison with the fast version. Every neighbour is read from the
 * unchanged input while writes go to a copy, so a pixel blackened in a run never spreads further
 * within that run. The two variants differ only in their marker red and in which colours count as
 * dark.
 */
#include "plain_thicken.h"

#include <algorithm>
#include <functional>

namespace tarvelo::test {

namespace {

constexpr int kMapMarkerRed = 10;
constexpr int kAreaMarkerRed = 200;

Raster plainThicken(const Raster& input, Extent reach, int markerRed, const std::function<bool(Colour)>& dark)
{
    // Only pixels inside both the raster and the reach are examined; pixels beyond are copied
    // unchanged and are never consulted as neighbours.
    const int width = std::min(input.width(), reach.width);
    const int height = std::min(input.height(), reach.height);
    Raster output = input;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour c = input.pixel(x, y);
            bool black = redOf(c) == markerRed;
            // The 3×3 window includes the pixel itself. A pixel with red above 0 is never dark
            // under either test, so only its neighbours can turn it black.
            if (redOf(c) > 0)
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                        black = black || dark(input.pixel(nx, ny));
            if (black)
                output.setPixel(x, y, kBlack);
        }
    return output;
}

} // namespace

// Lime (red 0, green above 0) is not dark on the map.
Raster plainThickenMapLines(const Raster& input, Extent reach)
{
    // Here a colour is dark only with red and green both 0, whatever its blue.
    return plainThicken(input, reach, kMapMarkerRed, [](Colour c) { return redOf(c) == 0 && greenOf(c) == 0; });
}

Raster plainThickenAreaLines(const Raster& input, Extent reach)
{
    // Here any colour with red 0 is dark, including lime and blue.
    return plainThicken(input, reach, kAreaMarkerRed, [](Colour c) { return redOf(c) == 0; });
}

} // namespace tarvelo::test
