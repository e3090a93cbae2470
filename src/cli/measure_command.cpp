// measure: a whole measurement in one call, made as a user makes it in the windows,
// and printed as the three boxes show it.

#include "cli/commands.h"

#include "cli/command_line.h"
#include "image/open_map.h"
#include "platform/number_text.h"
#include "raster/border_fill.h"
#include "raster/draw.h"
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

struct MeasureArguments {
    std::string map;
    std::optional<std::string> dpi;
    std::optional<std::string> scale;
    std::optional<std::string> itv;
    std::vector<std::string> fills;
    std::optional<std::string> elevation;
    bool estimateElevation = false;
    std::vector<std::string> vertices;
    bool json = false;
};

// What the three boxes hold at the end: 面積（ha）, 傾斜角度（°）, 標高差(入力可).
struct Boxes {
    std::string area;
    std::string angle;
    std::string elevation;
};

Boxes measure(const MeasureArguments& arguments, const MeasurementSettings& settings)
{
    const Polyline polyline = polylineFromArguments(arguments.vertices);
    std::vector<Point> fills;
    for (const std::string& fill : arguments.fills)
        fills.push_back(parseVertex(fill));

    // 画像を開く.
    Raster map;
    Raster area(kInitialWidth, kInitialHeight);
    openMap(arguments.map, map, area);
    // 点の指定: each segment dragged on the map leaves its lime line, masked so that
    // black under it stays black; the elevation estimate walks the map with them.
    for (int i = 0; i < polyline.segmentCount(); ++i)
        drawLine(map, polyline.vertex(i), polyline.vertex(i + 1), {kLime, Mix::Mask});
    // 塗りつぶし, a click at each point in the area window.
    for (const Point fill : fills)
        borderFill(area, fill, kBlack);

    Boxes boxes;
    boxes.elevation = arguments.estimateElevation ? elevationText(map, polyline, settings.itv)
                                                  : arguments.elevation.value_or(std::string());
    // 再計算: the area, then the slope; a polyline of no length leaves its box empty.
    boxes.area = areaText(area, settings.dpi, settings.scale);
    boxes.angle = slopeText(polyline, boxes.elevation, settings.dpi, settings.scale).value_or(std::string());
    return boxes;
}

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// JSON numbers take '.' whatever the locale; settings are always finite.
std::string jsonNumber(double value)
{
    return formatGeneral(value, '.');
}

void print(const Boxes& boxes, const MeasurementSettings& settings, bool json)
{
    if (!json) {
        std::printf("area_ha\t%s\nslope_deg\t%s\nelevation_m\t%s\n", boxes.area.c_str(), boxes.angle.c_str(),
                    boxes.elevation.c_str());
        return;
    }
    const std::string object = "{\"area_ha\":" + jsonString(boxes.area) + ",\"slope_deg\":" + jsonString(boxes.angle)
                             + ",\"elevation_m\":" + jsonString(boxes.elevation) + ",\"settings\":{\"dpi\":"
                             + jsonNumber(settings.dpi) + ",\"scale\":" + jsonNumber(settings.scale)
                             + ",\"itv\":" + jsonNumber(settings.itv) + "}}";
    std::printf("%s\n", object.c_str());
}

} // namespace

void addMeasureCommand(CLI::App& tool)
{
    auto* command = tool.add_subcommand(
        "measure", "a whole measurement as in the windows: open MAP, fill the area, draw the polyline, print the boxes");
    auto arguments = std::make_shared<MeasureArguments>();
    command->add_option("MAP", arguments->map, "the scanned map")->required();
    command->add_option("--dpi", arguments->dpi, "scanner resolution, dots per inch (120)");
    command->add_option("--scale", arguments->scale, "map scale denominator (25000)");
    command->add_option("--itv", arguments->itv, "contour interval, metres (10)");
    command->add_option("--fill", arguments->fills, "X,Y: a click of the area window's fill, as often as needed")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    auto* typed = command->add_option("--elevation", arguments->elevation, "the elevation difference typed, metres");
    auto* estimated = command->add_flag("--estimate-elevation", arguments->estimateElevation,
                                        "estimate the elevation difference from the contour lines (標高差（半自動）)");
    typed->excludes(estimated);
    command->add_flag("--json", arguments->json, "print one JSON object with the three texts and the settings");
    command->add_option("VERTICES", arguments->vertices, "X,Y: the polyline's vertices, at most eleven");
    command->callback([arguments] {
        const MeasurementSettings defaults;
        const MeasurementSettings settings{settingOr(arguments->dpi, defaults.dpi),
                                           settingOr(arguments->scale, defaults.scale),
                                           settingOr(arguments->itv, defaults.itv)};
        print(measure(*arguments, settings), settings, arguments->json);
    });
}

} // namespace tarvelo::cli
