#include "cli/command_line.h"

#include "platform/number_text.h"

#include <algorithm>
#include <charconv>

namespace tarvelo::cli {

Arguments::Arguments(std::vector<std::string> args, const std::vector<std::string>& optionNames)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) == 0) {
            const std::string name = arg.substr(2);
            if (std::find(optionNames.begin(), optionNames.end(), name) == optionNames.end())
                throw UsageError("unknown option " + arg);
            if (i + 1 >= args.size())
                throw UsageError("option " + arg + " needs a value");
            options_.emplace_back(name, args[++i]);
        } else {
            positional_.push_back(arg);
        }
    }
}

const std::string* Arguments::text(const std::string& name) const
{
    for (auto it = options_.rbegin(); it != options_.rend(); ++it)
        if (it->first == name)
            return &it->second;
    return nullptr;
}

double Arguments::number(const std::string& name, double fallback) const
{
    const std::string* value = text(name);
    return value ? parseFloat(*value) : fallback;
}

void Arguments::expectPositional(std::size_t count) const
{
    if (positional_.size() != count)
        throw UsageError("expected " + std::to_string(count) + " arguments, got "
                         + std::to_string(positional_.size()));
}

int parseInteger(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        throw UsageError("not an integer: " + text);
    return value;
}

Point parseVertex(const std::string& text)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("a vertex is X,Y: " + text);
    return {parseInteger(text.substr(0, comma)), parseInteger(text.substr(comma + 1))};
}

} // namespace tarvelo::cli
