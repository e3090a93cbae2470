#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvelo::profile {

// How one line of an INI file reads, for the whole-file editor and the streamed
// one alike. Names match case-insensitively (ASCII); blanks are spaces and tabs.

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimBlanks(std::string_view text);
bool isBlankLine(std::string_view line);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// "[name]" with blanks anywhere outside the name: the name, trimmed.
std::optional<std::string_view> sectionNameOf(std::string_view line);

// "key=value" outside a section line: the key, trimmed; none when it is empty.
std::optional<std::string_view> keyNameOf(std::string_view line);

// The text after the key's '=', blanks trimmed, then one pair of matching
// surrounding quotes (" or ') removed.
std::string_view valueOf(std::string_view line);

// The length of the line end at the start of `text` (CR LF, CR or LF), 0 if none.
std::size_t lineEndLength(std::string_view text);

} // namespace tarvelo::profile
