#include "cli/commands.h"

#include "cli/command_line.h"
#include "image/picture_file.h"
#include "raster/measurement_text.h"
#include "settings/measurement_settings.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo::cli {

namespace {

constexpr char kDpiHelp[] = "scanner resolution, dots per inch (120)";
constexpr char kScaleHelp[] = "map scale denominator (25000)";
constexpr char kIntervalHelp[] = "contour interval, metres (10)";
constexpr char kVerticesHelp[] = "the polyline's vertices, at most eleven";

struct AreaArguments {
    std::optional<std::string> dpi;
    std::optional<std::string> scale;
    std::string area;
};

void addArea(CLI::App& tool)
{
    auto* command = tool.add_subcommand("area", "面積: the region of AREA (red below 100) in hectares");
    auto arguments = std::make_shared<AreaArguments>();
    command->add_option("--dpi", arguments->dpi, kDpiHelp);
    command->add_option("--scale", arguments->scale, kScaleHelp);
    command->add_option("AREA", arguments->area, "the area raster")->required();
    command->callback([arguments] {
        const MeasurementSettings defaults;
        const double dpi = settingOr(arguments->dpi, defaults.dpi);
        const double scale = settingOr(arguments->scale, defaults.scale);
        const Raster area = readPictureFile(arguments->area);
        std::printf("%s\n", areaText(area, dpi, scale).c_str());
    });
}

struct SlopeArguments {
    std::optional<std::string> dpi;
    std::optional<std::string> scale;
    std::string elevation;
    std::vector<std::string> vertices;
};

// Prints nothing for a polyline of no length, as the box keeps its text then.
void addSlope(CLI::App& tool)
{
    auto* command = tool.add_subcommand("slope", "傾斜角度: the mean slope in degrees along the polyline");
    auto arguments = std::make_shared<SlopeArguments>();
    command->add_option("--dpi", arguments->dpi, kDpiHelp);
    command->add_option("--scale", arguments->scale, kScaleHelp);
    command->add_option("--elevation", arguments->elevation, "the elevation difference as typed, metres (empty: 0)")
        ->required();
    command->add_option("VERTICES", arguments->vertices, kVerticesHelp);
    command->callback([arguments] {
        const MeasurementSettings defaults;
        const double dpi = settingOr(arguments->dpi, defaults.dpi);
        const double scale = settingOr(arguments->scale, defaults.scale);
        const Polyline polyline = polylineFromArguments(arguments->vertices);
        if (const std::optional<std::string> angle = slopeText(polyline, arguments->elevation, dpi, scale))
            std::printf("%s\n", angle->c_str());
    });
}

struct ElevationArguments {
    std::optional<std::string> itv;
    std::string map;
    std::vector<std::string> vertices;
};

void addElevation(CLI::App& tool)
{
    auto* command = tool.add_subcommand(
        "elevation", "標高差（半自動）: the elevation difference in metres from the contour lines of MAP");
    auto arguments = std::make_shared<ElevationArguments>();
    command->add_option("--itv", arguments->itv, kIntervalHelp);
    command->add_option("MAP", arguments->map, "the prepared map")->required();
    command->add_option("VERTICES", arguments->vertices, kVerticesHelp);
    command->callback([arguments] {
        const double itv = settingOr(arguments->itv, MeasurementSettings().itv);
        const Polyline polyline = polylineFromArguments(arguments->vertices);
        const Raster map = readPictureFile(arguments->map);
        std::printf("%s\n", elevationText(map, polyline, itv).c_str());
    });
}

} // namespace

void addMeasurementCommands(CLI::App& tool)
{
    addArea(tool);
    addSlope(tool);
    addElevation(tool);
}

} // namespace tarvelo::cli
