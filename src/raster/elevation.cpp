#include "raster/elevation.h"

#include "platform/extended.h"
#include "raster/contour_pixel.h"
#include "raster/contour_probe.h"
#include "raster/line_walk.h"

#include <optional>

namespace tarvelo {

namespace {

// The fraction of an interval from a vertex that lies between lines to the nearest
// line toward its segment's inside.
Extended fractionBetweenLines(const Raster& map, Extent bounds, Point vertex, Point other)
{
    auto contourAt = [&](int x, int y) { return isContour(map.pixel(x, y)); };
    const Extended outward = probeToLine(contourAt, bounds, vertex, other, ProbeDirection::Outward).distance;
    const Extended inward = probeToLine(contourAt, bounds, vertex, other, ProbeDirection::Inward).distance;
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
