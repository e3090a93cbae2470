#pragma once

#include "raster/colour.h"

namespace tarvelo {

// The colours the tools draw with. Segments are lime, drawn under a mask so that
// black contour pixels stay black; the region of the area raster is black.
inline constexpr Colour kSegmentColour = kLime;
inline constexpr Colour kMapPenColour = kBlack;
inline constexpr Colour kEraserColour = kWhite;
inline constexpr Colour kRegionColour = kBlack;

} // namespace tarvelo
