#pragma once

#include "raster/geometry.h"
#include "raster/raster.h"

namespace tarvelo {

// How a line's pen combines with the pixels under it, on the 24 colour bits.
enum class Mix {
    Copy,   // pen
    NotXor, // NOT (pen XOR pixel): drawing the same line twice restores it
    Mask,   // pen AND pixel
};

struct Pen {
    Colour colour = kBlack;
    Mix mix = Mix::Copy;
};

Colour mixed(Colour pen, Colour pixel, Mix mix);

// A one-pixel line from a toward b; b itself is not painted.
void drawLine(Raster& raster, Point a, Point b, Pen pen);

// The 2 × 2 square whose bottom-right pixel is `at`: what the pens and the eraser paint.
void paintSquare(Raster& raster, Point at, Colour colour);

// Paints every pixel of the rectangle [left, right) × [top, bottom) that lies on the raster.
void fillRect(Raster& raster, int left, int top, int right, int bottom, Colour colour);

// Draws `source` onto `target` with its top-left corner at `at`, at its own size;
// what falls outside `target` is cut off.
void drawRaster(Raster& target, const Raster& source, Point at);

} // namespace tarvelo
