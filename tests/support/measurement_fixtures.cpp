#include "measurement_fixtures.h"

#include <cstdint>

namespace tarvelo::test {

Raster verticalLines(const std::vector<int>& xs, int width, Colour ink)
{
    Raster map(width, kInitialHeight);
    for (int x : xs)
        for (int y = 0; y < map.height(); ++y)
            map.setPixel(x, y, ink);
    return map;
}

DesignatedPolyline polylineOf(const std::vector<Point>& vertices)
{
    DesignatedPolyline polyline;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        polyline.PointX[i] = vertices[i].x;
        polyline.PointY[i] = vertices[i].y;
    }
    polyline.PointCount = static_cast<std::int32_t>(vertices.size()) - 1;
    return polyline;
}

} // namespace tarvelo::test
