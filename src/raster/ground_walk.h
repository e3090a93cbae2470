#pragma once

#include "raster/contour_labels.h"
#include "raster/geometry.h"

#include <optional>
#include <span>
#include <vector>

namespace tarvelo {

// A contour line that a walk crossed: the line components its pixels on the walk
// belong to, in walk order, and the ground regions just before and just after it.
// A region is missing where the walk started or ended on the line.
struct Crossing {
    std::vector<ContourLabels::Label> lines;
    std::optional<ContourLabels::Label> before;
    std::optional<ContourLabels::Label> after;
};

// The lines crossed on the walk through `vertices` in order: each segment by the
// line stepping from its first vertex up to, not including, its last, and then the
// last vertex itself.
//
// Each run of line pixels on the walk, from the ground pixel before it (b) to the
// ground pixel after it (a), is a crossing or a touch. Ground filled 4-connected from
// b inside the run's bounding box with b and a, grown by 2 and clipped to the raster,
// reaches a after a touch: the walk came back to the side it left. The decision is
// local, so a gap in a line elsewhere does not join the two sides.
// - A step between diagonal ground pixels with line on both pixels beside it is a run
//   too: the walk slipped through a thinned line.
// - A run next to a barrier pixel or the raster's edge is no crossing.
// - A run where the walk starts or ends is a crossing: the walk left, or reached, the
//   line its end vertex stands on.
std::vector<Crossing> crossingsAlong(const ContourLabels& labels, std::span<const Point> vertices);

} // namespace tarvelo
