#pragma once

#include "settings/measurement_settings.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace tarvelo::cli {

// The settings as a command takes them: --dpi, --scale and --itv, each read as the
// settings file reads it; one not given keeps its default.
struct SettingArguments {
    std::optional<std::string> dpi;
    std::optional<std::string> scale;
    std::optional<std::string> itv;

    // Throws Error with messages::notAFloat for a text that is no number.
    MeasurementSettings settings() const;
};

// Adds the options a command takes; their help names the defaults.
enum class SettingsTaken { GroundScale, Interval, All };
void addSettingOptions(CLI::App& command, SettingArguments& arguments, SettingsTaken taken);

} // namespace tarvelo::cli
