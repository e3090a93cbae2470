// measure: a whole measurement in one call, made as a user makes it in the windows,
// and printed as the three boxes show it.

#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/help_format.h"
#include "cli/setting_options.h"
#include "session/session.h"

#include <CLI/CLI.hpp>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo::cli {

namespace {

// Filled by CLI11 while parsing and read by the callback. Points stay as "X,Y" texts until measure
// parses them, so a bad point throws from the callback rather than during the parse.
struct MeasureArguments {
    std::string map;
    SettingArguments settings;
    std::vector<std::string> fills;
    // Unset when --elevation is not given; measure then uses an empty text unless
    // --estimate-elevation is set, and the two options exclude each other.
    std::optional<std::string> elevation;
    bool estimateElevation = false;
    // Only a name: measure checks it and throws UsageError for anything but count, lines or net.
    std::string estimator = "count";
    bool wholeSheet = false;
    std::vector<std::string> vertices;
    bool json = false;
};

// What the three boxes hold at the end: 面積（ha）, 傾斜角度（°）, 標高差(入力可); and
// what each estimate gives for the polyline.
struct Boxes {
    std::string area;
    std::string angle;
    std::string elevation;
    std::string countEstimate;
    std::string linesEstimate;
    std::string netEstimate;
};

// The steps follow the window's order: settings go into the document before openMap, fills are
// clicked before the polyline is drawn, and the estimates are read only once the whole polyline
// exists. Vertices and fills are parsed before the estimator name is checked, so a bad vertex is
// reported first.
Boxes measure(const MeasureArguments& arguments, const MeasurementSettings& settings)
{
    const std::vector<Point> vertices = verticesFromArguments(arguments.vertices);
    std::vector<Point> fills;
    for (const std::string& fill : arguments.fills)
        fills.push_back(parseVertex(fill));

    const std::optional<ElevationEstimator> estimator = estimatorNamed(arguments.estimator);
    if (!estimator)
        throw UsageError("--estimator is count, lines or net: " + arguments.estimator);
    SessionOptions options;
    options.wholeSheet = arguments.wholeSheet;
    Session session(options);
    session.document().settings = settings;
    session.openMap(arguments.map);
    // 塗りつぶし: a click at each point in the area window.
    for (const Point fill : fills)
        session.areaTools().fill(fill);
    // 点の指定: each segment dragged from one vertex to the next.
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        // One drag per consecutive pair: vertices A, B, C give press A, release B, then press B,
        // release C. With zero or one vertex nothing is drawn.
        session.mapTools().press(vertices[i - 1]);
        session.mapTools().release(vertices[i]);
    }

    Boxes boxes;
    // All three estimates are taken whatever --estimator says, because the JSON output reports
    // each one.
    boxes.countEstimate = session.elevationText(ElevationEstimator::Count);
    boxes.linesEstimate = session.elevationText(ElevationEstimator::Lines);
    boxes.netEstimate = session.elevationText(ElevationEstimator::Net);
    const std::string& estimated = *estimator == ElevationEstimator::Lines ? boxes.linesEstimate
                                 : *estimator == ElevationEstimator::Net ? boxes.netEstimate
                                                                          : boxes.countEstimate;
    // With --estimate-elevation the box holds the chosen estimate's text; otherwise it holds the
    // typed text, or an empty one when none was given.
    boxes.elevation = arguments.estimateElevation ? estimated : arguments.elevation.value_or(std::string());
    // 再計算: a polyline of no length leaves the angle's box empty.
    boxes.angle = session.recalculate(boxes.elevation, [&](const std::string& area) { boxes.area = area; })
                      .value_or(std::string());
    return boxes;
}

// Plain output is three tab-separated name and value lines. --json prints one object that adds the
// three estimates and the settings used. Every box value is written as the text the box holds, not
// as a number.
void print(const Boxes& boxes, const MeasurementSettings& settings, bool json)
{
    if (!json) {
        std::printf("area_ha\t%s\nslope_deg\t%s\nelevation_m\t%s\n", boxes.area.c_str(), boxes.angle.c_str(),
                    boxes.elevation.c_str());
        return;
    }
    // The settings are the only numbers here and go out as JSON numbers; the box texts stay
    // strings.
    const QJsonObject object{
        {"area_ha", QString::fromStdString(boxes.area)},
        {"slope_deg", QString::fromStdString(boxes.angle)},
        {"elevation_m", QString::fromStdString(boxes.elevation)},
        {"estimates_m", QJsonObject{{"count", QString::fromStdString(boxes.countEstimate)},
                                    {"lines", QString::fromStdString(boxes.linesEstimate)},
                                    {"net", QString::fromStdString(boxes.netEstimate)}}},
        {"settings", QJsonObject{{"dpi", settings.dpi}, {"scale", settings.scale}, {"itv", settings.itv}}},
    };
    // Compact keeps the whole object on a single line.
    std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
}

} // namespace

void addMeasureCommand(CLI::App& tool)
{
    auto* command = tool.add_subcommand("measure", "計測をウィンドウと同じ手順で一通り行います: MAP を\n"
                                                   "開き、範囲を塗りつぶし、折れ線を引いて、三つの欄を\n"
                                                   "表示します");
    // The callback captures this pointer, so the fields the options write into live as long as the
    // command.
    auto arguments = std::make_shared<MeasureArguments>();
    command->add_option("MAP", arguments->map, "スキャンした地図")->required()->type_name(kFileType);
    addSettingOptions(*command, arguments->settings, SettingsTaken::All);
    // Each --fill takes exactly one point and cannot swallow the positional texts after it, which
    // are left for VERTICES. TakeAll keeps every use in order, so --fill 10,20 --fill 30,40 gives
    // two clicks.
    command
        ->add_option("--fill", arguments->fills, "範囲面積ウィンドウの塗りつぶしでクリックする点、\n"
                                                 "何度でも指定できます")
        ->type_name(kPointType)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    auto* typed = command->add_option("--elevation", arguments->elevation, "入力する標高差、m")->type_name(kNumberType);
    auto* estimated = command->add_flag("--estimate-elevation", arguments->estimateElevation,
                                        "等高線から標高差を推定します（標高差（半自動））");
    // --elevation and --estimate-elevation cannot be given together.
    typed->excludes(estimated);
    // Accepted only with --estimate-elevation. Its value is checked in measure, not here.
    command->add_option("--estimator", arguments->estimator, kEstimatorHelp)
        ->type_name(kEstimatorType)
        ->needs(estimated);
    command->add_flag("--whole-sheet", arguments->wholeSheet,
                      "表示範囲（左上の 633 x 393）だけでなく、作業台と\n"
                      "同じように地図全体を下処理して線を探します");
    command->add_flag("--json", arguments->json,
                      "三つの欄の文字列、各推定の文字列、設定を一つの\n"
                      "JSON オブジェクトで表示します");
    // Takes the positional texts left after MAP.
    command->add_option("VERTICES", arguments->vertices, "折れ線の頂点、11 個まで")->type_name(kPointType);
    // Runs only after a successful parse. The settings are parsed here, so a bad number throws
    // Error, which main reports with exit 1.
    command->callback([arguments] {
        const MeasurementSettings settings = arguments->settings.settings();
        print(measure(*arguments, settings), settings, arguments->json);
    });
}

} // namespace tarvelo::cli
