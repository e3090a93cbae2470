#pragma once

#include <cstdint>

namespace tarvelo {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(Point, Point) = default;
};

// A rectangle of pixels: columns [left, right) and rows [top, bottom). What a step
// changed, so that only that part is repainted or kept for undo.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect united(Rect other) const
    {
        if (other.isEmpty())
            return *this;
        if (isEmpty())
            return other;
        return {left < other.left ? left : other.left, top < other.top ? top : other.top,
                right > other.right ? right : other.right, bottom > other.bottom ? bottom : other.bottom};
    }
    // The part both cover; empty when they do not meet.
    Rect intersected(Rect other) const
    {
        return {left > other.left ? left : other.left, top > other.top ? top : other.top,
                right < other.right ? right : other.right, bottom < other.bottom ? bottom : other.bottom};
    }
    friend bool operator==(Rect, Rect) = default;
};

// The pixels a line from a to b may touch, ends included.
constexpr Rect spanOf(Point a, Point b)
{
    const auto low = [](std::int32_t p, std::int32_t q) { return p < q ? p : q; };
    const auto high = [](std::int32_t p, std::int32_t q) { return p > q ? p : q; };
    // Clamped so that one past the highest coordinate still fits.
    const auto end = [](std::int32_t c) { return c == INT32_MAX ? c : c + 1; };
    return {low(a.x, b.x), low(a.y, b.y), end(high(a.x, b.x)), end(high(a.y, b.y))};
}

// The part of a raster a pass reaches: columns [0, width) and rows [0, height),
// clipped to the raster. Beyond it nothing is read as dark or written.
struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(Extent, Extent) = default;
};

// The image views of a plain start show the top-left 633 × 393 pixels of their
// raster, unscaled; some passes work on exactly that part, whatever the raster's
// size. The workbench shows, and passes over, the whole raster instead.
constexpr int kViewWidth = 633;
constexpr int kViewHeight = 393;
constexpr Extent kViewExtent{kViewWidth, kViewHeight};

// Both rasters start as white bitmaps of this size.
constexpr int kInitialWidth = 657;
constexpr int kInitialHeight = 441;

} // namespace tarvelo
