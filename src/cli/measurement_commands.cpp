/*
 * Registers three one-step commands, area, slope and elevation, each of which computes the text of
 * one box from files and arguments and prints it on one line. Each command binds its options to a
 * struct held by a shared_ptr, which its callback captures, so the bound storage outlives
 * registration and is read only after CLI11 has parsed. Settings are turned into numbers inside
 * the callbacks, so a bad number throws there. Only elevation builds a Session; area and slope
 * call the text functions directly.
 */
#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/help_format.h"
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

// Shared by slope and elevation, which both take VERTICES.
constexpr char kVerticesHelp[] = "折れ線の頂点、11 個まで";

struct AreaArguments {
    SettingArguments settings;
    std::string area;
};

// Takes only --dpi and --scale; prints areaText for the whole AREA picture with those two
// settings.
void addArea(CLI::App& tool)
{
    auto* command = tool.add_subcommand("area", "面積: AREA の範囲（赤が 100 未満の画素）の面積を\n"
                                                "ヘクタールで求めます");
    auto arguments = std::make_shared<AreaArguments>();
    addSettingOptions(*command, arguments->settings, SettingsTaken::GroundScale);
    command->add_option("AREA", arguments->area, "範囲の画像")->required()->type_name(kFileType);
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
    auto* command = tool.add_subcommand("slope", "傾斜角度: 折れ線に沿った平均の傾斜を度で求めます");
    auto arguments = std::make_shared<SlopeArguments>();
    addSettingOptions(*command, arguments->settings, SettingsTaken::GroundScale);
    // The text is passed to slopeText as written, not parsed here.
    command->add_option("--elevation", arguments->elevation, "入力した標高差、m（空なら 0）")
        ->required()
        ->type_name(kNumberType);
    command->add_option("VERTICES", arguments->vertices, kVerticesHelp)->type_name(kPointType);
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

// Builds the document by hand instead of opening the map, so MAP is used as read, with no
// preparation pass.
void addElevation(CLI::App& tool)
{
    auto* command = tool.add_subcommand("elevation", "標高差（半自動）: MAP の等高線から折れ線の標高差を\n"
                                                     "メートルで推定します");
    auto arguments = std::make_shared<ElevationArguments>();
    addSettingOptions(*command, arguments->settings, SettingsTaken::Interval);
    command->add_option("--estimator", arguments->estimator, kEstimatorHelp)->type_name(kEstimatorType);
    command->add_flag("--whole-sheet", arguments->wholeSheet,
                      "表示範囲（左上の 633 x 393）だけでなく、作業台と\n"
                      "同じように地図全体で近くの線を探します");
    command->add_option("MAP", arguments->map, "下処理した地図")->required()->type_name(kFileType);
    command->add_option("VERTICES", arguments->vertices, kVerticesHelp)->type_name(kPointType);
    command->callback([arguments] {
        // Checked before MAP is read, so a bad name costs no decode and ends as a usage error.
        const std::optional<ElevationEstimator> estimator = estimatorNamed(arguments->estimator);
        if (!estimator)
            throw UsageError("--estimator is count, lines or net: " + arguments->estimator);
        SessionOptions options;
        options.wholeSheet = arguments->wholeSheet;
        Session session(options);
        Document& document = session.document();
        // Only itv is set, since the command takes no --dpi or --scale; the other settings keep
        // the session's values.
        document.settings.itv = arguments->settings.settings().itv;
        document.polyline = polylineFromArguments(arguments->vertices);
        document.map = readPictureFile(arguments->map);
        std::printf("%s\n", session.elevationText(*estimator).c_str());
    });
}

} // namespace

// The order of these calls is the order the commands are registered on the tool.
void addMeasurementCommands(CLI::App& tool)
{
    addArea(tool);
    addSlope(tool);
    addElevation(tool);
}

} // namespace tarvelo::cli
