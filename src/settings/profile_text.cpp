#include "settings/profile_text.h"

#include "settings/profile_line.h"

#include <algorithm>

namespace tarvelo {

using profile::equalsIgnoringCase;
using profile::keyNameOf;
using profile::kUtf8ByteOrderMark;
using profile::lineEndLength;
using profile::sectionNameOf;
using profile::trimBlanks;
using profile::valueOf;

ProfileText::ProfileText(std::string_view text) : ProfileText(text, std::string_view())
{
}

ProfileText::ProfileText(std::string_view text, std::string_view newline)
{
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        byteOrderMark_ = kUtf8ByteOrderMark;
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    while (!text.empty()) {
        const std::size_t bodyLength = std::min(text.find_first_of("\r\n"), text.size());
        const std::size_t endLength = lineEndLength(text.substr(bodyLength));
        lines_.push_back({std::string(text.substr(0, bodyLength)), std::string(text.substr(bodyLength, endLength))});
        text.remove_prefix(bodyLength + endLength);
    }
    // New lines follow the file's own convention.
    if (!newline.empty())
        newline_ = newline;
    else if (!lines_.empty() && !lines_.front().end.empty())
        newline_ = lines_.front().end;
}

std::optional<std::string> ProfileText::value(std::string_view section, std::string_view key) const
{
    const std::optional<std::size_t> line = keyLine(section, key);
    if (!line)
        return std::nullopt;
    return std::string(valueOf(lines_[*line].body));
}

void ProfileText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string entry = std::string(key) + "=" + std::string(value);
    const std::optional<std::size_t> header = sectionLine(section);
    if (!header) {
        appendSection(section);
        insertLine(lines_.size(), entry);
        return;
    }
    if (const std::optional<std::size_t> line = keyLine(section, key)) {
        // The file's own spelling of the key stays.
        Line& found = lines_[*line];
        found.body = std::string(*keyNameOf(found.body)) + "=" + std::string(value);
        return;
    }
    // A new key goes after the section's last line with text, so the blank lines
    // that separate it from the next section stay where they are.
    std::size_t last = *header;
    for (std::size_t i = *header + 1; i < lines_.size() && !sectionNameOf(lines_[i].body); ++i) {
        if (!trimBlanks(lines_[i].body).empty())
            last = i;
    }
    insertLine(last + 1, entry);
}

std::string ProfileText::text() const
{
    std::string result = byteOrderMark_;
    for (const Line& line : lines_)
        result += line.body + line.end;
    return result;
}

std::optional<std::size_t> ProfileText::sectionLine(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::optional<std::string_view> name = sectionNameOf(lines_[i].body);
        if (name && equalsIgnoringCase(*name, section))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::keyLine(std::string_view section, std::string_view key) const
{
    const std::optional<std::size_t> header = sectionLine(section);
    if (!header)
        return std::nullopt;
    for (std::size_t i = *header + 1; i < lines_.size() && !sectionNameOf(lines_[i].body); ++i) {
        const std::optional<std::string_view> name = keyNameOf(lines_[i].body);
        if (name && equalsIgnoringCase(*name, key))
            return i;
    }
    return std::nullopt;
}

void ProfileText::appendSection(std::string_view section)
{
    if (!lines_.empty() && !trimBlanks(lines_.back().body).empty())
        insertLine(lines_.size(), "");
    insertLine(lines_.size(), "[" + std::string(section) + "]");
}

void ProfileText::insertLine(std::size_t index, std::string body)
{
    // A line added after the last one gives that line the end it lacked.
    if (index > 0 && lines_[index - 1].end.empty())
        lines_[index - 1].end = newline_;
    // A lone CR followed by an empty line's LF would read back as one CR LF, and a
    // line would be lost; CR LF keeps the two apart.
    std::string end = newline_;
    const bool afterLoneCr = index > 0 && lines_[index - 1].end == "\r";
    const bool beforeEmptyLf =
        index < lines_.size() && lines_[index].body.empty() && lines_[index].end.starts_with('\n');
    if ((afterLoneCr && body.empty() && end.front() == '\n') || (end == "\r" && beforeEmptyLf))
        end = "\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(body), end});
}

} // namespace tarvelo
