#pragma once

#include "raster/contour_labels.h"
#include "raster/geometry.h"
#include "raster/polyline.h"

namespace tarvelo {

// Two estimates of the elevation along the polyline, in contour intervals, that tell
// a line crossed from one only touched. Both take the labels of the map raster the
// crossing count reads; probes toward the nearest lines stop at `probeBounds` (the
// view's 633 × 393, or the whole raster), the walk reads the whole raster. No
// segment gives 0.
//
// At each end of a segment the fraction of an interval to the first line crossed
// comes from the probes: 0 on a line pixel; inward / (inward + outward) between two
// lines; 2 · inward · outward / (inward + outward)² when both probes stop on the
// same line, for the vertex then lies in a ridge or valley band whose crest stands
// half an interval beyond that line.

// Climb plus descent: for each segment, its two end fractions plus the lines it
// crosses, less one; a segment gives no less than 0.
long double lineCountIntervals(const ContourLabels& labels, const Polyline& polyline,
                               Extent probeBounds = kViewExtent);

// The difference between the polyline's two ends, signed. The walk keeps a level
// from line to line: crossing back over a line it knows returns to that line's
// level, any other line carries on in the walk's direction. Each end's fraction is
// taken to the line the walk crossed first from it (or last before it): the rest of
// the interval when that is the line behind the end rather than the one ahead.
long double netDifferenceIntervals(const ContourLabels& labels, const Polyline& polyline,
                                   Extent probeBounds = kViewExtent);

} // namespace tarvelo
