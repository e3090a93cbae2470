/*
 * Rewrites the full-width digits and number signs of a UTF-8 text into ASCII, one three-byte
 * character at a time, and copies every other byte unchanged.
 */
#include "platform/ascii_number_text.h"

#include <array>
#include <cstdint>

namespace tarvelo {

namespace {

struct Replacement {
    char32_t wide;
    char ascii;
};

constexpr char32_t kFullWidthZero = U'０';
constexpr char32_t kFullWidthNine = U'９';

constexpr std::array<Replacement, 8> kReplacements = {{
    {U'＋', '+'},
    {U'－', '-'},
    {U'−', '-'}, // MINUS SIGN
    {U'．', '.'},
    {U'，', ','},
    {U'ｅ', 'e'},
    {U'Ｅ', 'E'},
    {U'\u3000', ' '},
}};

// The code point of the three-byte UTF-8 sequence at `text[i]`, where one starts.
bool threeByteCharacter(std::string_view text, std::size_t i, char32_t& character)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    // Needs a lead byte 1110xxxx and two 10xxxxxx bytes, all within the text; every character in
    // the replacement table is a three-byte one.
    if (i + 2 >= text.size() || (byte(i) & 0xF0) != 0xE0 || (byte(i + 1) & 0xC0) != 0x80
        || (byte(i + 2) & 0xC0) != 0x80)
        return false;
    character = static_cast<char32_t>((byte(i) & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F));
    return true;
}

char asciiFor(char32_t character)
{
    // Full-width digits are consecutive, so ５ becomes '0' + 5.
    if (character >= kFullWidthZero && character <= kFullWidthNine)
        return static_cast<char>('0' + (character - kFullWidthZero));
    for (const Replacement& replacement : kReplacements)
        if (replacement.wide == character)
            return replacement.ascii;
    return '\0';
}

} // namespace

std::string asciiNumberText(std::string_view utf8)
{
    std::string ascii;
    // Each replacement turns three bytes into one, so the result is never longer than the input.
    ascii.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t character = 0;
        if (threeByteCharacter(utf8, i, character)) {
            if (const char replacement = asciiFor(character)) {
                ascii += replacement;
                i += 3;
                continue;
            }
        }
        // A lead byte without a replacement is copied alone. Its continuation bytes fail the lead
        // test on the next passes and are copied one by one.
        ascii += utf8[i];
        ++i;
    }
    return ascii;
}

} // namespace tarvelo
