/*
 * Checks asciiNumberText against a table of typed text. Full-width digits, signs, point, comma,
 * exponent letters, ideographic spaces and the minus sign must come back as their ASCII forms.
 * ASCII already present must pass through, and any other character must stay as it was.
 */
#include "platform/ascii_number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

struct TypedCase {
    const char* name;
    const char* typed;
    const char* ascii;
};

// Lets gtest name a failing case by its name alone, not by dumping the struct's raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

const TypedCase kTyped[] = {
    {"Digits", "１２３４５６７８９０", "1234567890"},
    {"DecimalPoint", "３．５", "3.5"},
    {"FullWidthMinus", "－１２．５", "-12.5"},
    {"MinusSign", "−７", "-7"},
    {"Plus", "＋８", "+8"},
    {"Exponent", "１．５ｅ３", "1.5e3"},
    {"CapitalExponent", "２Ｅ－２", "2E-2"},
    {"Comma", "２，５", "2,5"},
    {"IdeographicSpaces", "\u3000４０\u3000", " 40 "},
    {"MixedWithAscii", "1２.5", "12.5"},
    {"AsciiUnchanged", "-37.5e+1", "-37.5e+1"},
    // Other characters stay, so the text is refused and named as typed.
    {"KanjiKept", "三十", "三十"},
    {"FullWidthLetterKept", "１ｍ", "1ｍ"},
    {"CutSequenceKept", "\xEF\xBC", "\xEF\xBC"},
    {"Empty", "", ""},
};

class AsciiNumberText : public testing::TestWithParam<TypedCase> {};

TEST_P(AsciiNumberText, ReadsWhatAnInputMethodTypes)
{
    EXPECT_EQ(asciiNumberText(GetParam().typed), GetParam().ascii);
}

// Each case's name becomes its test name, so names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AsciiNumberText, testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvelo
