#pragma once

#include "raster/polyline.h"

#include <optional>

namespace tarvelo {

// The polyline's length in pixels: the sum of its segments' straight lengths, each
// root taken in extended precision and the running sum kept as a double.
double polylineLength(const Polyline& polyline);

// The mean slope in degrees along a polyline of `lengthPixels`, for an elevation
// difference of `elevationMetres`; nothing when the length is 0. Throws the
// platform's floating-point errors (dpi 0; scale 0).
std::optional<long double> slopeDegrees(double lengthPixels, double elevationMetres, double dpi, double scale);

} // namespace tarvelo
