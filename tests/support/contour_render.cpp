/*
 * Renders synthetic contour maps from a height function and works out, from the same function, the
 * line counts a tracer along a polyline should report. heightGridOf samples the surface at pixel
 * centres. contourMapOf inks the pixels lying near a multiple of the interval, scaled by the local
 * gradient. idealLineCount and endToEndDifference walk the surface directly, so measured counts on
 * the rendered map are compared with values that never pass through the raster.
 */
#include "contour_render.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelo::test {

HeightGrid heightGridOf(const Surface& surface, int width, int height)
{
    // Row-major storage at index y*width+x, the same layout HeightGrid::at reads.
    HeightGrid grid{width, height, std::vector<double>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grid.heights[static_cast<std::size_t>(y) * width + x] = surface(x, y);
    return grid;
}

Raster contourMapOf(const HeightGrid& grid, double interval, double lineWidth)
{
    Raster map(grid.width, grid.height);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            // One-sided differences at the map's edge.
            const int left = std::max(x - 1, 0);
            const int right = std::min(x + 1, grid.width - 1);
            const int up = std::max(y - 1, 0);
            const int down = std::min(y + 1, grid.height - 1);
            // Inside the map this is a central difference over two pixels. At an edge it is
            // one-sided over one pixel: x = 0 gives left 0 and right 1, so the divisor is 1.
            const double gx = (grid.at(right, y) - grid.at(left, y)) / (right - left);
            const double gy = (grid.at(x, down) - grid.at(x, up)) / (down - up);
            const double slope = std::hypot(gx, gy);
            const double h = grid.at(x, y);
            // This is the height's distance to the nearest contour. For example, h = 7.3 with
            // interval 2 gives round(3.65) = 4, so the contour is 8 and off is 0.7.
            const double off = std::abs(h - std::round(h / interval) * interval);
            // This is off / slope ≤ lineWidth / 2 (the distance in pixels) multiplied out so
            // nothing is divided by the slope. On a flat spot, where the slope is 0, only a pixel
            // exactly on a contour is inked.
            if (off <= slope * lineWidth / 2)
                map.setPixel(x, y, kBlack);
        }
    return map;
}

namespace {

// Samples lie 1/16 pixel apart: a segment 3 pixels long gets 48 samples, and a zero-length one
// still gets 1.
constexpr double kSamplesPerPixel = 16;

// The number of contours a segment crosses and the heights of the first and last of them. Both
// heights mean something only when crossed is above 0.
struct SegmentTruth {
    int crossed = 0;
    double firstContour = 0;
    double lastContour = 0;
};

SegmentTruth contoursCrossed(const Surface& surface, double interval, Point from, Point to)
{
    SegmentTruth truth;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const int samples = std::max(1, static_cast<int>(std::ceil(length * kSamplesPerPixel)));
    // The band index floor(h / interval). A crossing is a change of band between neighbouring
    // samples.
    double level = std::floor(surface(from.x, from.y) / interval);
    for (int i = 1; i <= samples; ++i) {
        const double s = static_cast<double>(i) / samples;
        const double next = std::floor(surface(from.x + s * (to.x - from.x), from.y + s * (to.y - from.y)) / interval);
        // A step over several levels between samples crosses each of them.
        while (next != level) {
            // A rise from band 2 to band 3 crosses 3*interval, the upper edge of band 2. A fall
            // from band 3 to band 2 also crosses 3*interval, the lower edge of band 3.
            const double contour = (next > level ? level + 1 : level) * interval;
            if (truth.crossed == 0)
                truth.firstContour = contour;
            truth.lastContour = contour;
            ++truth.crossed;
            // Stepping one band at a time means a jump from band 1 to band 4 records contours 2, 3
            // and 4, in that order.
            level += next > level ? 1 : -1;
        }
    }
    return truth;
}

} // namespace

double idealLineCount(const Surface& surface, double interval, std::span<const Point> vertices)
{
    double count = 0;
    // With fewer than two vertices no segment is visited, so the count is 0.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const Point p = vertices[i];
        const Point q = vertices[i + 1];
        const SegmentTruth truth = contoursCrossed(surface, interval, p, q);
        if (truth.crossed == 0) {
            // With no contour crossed, the segment adds only a fraction of an interval.
            count += std::abs(surface(q.x, q.y) - surface(p.x, p.y)) / interval;
            continue;
        }
        // Example with interval 1, a start at 0.3, an end at 2.6 and crossings at 1 and 2: 0.7 + 1
        // + 0.6 = 2.3. A segment that climbs and falls back counts more than its end-to-end
        // difference.
        count += std::abs(surface(p.x, p.y) - truth.firstContour) / interval + (truth.crossed - 1)
               + std::abs(surface(q.x, q.y) - truth.lastContour) / interval;
    }
    return count;
}

double endToEndDifference(const Surface& surface, double interval, std::span<const Point> vertices)
{
    // front() and back() need at least one vertex; a single vertex gives 0.
    const Point first = vertices.front();
    const Point last = vertices.back();
    return std::abs(surface(last.x, last.y) - surface(first.x, first.y)) / interval;
}

} // namespace tarvelo::test
