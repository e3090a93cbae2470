#pragma once

#include <optional>
#include <string_view>

namespace tarvelo {

// The ways the elevation difference along the polyline is estimated from the
// contour lines of the map:
// - Count: 標高差（半自動）, the lines entered along each segment with the fractions
//   at its ends;
// - Lines: 標高差（線の数）, climb plus descent, counting only lines crossed, not
//   lines touched, with end fractions that know a ridge or valley band;
// - Net: 標高差（両端の差）, the difference between the polyline's two ends, which
//   makes 再計算's angle the grade between them.
enum class ElevationEstimator { Count, Lines, Net };

// "count", "lines" or "net"; nothing for another name.
std::optional<ElevationEstimator> estimatorNamed(std::string_view name);

} // namespace tarvelo
