#include "raster/draw.h"

#include "raster/line_walk.h"

#include <algorithm>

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
    // Only the stretch over the raster is walked: a line between far points costs
    // what its visible part costs.
    const LineSteps line(a, b);
    if (const auto inside = line.stepsInside(raster.width(), raster.height())) {
        line.walk(inside->first, inside->last, [&](int x, int y, long long) {
            raster.setPixel(x, y, mixed(pen.colour, raster.pixel(x, y), pen.mix));
            return true;
        });
    }
}

void paintSquare(Raster& raster, Point at, Colour colour)
{
    // 64-bit counters: a point at the edge of the int range must neither overflow
    // nor loop for ever. Negative positions are outside anyway.
    for (long long y = at.y - 1LL; y <= at.y; ++y)
        for (long long x = at.x - 1LL; x <= at.x; ++x)
            if (x >= 0 && y >= 0)
                raster.setPixel(static_cast<int>(x), static_cast<int>(y), colour);
}

void fillRect(Raster& raster, int left, int top, int right, int bottom, Colour colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, raster.width());
    bottom = std::min(bottom, raster.height());
    const StoredPixel stored = toStored(colour);
    for (int y = top; y < bottom; ++y)
        std::fill(raster.row(y) + left, raster.row(y) + std::max(left, right), stored);
}

void drawRaster(Raster& target, const Raster& source, Point at)
{
    const int left = std::max(at.x, 0);
    const int top = std::max(at.y, 0);
    const int right = std::min<long long>(static_cast<long long>(at.x) + source.width(), target.width());
    const int bottom = std::min<long long>(static_cast<long long>(at.y) + source.height(), target.height());
    for (int y = top; y < bottom; ++y) {
        const StoredPixel* from = source.row(y - at.y) + (left - at.x);
        std::copy(from, from + std::max(right - left, 0), target.row(y) + left);
    }
}

} // namespace tarvelo
