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

std::string Session::elevationText() const
{
    return tarvelo::elevationText(document_.map, document_.polyline, document_.settings.itv, reachOf(document_.map));
}

std::optional<std::string> Session::recalculate(std::string_view elevation,
                                                const std::function<void(const std::string&)>& showArea) const
{
    showArea(areaText());
    return slopeText(elevation);
}

} // namespace tarvelo
