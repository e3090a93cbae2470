#include "cli/commands.h"

#include "cli/polyline_arguments.h"
#include "image/bmp_file.h"
#include "raster/measurement_text.h"
#include "settings/measurement_settings.h"

#include <cstdio>

namespace tarvelo::cli {

int areaCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {"dpi", "scale"});
    arguments.expectPositional(1);
    const MeasurementSettings defaults;
    const double dpi = arguments.number("dpi", defaults.dpi);
    const double scale = arguments.number("scale", defaults.scale);

    const Raster area = readBmpFile(arguments.positional()[0]);
    std::printf("%s\n", areaText(area, dpi, scale).c_str());
    return 0;
}

int slopeCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {"dpi", "scale", "elevation"});
    const MeasurementSettings defaults;
    const double dpi = arguments.number("dpi", defaults.dpi);
    const double scale = arguments.number("scale", defaults.scale);
    const std::string* elevationText = arguments.text("elevation");
    if (!elevationText)
        throw UsageError("slope needs --elevation TEXT (an empty text means 0)");
    const DesignatedPolyline polyline = polylineFromArguments(arguments.positional());

    if (const std::optional<std::string> angle = slopeText(polyline, *elevationText, dpi, scale))
        std::printf("%s\n", angle->c_str());
    return 0;
}

} // namespace tarvelo::cli
