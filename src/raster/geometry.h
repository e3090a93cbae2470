#pragma once

#include <cstdint>

namespace tarvelo {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(Point, Point) = default;
};

// The image views show the top-left 633 × 393 pixels of their raster, unscaled;
// some passes work on exactly that part, whatever the raster's size.
constexpr int kViewWidth = 633;
constexpr int kViewHeight = 393;

// Both rasters start as white bitmaps of this size.
constexpr int kInitialWidth = 657;
constexpr int kInitialHeight = 441;

} // namespace tarvelo
