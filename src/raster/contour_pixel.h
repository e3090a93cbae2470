#pragma once

#include "raster/colour.h"

namespace tarvelo {

// How the elevation estimates read a pixel of the map: on red + 256 × green, blue
// ignored. Below the threshold is contour ink (green 0, red below 100: black is, white
// and lime are not); above it is light. A pixel of exactly the threshold is neither,
// so the crossing count neither starts on it nor re-arms after it.
constexpr int kContourThreshold = 100;
constexpr Colour kLow16Bits = 0xFFFF;

constexpr int contourKey(Colour c) { return static_cast<int>(c & kLow16Bits); }
constexpr bool isContour(Colour c) { return contourKey(c) < kContourThreshold; }
constexpr bool isLight(Colour c) { return contourKey(c) > kContourThreshold; }

} // namespace tarvelo
