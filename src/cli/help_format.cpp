#include "cli/help_format.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace tarvelo::cli {

namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;
// A lead byte from here on starts a character of three bytes or more.
constexpr unsigned char kThreeByteLead = 0xE0;
constexpr std::size_t kWideColumns = 2;

class JapaneseHelpFormatter : public CLI::Formatter {
public:
    JapaneseHelpFormatter()
    {
        const std::pair<const char*, const char*> labels[] = {
            {"Usage", "使い方"},      {"OPTIONS", "オプション"},  {"Options", "オプション"},
            {"Positionals", "引数"},  {"SUBCOMMAND", "コマンド"}, {"SUBCOMMANDS", "コマンド"},
            {"REQUIRED", "必須"},     {"Needs", "必要"},          {"Excludes", "併用不可"},
            {"TEXT", "文字列"},
        };
        for (const auto& [key, text] : labels)
            label(key, text);
    }

    // CLI11 prints a group's name as it was given; the option group is named in
    // English by CLI11 itself.
    std::string make_group(std::string group, bool isPositional, std::vector<const CLI::Option*> options) const override
    {
        std::string text = "\n" + get_label(group) + ":\n";
        for (const CLI::Option* option : options)
            text += make_option(option, isPositional);
        return text;
    }

    std::string make_option(const CLI::Option* option, bool isPositional) const override
    {
        return line(make_option_name(option, isPositional) + make_option_opts(option), make_option_desc(option));
    }

    std::string make_subcommand(const CLI::App* command) const override
    {
        return line(command->get_display_name(true), command->get_description());
    }

private:
    // The name in the first column, the description from the second column on, its
    // further lines indented to it; a name too wide for the column puts the
    // description on the next line.
    std::string line(const std::string& name, const std::string& description) const
    {
        const std::size_t column = get_column_width();
        const std::string indent(column, ' ');
        std::string text = "  " + name;
        if (!description.empty()) {
            const std::size_t width = displayWidth(text);
            text += width < column ? std::string(column - width, ' ') : "\n" + indent;
            for (const char c : description) {
                text += c;
                if (c == '\n')
                    text += indent;
            }
        }
        return text + "\n";
    }
};

} // namespace

std::size_t displayWidth(std::string_view text)
{
    std::size_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & kContinuationMask) == kContinuationBits)
            continue;
        columns += byte >= kThreeByteLead ? kWideColumns : 1;
    }
    return columns;
}

void useJapaneseHelp(CLI::App& tool, const std::string& version)
{
    tool.formatter(std::make_shared<JapaneseHelpFormatter>());
    tool.set_help_flag("-h,--help", "この説明を表示します");
    tool.set_version_flag("--version", version, "バージョンを表示します");
    tool.group("コマンド");
}

} // namespace tarvelo::cli
