#include "raster/elevation.h"

#include "platform/extended.h"
#include "raster/line_walk.h"

#include <algorithm>
#include <optional>

namespace tarvelo {

namespace {

// Pixels are classed on red + 256 × green, blue ignored: black is a contour pixel,
// white and lime are light. A pixel of exactly the threshold is neither, so it
// neither starts a count nor re-arms the next one.
constexpr int kClassThreshold = 100;
constexpr Colour kLow16Bits = 0xFFFF;

int low16(Colour c) { return static_cast<int>(c & kLow16Bits); }
bool isContour(Colour c) { return low16(c) < kClassThreshold; }
bool isLight(Colour c) { return low16(c) > kClassThreshold; }

enum class Direction { Inward, Outward };

// Steps from `vertex` to the first contour pixel on its segment's line, toward
// `other` (inward) or away from it (outward), within the segment's own reach and
// inside `bounds`. The vertex itself is not a contour pixel, so a line found is at
// least one step away.
long long probeDistance(const Raster& map, Extent bounds, Point vertex, Point other, Direction direction)
{
    long long examined = 0;
    bool found = false;
    // The walk away from `other` is the walk toward it mirrored through the vertex,
    // pixel for pixel (the stepping depends only on |dx| and |dy|). Mirroring each
    // pixel in 64 bits, rather than the far end, keeps every coordinate in range.
    walkLine(vertex, other, [&](int x, int y, long long k) {
        long long px = x;
        long long py = y;
        if (direction == Direction::Outward) {
            px = 2LL * vertex.x - x;
            py = 2LL * vertex.y - y;
        }
        if (px < 0 || py < 0 || px >= bounds.width || py >= bounds.height)
            return false;
        if (isContour(map.pixel(static_cast<int>(px), static_cast<int>(py)))) {
            found = true;
            examined = k;
            return false;
        }
        examined = k + 1;
        return true;
    });
    // No line within reach: count as if one lay just past the last pixel examined,
    // so that both distances are positive and the fraction stays defined.
    return found ? examined : std::max(examined, 1LL);
}

// The fraction of an interval from a vertex that lies between lines to the nearest
// line toward its segment's inside.
Extended fractionBetweenLines(const Raster& map, Extent bounds, Point vertex, Point other)
{
    const Extended outward = static_cast<long double>(probeDistance(map, bounds, vertex, other, Direction::Outward));
    const Extended inward = static_cast<long double>(probeDistance(map, bounds, vertex, other, Direction::Inward));
    return inward / (inward + outward);
}

// Adds one for each contour line entered on the walk from `from` toward `to`. A run
// of contour pixels counts once: `onContour` stays set until a light pixel, and it
// carries over from one segment's walk to the next. Pixels outside the raster read
// as light, so only the stretch over the raster is walked; a pixel of the walk
// before or after it clears the flag as a light pixel would.
void countCrossings(const Raster& map, Point from, Point to, bool& onContour, Extended& intervals)
{
    const LineSteps line(from, to);
    const std::optional<LineSteps::Range> inside = line.stepsInside(map.width(), map.height());
    if (!inside) {
        onContour = onContour && line.count() == 0;
        return;
    }
    if (inside->first > 0)
        onContour = false;
    line.walk(inside->first, inside->last, [&](int x, int y, long long) {
        const Colour c = map.pixel(x, y);
        if (!onContour && isContour(c)) {
            intervals = intervals + 1;
            onContour = true;
        }
        if (onContour && isLight(c))
            onContour = false;
        return true;
    });
    if (inside->last + 1 < line.count())
        onContour = false;
}

} // namespace

long double elevationIntervals(const Raster& map, const Polyline& polyline, Extent probeBounds)
{
    Extended intervals = 0;
    bool onContour = false;
    for (int i = 0; i < polyline.segmentCount(); ++i) {
        const Point start = polyline.vertex(i);
        const Point end = polyline.vertex(i + 1);
        // Each segment counts start fraction + lines entered + end fraction - 1: from
        // between two lines, the first line entered completes the start's fraction.
        intervals = intervals - 1;

        // A vertex on a line stands exactly on a whole interval. Counted as 0 when
        // the walk will still count that line, as 1 when the walks leave it uncounted.
        if (isContour(map.pixel(start.x, start.y)))
            intervals = intervals + (onContour ? 1 : 0);
        else
            intervals = intervals + fractionBetweenLines(map, probeBounds, start, end);

        countCrossings(map, start, end, onContour, intervals);

        // The walk stops before the end vertex, so its line is uncounted unless the
        // walk had already entered it (a line wider than one pixel).
        if (isContour(map.pixel(end.x, end.y)))
            intervals = intervals + (onContour ? 0 : 1);
        else
            intervals = intervals + fractionBetweenLines(map, probeBounds, end, start);
    }
    return intervals.value();
}

} // namespace tarvelo
