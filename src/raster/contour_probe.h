#pragma once

#include "raster/geometry.h"
#include "raster/line_walk.h"

#include <algorithm>
#include <optional>

namespace tarvelo {

enum class ProbeDirection { Inward, Outward };

// Where a probe from a vertex stopped: the steps to the first line met, and a pixel
// of that line. With no line within reach the distance counts as if one lay just
// past the last pixel examined, so that both distances of a vertex are positive and
// its fraction stays defined; `line` is then empty.
struct ProbeStop {
    long double distance = 1;
    std::optional<Point> line;
};

// For probes that see only line pixels.
struct NoSlips {
    constexpr bool operator()(Point, Point) const { return false; }
};

// Steps from `vertex` to the first pixel where `isLine(x, y)` holds on its segment's
// line, toward `other` (inward) or away from it (outward), within the segment's own
// reach and inside `bounds`. The vertex itself is not a line pixel, so a line found
// is at least one step away.
//
// `slipsThrough(previous, pixel)` may stop the probe between two of its pixels, where
// it passes a thinned line without meeting a line pixel: the line then lies half a
// step before the pixel, and the pixel beside the step that is on it is reported.
template <typename IsLine, typename SlipsThrough = NoSlips>
ProbeStop probeToLine(IsLine&& isLine, Extent bounds, Point vertex, Point other, ProbeDirection direction,
                      SlipsThrough&& slipsThrough = {})
{
    constexpr long double kHalfStep = 0.5L;
    long long examined = 0;
    ProbeStop stop;
    Point previous = vertex;
    // The walk away from `other` is the walk toward it mirrored through the vertex,
    // pixel for pixel (the stepping depends only on |dx| and |dy|). Mirroring each
    // pixel in 64 bits, rather than the far end, keeps every coordinate in range.
    walkLine(vertex, other, [&](int x, int y, long long k) {
        long long px = x;
        long long py = y;
        if (direction == ProbeDirection::Outward) {
            px = 2LL * vertex.x - x;
            py = 2LL * vertex.y - y;
        }
        if (px < 0 || py < 0 || px >= bounds.width || py >= bounds.height)
            return false;
        const Point pixel{static_cast<int>(px), static_cast<int>(py)};
        if (isLine(pixel.x, pixel.y)) {
            stop.line = pixel;
            stop.distance = static_cast<long double>(k);
            return false;
        }
        if (k > 0 && slipsThrough(previous, pixel)) {
            stop.line = Point{pixel.x, previous.y};
            stop.distance = static_cast<long double>(k) - kHalfStep;
            return false;
        }
        previous = pixel;
        examined = k + 1;
        return true;
    });
    if (!stop.line)
        stop.distance = static_cast<long double>(std::max(examined, 1LL));
    return stop;
}

} // namespace tarvelo
