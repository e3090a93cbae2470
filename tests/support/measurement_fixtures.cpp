/*
 * Builds measurement fixtures: rasters of full-height vertical lines, and polylines from vertex
 * lists.
 */
#include "measurement_fixtures.h"

namespace tarvelo::test {

Raster verticalLines(const std::vector<int>& xs, int width, Colour ink)
{
    // The height is kInitialHeight whatever the width, and a column listed twice is inked twice
    // with the same result.
    Raster map(width, kInitialHeight);
    for (int x : xs)
        for (int y = 0; y < map.height(); ++y)
            map.setPixel(x, y, ink);
    return map;
}

Polyline polylineOf(const std::vector<Point>& vertices)
{
    return Polyline::through(vertices);
}

} // namespace tarvelo::test
