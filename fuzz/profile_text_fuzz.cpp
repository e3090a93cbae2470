// The settings editor: after the three keys are set, every other line of the file
// is there byte for byte in its order, the values read back, and setting them a
// second time changes nothing.

#include "platform/number_text.h"
#include "settings/profile_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tarvelo::ProfileText;

constexpr std::string_view kSection = "Options";
constexpr std::array<std::string_view, 3> kKeys = {"dpi", "scale", "itv"};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

struct Line {
    std::string body;
    std::string end;
    bool operator==(const Line&) const = default;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Lines as the editor reads them, after a UTF-8 byte order mark: LF, CR LF and a
// lone CR each end one.
std::vector<Line> linesOf(std::string_view text)
{
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t body = std::min(text.find_first_of("\r\n"), text.size());
        std::size_t end = 0;
        if (text.substr(body, 2) == "\r\n")
            end = 2;
        else if (body < text.size())
            end = 1;
        lines.push_back({std::string(text.substr(0, body)), std::string(text.substr(body, end))});
        text.remove_prefix(body + end);
    }
    return lines;
}

std::string lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return result;
}

std::string trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The key a line sets, in lower case, or "" for a line that sets none.
std::string keyOf(const Line& line)
{
    const std::size_t equals = line.body.find('=');
    return equals == std::string::npos ? std::string() : lower(trimmed(line.body.substr(0, equals)));
}

bool isOurKey(const std::string& key)
{
    for (std::string_view ours : kKeys)
        if (key == ours)
            return true;
    return false;
}

// A line the edit may have added: one of the keys with its new value, the section
// header, or the blank line before it.
bool mayBeAdded(const Line& line, const std::array<std::string, 3>& values)
{
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (line.body == std::string(kKeys[i]) + "=" + values[i])
            return true;
    return line.body == "[Options]" || line.body.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first bytes choose the values, as the settings writer forms them.
    std::array<std::string, 3> values;
    std::size_t used = 0;
    for (std::string& value : values) {
        double number = 0;
        if (size - used >= sizeof number) {
            std::memcpy(&number, data + used, sizeof number);
            used += sizeof number;
        }
        value = tarvelo::formatGeneral(number, '.');
    }
    const std::string original(reinterpret_cast<const char*>(data + used), size - used);

    ProfileText edited(original);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        edited.setValue(kSection, kKeys[i], values[i]);
    const std::string written = edited.text();

    // The values read back.
    const ProfileText reread(written);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        require(reread.value(kSection, kKeys[i]) == values[i]);

    // A second write changes nothing.
    ProfileText again(written);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        again.setValue(kSection, kKeys[i], values[i]);
    require(again.text() == written);

    // The byte order mark stays where it was.
    require((original.rfind(kByteOrderMark, 0) == 0) == (written.rfind(kByteOrderMark, 0) == 0));

    // Every line of the old file is in the new one, in order: as it was, or (one of
    // our keys) with its value replaced. Only a last line may gain a line end.
    const std::vector<Line> before = linesOf(original);
    const std::vector<Line> after = linesOf(written);
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool last = i + 1 == before.size();
        for (;; ++j) {
            require(j < after.size());
            const bool same = after[j].body == before[i].body
                           && (after[j].end == before[i].end || (last && before[i].end.empty()));
            const bool replaced = isOurKey(keyOf(before[i])) && keyOf(after[j]) == keyOf(before[i]);
            if (same || replaced)
                break;
            require(mayBeAdded(after[j], values));
        }
        ++j;
    }
    for (; j < after.size(); ++j)
        require(mayBeAdded(after[j], values));
    return 0;
}
