#pragma once

#include "raster/geometry.h"

#include <cstdlib>

namespace tarvelo {

// Visits the pixels of the straight line from `from` toward `to`: `from` first,
// `to` never, max(|dx|, |dy|) pixels in all. The one stepping rule for drawn
// lines and for every walk along a segment, so that a walk along a drawn line
// meets exactly the pixels that were drawn.
//
// `visit(x, y, k)` gets each pixel (int x, int y, long long k) and returns false to stop.
template <typename Visit>
void walkLine(Point from, Point to, Visit&& visit)
{
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    // 64-bit differences: vertices may lie anywhere in the 32-bit range.
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    int x = from.x;
    int y = from.y;
    if (dx > dy) {
        long long error = dx / 2;
        for (long long k = 0; k < dx; ++k) {
            if (!visit(x, y, k))
                return;
            error += dy;
            if (error > dx) {
                error -= dx;
                y += sy;
            }
            x += sx;
        }
    } else {
        long long error = dy / 2;
        for (long long k = 0; k < dy; ++k) {
            if (!visit(x, y, k))
                return;
            error += dx;
            if (error > dy) {
                error -= dy;
                x += sx;
            }
            y += sy;
        }
    }
}

} // namespace tarvelo
