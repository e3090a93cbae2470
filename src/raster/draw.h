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

} // namespace tarvelo
