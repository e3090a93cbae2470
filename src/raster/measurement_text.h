#pragma once

#include "raster/contour_labels.h"
#include "raster/geometry.h"
#include "raster/polyline.h"
#include "raster/raster.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// The three results as their boxes show them: fixed-point text with the locale's
// decimal separator. The map window and the batch tool both write these, so the
// tool prints what the box shows. Each throws the platform's errors (a setting of
// 0 divides by zero).

// 面積（ha）: the region of the area raster (red below 100) in hectares, 4 decimals.
std::string areaText(const Raster& area, double dpi, double scale);

// 傾斜角度（°）: the mean slope along the polyline in degrees, 2 decimals, for the
// elevation difference in metres typed as `elevationText` (empty means 0). The text
// is converted first, so a text that is no number fails (messages::notAFloat) even
// without a segment; a polyline of no length gives nothing.
std::optional<std::string> slopeText(const Polyline& polyline, std::string_view elevationText, double dpi,
                                     double scale);

// 標高差: the elevation difference in metres counted from the contour lines of the
// map along the polyline, 1 decimal; no segment gives 0. The probes toward the
// nearest lines stop at `probeBounds`.
std::string elevationText(const Raster& map, const Polyline& polyline, double itv,
                          Extent probeBounds = kViewExtent);

// 標高差 by the estimates that follow the ground, 1 decimal as elevationText: climb
// plus descent counted in lines, and the difference between the two ends (shown
// without its sign). Probes stop at `probeBounds` as the estimates take it.
std::string lineCountText(const ContourLabels& labels, const Polyline& polyline, double itv,
                          Extent probeBounds = kViewExtent);
std::string netDifferenceText(const ContourLabels& labels, const Polyline& polyline, double itv,
                              Extent probeBounds = kViewExtent);

} // namespace tarvelo
