/*
 * Adds --dpi, --scale and --itv as optional texts and turns them into MeasurementSettings only
 * when settings() is called. A setting that was not given takes its value from a
 * default-constructed MeasurementSettings, and the help shows those same defaults.
 */
#include "cli/setting_options.h"

#include "cli/help_format.h"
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
    // The default is formatted with '.' as the decimal separator, whatever separator the locale
    // uses.
    return std::string(help) + "（既定値 " + formatGeneral(value, '.') + "）";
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
    // GroundScale takes --dpi and --scale, Interval takes only --itv, and All takes all three.
    if (taken != SettingsTaken::Interval) {
        command.add_option("--dpi", arguments.dpi, withDefault("スキャナの解像度、dpi", defaults.dpi))
            ->type_name(kNumberType);
        command.add_option("--scale", arguments.scale, withDefault("元の地図の縮尺の分母", defaults.scale))
            ->type_name(kNumberType);
    }
    if (taken != SettingsTaken::GroundScale)
        command.add_option("--itv", arguments.itv, withDefault("等高線間の標高差、m", defaults.itv))
            ->type_name(kNumberType);
}

} // namespace tarvelo::cli
