#include "cli/commands.h"

#include "app/measurement_settings.h"
#include "cli/polyline_arguments.h"
#include "image/bmp_file.h"
#include "platform/number_text.h"
#include "raster/area.h"
#include "raster/slope.h"

#include <cstdio>

namespace tarvelo::cli {

namespace {
constexpr int kAreaDecimals = 4;
constexpr int kAngleDecimals = 2;
} // namespace

int areaCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {"dpi", "scale"});
    arguments.expectPositional(1);
    const MeasurementSettings defaults;
    const double dpi = arguments.number("dpi", defaults.dpi);
    const double scale = arguments.number("scale", defaults.scale);

    const Raster area = readBmpFile(arguments.positional()[0]);
    const long double hectares = areaHectares(static_cast<double>(countDarkPixels(area)), dpi, scale);
    std::printf("%s\n", formatFixed(hectares, kAreaDecimals).c_str());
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

    const double length = polylineLength(polyline);
    // The box's text is converted whatever the length, so a bad text is reported
    // even without a segment; an empty box means no elevation difference.
    const double elevation = elevationText->empty() ? 0 : parseFloat(*elevationText);
    if (const std::optional<long double> angle = slopeDegrees(length, elevation, dpi, scale))
        std::printf("%s\n", formatFixed(*angle, kAngleDecimals).c_str());
    return 0;
}

} // namespace tarvelo::cli
