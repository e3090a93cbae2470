#include "cli/setting_options.h"

#include "platform/number_text.h"

#include <CLI/CLI.hpp>

namespace tarvelo::cli {

namespace {

double valueOr(const std::optional<std::string>& text, double fallback)
{
    return text ? parseFloat(*text) : fallback;
}

std::string withDefault(const char* help, double value)
{
    return std::string(help) + " (" + formatGeneral(value, '.') + ")";
}

} // namespace

MeasurementSettings SettingArguments::settings() const
{
    const MeasurementSettings defaults;
    return {valueOr(dpi, defaults.dpi), valueOr(scale, defaults.scale), valueOr(itv, defaults.itv)};
}

void addSettingOptions(CLI::App& command, SettingArguments& arguments, SettingsTaken taken)
{
    const MeasurementSettings defaults;
    if (taken != SettingsTaken::Interval) {
        command.add_option("--dpi", arguments.dpi, withDefault("scanner resolution, dots per inch", defaults.dpi));
        command.add_option("--scale", arguments.scale, withDefault("map scale denominator", defaults.scale));
    }
    if (taken != SettingsTaken::GroundScale)
        command.add_option("--itv", arguments.itv, withDefault("contour interval, metres", defaults.itv));
}

} // namespace tarvelo::cli
