// The three measurements, as their boxes show them.

#include "session/session.h"

#include "raster/measurement_text.h"

namespace tarvelo {

std::string Session::areaText() const
{
    const MeasurementSettings& settings = document_.settings;
    return tarvelo::areaText(document_.area, settings.dpi, settings.scale);
}

std::optional<std::string> Session::slopeText(std::string_view elevation) const
{
    const MeasurementSettings& settings = document_.settings;
    return tarvelo::slopeText(document_.polyline, elevation, settings.dpi, settings.scale);
}

const ContourLabels& Session::contourLabels()
{
    if (labelledRevision_ != document_.mapRevision) {
        labelledRevision_.reset();
        labels_ = ContourLabels(document_.map);
        labelledRevision_ = document_.mapRevision;
    }
    return labels_;
}

std::string Session::elevationText(ElevationEstimator estimator)
{
    const double itv = document_.settings.itv;
    const Extent probes = reachOf(document_.map);
    switch (estimator) {
    case ElevationEstimator::Lines:
        return lineCountText(contourLabels(), document_.polyline, itv, probes);
    case ElevationEstimator::Net:
        return netDifferenceText(contourLabels(), document_.polyline, itv, probes);
    case ElevationEstimator::Count:
        break;
    }
    return tarvelo::elevationText(document_.map, document_.polyline, itv, probes);
}

std::optional<std::string> Session::recalculate(std::string_view elevation,
                                                const std::function<void(const std::string&)>& showArea) const
{
    showArea(areaText());
    return slopeText(elevation);
}

} // namespace tarvelo
