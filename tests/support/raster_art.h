#pragma once

#include "raster/raster.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::test {

// Small rasters written as text art, one string a row:
//   '#' black   '.' white   'L' lime   'R' pure red   'B' pure blue   'G' pure green
//   'n' near-black RGB(1, 0, 0)       'm' magenta
// Any other character is a test mistake and throws.
Raster rasterFromArt(std::initializer_list<std::string_view> rows);
Raster rasterFromArt(const std::vector<std::string>& rows);

// The raster as text art; colours without a letter show as '?'.
std::vector<std::string> artFromRaster(const Raster& raster);

// One art row per line, for readable assertion failures.
std::string artText(const Raster& raster);

Colour colourOfArt(char c);

// A raster of uniformly random colours, the same for the same seed.
Raster randomColourRaster(int width, int height, unsigned seed);

} // namespace tarvelo::test

namespace tarvelo {
// Lets GoogleTest print rasters as their art.
void PrintTo(const Raster& raster, std::ostream* os);
}
