#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"

namespace tarvelo {

// The 2 × 2 square whose bottom-right pixel is `at`: what the pens and the eraser paint.
Rect squareAt(Point at);

// Squares at every pixel of the line from `from` to `to`, both ends included: a pen
// stroke joined from one pointer position to the next.
void paintJoinedSquares(Raster& raster, Point from, Point to, Colour colour);

// What paintJoinedSquares may change.
Rect joinedSquaresSpan(Point from, Point to);

} // namespace tarvelo
