#include "session/stroke.h"

#include "raster/draw.h"
#include "raster/line_walk.h"

namespace tarvelo {

Rect squareAt(Point at)
{
    return spanOf({at.x - 1, at.y - 1}, at);
}

void paintJoinedSquares(Raster& raster, Point from, Point to, Colour colour)
{
    // A square reaches one pixel up and left of its point, so only the stretch of
    // the line within one pixel of the raster can paint anything.
    const LineSteps line(from, to);
    if (const auto inside = line.stepsInside(raster.width() + 1, raster.height() + 1))
        line.walk(inside->first, inside->last, [&](int x, int y, long long) {
            paintSquare(raster, {x, y}, colour);
            return true;
        });
    paintSquare(raster, to, colour);
}

Rect joinedSquaresSpan(Point from, Point to)
{
    return squareAt(from).united(squareAt(to)).united(spanOf(from, to));
}

} // namespace tarvelo
