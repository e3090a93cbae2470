#include "cli/commands.h"

#include "app/measurement_settings.h"
#include "cli/polyline_arguments.h"
#include "image/bmp_file.h"
#include "platform/extended.h"
#include "platform/number_text.h"
#include "raster/elevation.h"

#include <cstdio>

namespace tarvelo::cli {

namespace {
constexpr int kElevationDecimals = 1;
} // namespace

int elevationCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {"itv"});
    const std::vector<std::string>& positional = arguments.positional();
    if (positional.empty())
        throw UsageError("elevation needs MAP.bmp");
    const double itv = arguments.number("itv", MeasurementSettings().itv);
    const DesignatedPolyline polyline =
        polylineFromArguments(std::vector<std::string>(positional.begin() + 1, positional.end()));

    const Raster map = readBmpFile(positional.front());
    // Probes stop at the image view's edge; the crossing walk reads the whole raster.
    const Extended metres = Extended(elevationIntervals(map, polyline)) * itv;
    std::printf("%s\n", formatFixed(metres.value(), kElevationDecimals).c_str());
    return 0;
}

} // namespace tarvelo::cli
