/*
 * elevation: reads the map named first, builds a polyline from the remaining X,Y arguments, and
 * prints elevationText for them.
 */
#include "cli/commands.h"

#include "cli/polyline_arguments.h"
#include "image/bmp_file.h"
#include "raster/measurement_text.h"
#include "settings/measurement_settings.h"

#include <cstdio>

namespace tarvelo::cli {

int elevationCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {"itv"});
    const std::vector<std::string>& positional = arguments.positional();
    if (positional.empty())
        throw UsageError("elevation needs MAP.bmp");
    // Without --itv, the value of a default MeasurementSettings is used, not the settings file.
    const double itv = arguments.number("itv", MeasurementSettings().itv);
    const DesignatedPolyline polyline =
        polylineFromArguments(std::vector<std::string>(positional.begin() + 1, positional.end()));

    // The polyline is built before the map is read, so a bad vertex is reported without opening
    // the file.
    const Raster map = readBmpFile(positional.front());
    std::printf("%s\n", elevationText(map, polyline, itv).c_str());
    return 0;
}

} // namespace tarvelo::cli
