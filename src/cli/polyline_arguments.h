#pragma once

#include "raster/polyline.h"

#include <string>
#include <vector>

namespace tarvelo::cli {

// "X,Y" arguments as the designated polyline: one vertex each, at most eleven
// (ten segments); more is a UsageError. No vertex or one gives no segment.
DesignatedPolyline polylineFromArguments(const std::vector<std::string>& vertices);

} // namespace tarvelo::cli
