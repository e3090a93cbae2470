#pragma once

#include "raster/geometry.h"
#include "raster/line_walk.h"

#include <algorithm>
#include <optional>

namespace tarvelo {

enum class ProbeDirection { Inward, Outward };

// Where a probe from a vertex stopped: the steps to the first line pixel, and that
// pixel. With no line within reach the distance counts as if one lay just past the
// last pixel examined, so that both distances of a vertex are positive and its
// fraction stays defined; `line` is then empty.
struct ProbeStop {
    long long distance = 1;
    std::optional<Point> line;
};

// Steps from `vertex` to the first pixel where `isLine(x, y)` holds on its segment's
// line, toward `other` (inward) or away from it (outward), within the segment's own
// reach and inside `bounds`. The vertex itself is not a line pixel, so a line found
// is at least one step away.
template <typename IsLine>
ProbeStop probeToLine(IsLine&& isLine, Extent bounds, Point vertex, Point other, ProbeDirection direction)
{
    long long examined = 0;
    ProbeStop stop;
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
            examined = k;
            return false;
        }
        examined = k + 1;
        return true;
    });
    stop.distance = stop.line ? examined : std::max(examined, 1LL);
    return stop;
}

} // namespace tarvelo
