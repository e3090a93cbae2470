#pragma once

#include <cstdint>

namespace tarvelo {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(Point, Point) = default;
};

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
