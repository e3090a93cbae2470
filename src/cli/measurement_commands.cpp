#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/setting_options.h"
#include "image/picture_file.h"
#include "raster/measurement_text.h"
#include "session/session.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo::cli {

namespace {

constexpr char kVerticesHelp[] = "the polyline's vertices, at most eleven";

struct AreaArguments {
    SettingArguments settings;
    std::string area;
};

void addArea(CLI::App& tool)
{
    auto* command = tool.add_subcommand("area", "面積: the region of AREA (red below 100) in hectares");
    auto arguments = std::make_shared<AreaArguments>();
    addSettingOptions(*command, arguments->settings, SettingsTaken::GroundScale);
    command->add_option("AREA", arguments->area, "the area raster")->required();
    command->callback([arguments] {
        const MeasurementSettings settings = arguments->settings.settings();
        const Raster area = readPictureFile(arguments->area);
        std::printf("%s\n", areaText(area, settings.dpi, settings.scale).c_str());
    });
}

struct SlopeArguments {
    SettingArguments settings;
    std::string elevation;
    std::vector<std::string> vertices;
};

// Prints nothing for a polyline of no length, as the box keeps its text then.
void addSlope(CLI::App& tool)
{
    auto* command = tool.add_subcommand("slope", "傾斜角度: the mean slope in degrees along the polyline");
    auto arguments = std::make_shared<SlopeArguments>();
    addSettingOptions(*command, arguments->settings, SettingsTaken::GroundScale);
    command->add_option("--elevation", arguments->elevation, "the elevation difference as typed, metres (empty: 0)")
        ->required();
    command->add_option("VERTICES", arguments->vertices, kVerticesHelp);
    command->callback([arguments] {
        const MeasurementSettings settings = arguments->settings.settings();
        const Polyline polyline = polylineFromArguments(arguments->vertices);
        if (const std::optional<std::string> angle =
                slopeText(polyline, arguments->elevation, settings.dpi, settings.scale))
            std::printf("%s\n", angle->c_str());
    });
}

struct ElevationArguments {
    SettingArguments settings;
    std::string estimator = "count";
    bool wholeSheet = false;
    std::string map;
    std::vector<std::string> vertices;
};

void addElevation(CLI::App& tool)
{
    auto* command = tool.add_subcommand(
        "elevation", "標高差（半自動）: the elevation difference in metres from the contour lines of MAP");
    auto arguments = std::make_shared<ElevationArguments>();
    addSettingOptions(*command, arguments->settings, SettingsTaken::Interval);
    command->add_option("--estimator", arguments->estimator,
                        "count (標高差（半自動）, the default), lines (climb plus descent) or net (between the ends)");
    command->add_flag("--whole-sheet", arguments->wholeSheet,
                      "probe for the nearest lines over the whole map, as the workbench does, not only its top-left "
                      "633 x 393");
    command->add_option("MAP", arguments->map, "the prepared map")->required();
    command->add_option("VERTICES", arguments->vertices, kVerticesHelp);
    command->callback([arguments] {
        const std::optional<ElevationEstimator> estimator = estimatorNamed(arguments->estimator);
        if (!estimator)
            throw UsageError("--estimator is count, lines or net: " + arguments->estimator);
        SessionOptions options;
        options.wholeSheet = arguments->wholeSheet;
        Session session(options);
        Document& document = session.document();
        document.settings.itv = arguments->settings.settings().itv;
        document.polyline = polylineFromArguments(arguments->vertices);
        document.map = readPictureFile(arguments->map);
        std::printf("%s\n", session.elevationText(*estimator).c_str());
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
