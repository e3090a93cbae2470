#include "raster/draw.h"

#include "raster/line_walk.h"

namespace tarvelo {

namespace {
constexpr Colour kColourBits = 0xFFFFFF;
}

Colour mixed(Colour pen, Colour pixel, Mix mix)
{
    switch (mix) {
    case Mix::Copy:
        return pen & kColourBits;
    case Mix::NotXor:
        return ~(pen ^ pixel) & kColourBits;
    case Mix::Mask:
        return pen & pixel & kColourBits;
    }
    return pen & kColourBits;
}

void drawLine(Raster& raster, Point a, Point b, Pen pen)
{
    walkLine(a, b, [&](int x, int y, int) {
        if (raster.contains(x, y))
            raster.setPixel(x, y, mixed(pen.colour, raster.pixel(x, y), pen.mix));
        return true;
    });
}

void paintSquare(Raster& raster, Point at, Colour colour)
{
    for (int y = at.y - 1; y <= at.y; ++y)
        for (int x = at.x - 1; x <= at.x; ++x)
            raster.setPixel(x, y, colour);
}

} // namespace tarvelo
