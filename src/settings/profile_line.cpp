/*
 * Small parsers for single INI lines that return string_view slices of the caller's text, so each
 * result lives only as long as that text. Section lines and key lines are told apart by their
 * shape, and a key lookup first rules out section lines.
 */
#include "settings/profile_line.h"

namespace tarvelo::profile {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char asciiLower(char c)
{
    // Folding covers ASCII only: the bytes of UTF-8 multibyte characters never fall in 'A'..'Z',
    // so they compare as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view withoutSurroundingQuotes(std::string_view text)
{
    // Needs at least two characters and the same quote at both ends: `"a'` stays as it is, and so
    // does a lone `"`.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

} // namespace

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isBlankLine(std::string_view line)
{
    return trimBlanks(line).empty();
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

std::optional<std::string_view> sectionNameOf(std::string_view line)
{
    const std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    // The first ']' closes the name, and whatever follows it is ignored: `[a] x` names `a`, and
    // `[]` names the empty string.
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimBlanks(text.substr(1, close - 1));
}

std::optional<std::string_view> keyNameOf(std::string_view line)
{
    // A line such as `[a=b]` is a section line, so it is not taken as a key line even though it
    // holds '='.
    if (sectionNameOf(line))
        return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = trimBlanks(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return key;
}

std::string_view valueOf(std::string_view line)
{
    // Meant for lines that have an '='. With none, find gives npos, npos + 1 wraps to 0, and the
    // whole line is taken.
    return withoutSurroundingQuotes(trimBlanks(line.substr(line.find('=') + 1)));
}

std::size_t lineEndLength(std::string_view text)
{
    // CR LF is checked first so that it counts as one 2-byte line end and not as a CR followed by
    // an empty line.
    if (text.substr(0, 2) == "\r\n")
        return 2;
    return !text.empty() && (text.front() == '\r' || text.front() == '\n') ? 1 : 0;
}

} // namespace tarvelo::profile
