/*
 * Turns the measurements into fixed-decimal text: an area in hectares from the count of dark
 * pixels, a slope angle from the polyline's length and an elevation given as text, and three
 * elevation differences in metres, each found as contour intervals times the interval `itv`.
 */
#include "raster/measurement_text.h"

#include "platform/extended.h"
#include "platform/number_text.h"
#include "raster/area.h"
#include "raster/contour_estimates.h"
#include "raster/elevation.h"
#include "raster/slope.h"

namespace tarvelo {

namespace {
constexpr int kAreaDecimals = 4;
constexpr int kAngleDecimals = 2;
constexpr int kElevationDecimals = 1;

std::string elevationMetresText(long double intervals, double itv)
{
    // For example, 2.5 intervals at an `itv` of 10 give 25 metres, written as "25.0".
    const Extended metres = Extended(intervals) * Extended(itv);
    return formatFixed(metres.value(), kElevationDecimals);
}
} // namespace

std::string areaText(const Raster& area, double dpi, double scale)
{
    const double count = static_cast<double>(countDarkPixels(area));
    return formatFixed(areaHectares(count, dpi, scale), kAreaDecimals);
}

std::optional<std::string> slopeText(const Polyline& polyline, std::string_view elevationText, double dpi,
                                     double scale)
{
    const double length = polylineLength(polyline);
    // An empty elevation text counts as zero elevation.
    const double elevation = elevationText.empty() ? 0.0 : parseFloat(elevationText);
    const std::optional<long double> angle = slopeDegrees(length, elevation, dpi, scale);
    // When slopeDegrees yields no angle, there is no slope text either.
    if (!angle)
        return std::nullopt;
    return formatFixed(*angle, kAngleDecimals);
}

std::string elevationText(const Raster& map, const Polyline& polyline, double itv, Extent probeBounds)
{
    return elevationMetresText(elevationIntervals(map, polyline, probeBounds), itv);
}

std::string lineCountText(const ContourLabels& labels, const Polyline& polyline, double itv, Extent probeBounds)
{
    return elevationMetresText(lineCountIntervals(labels, polyline, probeBounds), itv);
}

std::string netDifferenceText(const ContourLabels& labels, const Polyline& polyline, double itv, Extent probeBounds)
{
    const long double net = netDifferenceIntervals(labels, polyline, probeBounds);
    // The net difference is shown without its sign, so a descent of 3 intervals at an `itv` of 5
    // reads "15.0".
    return elevationMetresText(net < 0 ? -net : net, itv);
}

} // namespace tarvelo
