/*
 * Fixes the number conversions that take the decimal separator as an argument. parseFloat reads a
 * number with blanks around it or throws an error quoting the text, formatGeneral writes a double
 * in at most 15 significant digits, and formatFixed writes a long double with a set number of
 * decimals. Round-trip tests tie formatGeneral's output to parseFloat's input, and two tests
 * switch the C numeric locale to show that parsing ignores it.
 */
#include "platform/number_text.h"

#include "error_message.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace tarvelo {
namespace {

// ---- parseFloat ----

struct AcceptedCase {
    const char* name;
    const char* text;
    // Only this character may sit between integer and fraction digits; the other of '.' and ','
    // makes the text invalid.
    char separator;
    double expected;
};

void PrintTo(const AcceptedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseFloatAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(ParseFloatAccepts, ReadsTheNumber)
{
    const AcceptedCase& c = GetParam();
    EXPECT_EQ(parseFloat(c.text, c.separator), c.expected);
}

// Digits may be missing on one side of the separator but not on both, and a result that underflows
// becomes zero or a denormal rather than an error.
const AcceptedCase kAccepted[] = {
    {"Integer", "120", '.', 120.0},
    {"BlanksAround", "  25000  ", '.', 25000.0},
    {"TabsAround", "\t10\t", '.', 10.0},
    {"PlusSign", "+2.5", '.', 2.5},
    {"MinusSign", " -0.25", '.', -0.25},
    {"NoIntegerDigits", ".5", '.', 0.5},
    {"NoFractionDigits", "5.", '.', 5.0},
    {"Exponent", "1e3", '.', 1000.0},
    {"CapitalExponentWithSign", "2.5E+2", '.', 250.0},
    {"NegativeExponent", "15e-1", '.', 1.5},
    {"ExponentThenBlanks", "1E2 ", '.', 100.0},
    {"CommaSeparator", "1,5", ',', 1.5},
    {"LargestDouble", "1.7976931348623157e308", '.', DBL_MAX},
    {"UnderflowIsZero", "1e-400", '.', 0.0},
    {"TinyFractionUnderflowIsZero", "0.0000000001e-330", '.', 0.0},
    {"DenormalKept", "5e-324", '.', std::numeric_limits<double>::denorm_min()},
    {"ZeroWithHugeExponent", "0e99999999999999999999", '.', 0.0},
    {"OneThird", "0.333333333333333", '.', 0.333333333333333},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseFloatAccepts, testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectedCase {
    const char* name;
    const char* text;
    char separator;
};

void PrintTo(const RejectedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseFloatRejects : public testing::TestWithParam<RejectedCase> {};

TEST_P(ParseFloatRejects, ThrowsNamingTheText)
{
    const RejectedCase& c = GetParam();
    // The expected message quotes the text unchanged, so an empty text gives empty quotes.
    EXPECT_EQ(test::errorMessageOf([&] { parseFloat(c.text, c.separator); }),
              "'" + std::string(c.text) + "' は浮動小数点数ではありません");
}

// Overflow is rejected although underflow is accepted, and so are hexadecimal, inf and nan, which
// strtod would read.
const RejectedCase kRejected[] = {
    {"Empty", "", '.'},
    {"OnlyBlanks", " ", '.'},
    {"TrailingLetters", "12abc", '.'},
    {"CommaWithFullStopSeparator", "1,5", '.'},
    {"FullStopWithCommaSeparator", "1.5", ','},
    {"OnlySeparator", ".", '.'},
    {"OnlySign", "-", '.'},
    {"TwoSigns", "+-1", '.'},
    {"BlankAfterSign", "- 1", '.'},
    {"ExponentWithoutDigits", "1e", '.'},
    {"ExponentWithOnlySign", "1e+", '.'},
    {"ExponentWithoutMantissa", "e5", '.'},
    {"BlankInsideNumber", "1 000", '.'},
    {"TooLarge", "1e400", '.'},
    {"TooLargeNegative", "-1.8e308", '.'},
    {"TooLargeByHugeExponent", "1e99999999999999999999", '.'},
    {"HexNumber", "0x10", '.'},
    {"Infinity", "inf", '.'},
    {"NotANumber", "nan", '.'},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseFloatRejects, testing::ValuesIn(kRejected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseFloat, ErrorMessageForCommaOnFullStopSystem)
{
    EXPECT_EQ(test::errorMessageOf([] { parseFloat("1,5", '.'); }), "'1,5' は浮動小数点数ではありません");
}

// The conversion must not follow the C locale: a comma locale, if installed,
// changes nothing when the separator is given.
TEST(ParseFloat, IgnoresTheCLocale)
{
    // The name is copied into a string because setlocale's returned pointer may be overwritten by
    // the next setlocale call, and it is needed for the restore at the end.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The comma locale may not be installed; the parsing checks still run and must pass either
    // way.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(parseFloat("2.5", '.'), 2.5);
    EXPECT_EQ(parseFloat("2,5", ','), 2.5);
    if (switched) {
        // Unlike parseFloat, localeDecimalSeparator follows LC_NUMERIC.
        EXPECT_EQ(localeDecimalSeparator(), ',');
    }
    // Restores the locale so later tests in the process do not run under it; a failed EXPECT above
    // does not return, so this still runs.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(LocaleDecimalSeparator, IsFullStopInTheCLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(localeDecimalSeparator(), '.');
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// ---- formatGeneral ----

struct GeneralCase {
    const char* name;
    double value;
    const char* expected;
};

void PrintTo(const GeneralCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatGeneral : public testing::TestWithParam<GeneralCase> {};

// Fixed notation covers up to 15 integer digits and down to 1e-5; outside that the exponent form
// is written with E, a minus only when negative and no leading zeros. Values are rounded to 15
// significant digits before trailing zeros are trimmed: 0.1 + 0.2 is 0.30000000000000004, which
// rounds to 0.300000000000000 and trims to 0.3.
TEST_P(FormatGeneral, WritesTheShortestForm)
{
    EXPECT_EQ(formatGeneral(GetParam().value, '.'), GetParam().expected);
}

const GeneralCase kGeneral[] = {
    {"Integer", 120.0, "120"},
    {"TrailingZerosKept", 25000.0, "25000"},
    {"Half", 0.5, "0.5"},
    {"OneThird", 1.0 / 3.0, "0.333333333333333"},
    {"TwoThirdsRoundsUp", 2.0 / 3.0, "0.666666666666667"},
    {"NoTrailingZero", 2.5, "2.5"},
    {"Negative", -0.25, "-0.25"},
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"RoundedBeforeTrimming", 0.1 + 0.2, "0.3"},
    {"LargeExponentForm", 1e20, "1E20"},
    {"SmallExponentForm", 1.5e-7, "1.5E-7"},
    {"NegativeExponentForm", -2.5e-7, "-2.5E-7"},
    {"FifteenIntegerDigitsStayFixed", 999999999999999.0, "999999999999999"},
    {"SixteenIntegerDigitsGoExponent", 1e15, "1E15"},
    {"RoundingCarriesIntoExponentForm", 9999999999999999.0, "1E16"},
    {"SmallestFixed", 1e-5, "0.00001"},
    {"JustBelowSmallestFixed", 9.5e-6, "9.5E-6"},
    // 1234567890123455 is exact in a double: the tie rounds away from zero.
    {"TieRoundsAwayFromZero", 1234567890123455.0, "1.23456789012346E15"},
    // Rounded up, the largest doubles would no longer convert: they are cut instead.
    {"LargestDoubleIsCut", DBL_MAX, "1.79769313486231E308"},
    {"MostNegativeDoubleIsCut", -DBL_MAX, "-1.79769313486231E308"},
    {"NearLargestStillRounds", 1.79769313486229e308, "1.79769313486229E308"},
    {"Denormal", 5e-324, "4.94065645841247E-324"},
};

INSTANTIATE_TEST_SUITE_P(Table, FormatGeneral, testing::ValuesIn(kGeneral),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatGeneralSeparator, UsesTheGivenSeparator)
{
    EXPECT_EQ(formatGeneral(2.5, ','), "2,5");
    EXPECT_EQ(formatGeneral(1.5e-7, ','), "1,5E-7");
}

TEST(FormatGeneralSeparator, NonFiniteValues)
{
    // Non-finite values get fixed upper-case texts, with a minus only for negative infinity.
    EXPECT_EQ(formatGeneral(std::numeric_limits<double>::quiet_NaN(), '.'), "NAN");
    EXPECT_EQ(formatGeneral(std::numeric_limits<double>::infinity(), '.'), "INF");
    EXPECT_EQ(formatGeneral(-std::numeric_limits<double>::infinity(), '.'), "-INF");
}

// Written and read back, a setting keeps its value to 15 digits.
TEST(FormatGeneralSeparator, RoundTripsThroughParse)
{
    // Each value has at most 15 significant digits, so rounding loses nothing and the comma text
    // must parse back to the same double.
    for (double value : {120.0, 25000.0, 0.5, 2.5, 1e20, 1.5e-7, 123456.789012345}) {
        EXPECT_EQ(parseFloat(formatGeneral(value, ','), ','), value) << value;
    }
}

// Whatever the settings writer writes, the reader reads back, even at the ends of
// the double range.
TEST(FormatGeneralSeparator, EveryTextReadsBack)
{
    // Only parsing without an error is checked: DBL_MAX is 1.7976931348623157e308, and rounded up
    // to 1.79769313486232E308 it would lie past the largest double and be rejected as too large.
    for (double value : {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), DBL_MIN, 5e-324, 1.7976931348623157e308}) {
        const std::string text = formatGeneral(value, '.');
        EXPECT_NO_THROW(parseFloat(text, '.')) << text;
    }
}

// ---- formatFixed ----

struct FixedCase {
    const char* name;
    // A long double, so a value past the double range, such as 1e4000 where the type allows it,
    // can be formatted.
    long double value;
    int decimals;
    const char* expected;
};

void PrintTo(const FixedCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixed, WritesTheResultBoxForm)
{
    EXPECT_EQ(formatFixed(GetParam().value, GetParam().decimals, '.'), GetParam().expected);
}

// At most 10 significant digits are kept, and the rest is padded with zeros up to the requested
// decimals: 0.000123456789062 rounds at its tenth digit to 0.0001234567891 and pads to 18
// decimals. A value that needs 11 integer digits after rounding, as 9999999999.96 does when it
// becomes 10000000000, switches to a 10-digit mantissa with a signed exponent. Halves round away
// from zero, a negative showing only zeros loses its sign, and negative decimals count as none.
const FixedCase kFixed[] = {
    {"SlopePadded", 45.0L, 2, "45.00"},
    {"NegativeSlope", -45.0L, 2, "-45.00"},
    {"SlopeRounded", 26.565051177077989L, 2, "26.57"},
    {"AreaPadded", 1.0L, 4, "1.0000"},
    {"AreaFour", 4.0L, 4, "4.0000"},
    {"AreaFraction", 0.0064516L, 4, "0.0065"},
    {"ElevationThirds", 10.0L / 3 * 10, 1, "33.3"},
    {"ElevationTwoThirds", 80.0L / 3, 1, "26.7"},
    {"ElevationRoundsUp", 190.0L / 3, 1, "63.3"},
    {"ElevationZero", 0.0L, 1, "0.0"},
    {"NoDecimals", 7.0L, 0, "7"},
    {"TenSignificantDigitsLeaveOneDecimal", 123456789.123456L, 4, "123456789.1000"},
    {"TenIntegerDigitsLeaveNoDecimals", 1234567890.56L, 2, "1234567891.00"},
    {"SignificantDigitsOfASmallValue", 0.000123456789062L, 18, "0.000123456789100000"},
    {"NegativeShowingZeroHasNoSign", -0.001L, 2, "0.00"},
    {"NegativeZeroHasNoSign", -0.0L, 2, "0.00"},
    {"HalfAwayFromZero", 0.125L, 2, "0.13"},
    {"NegativeHalfAwayFromZero", -0.125L, 2, "-0.13"},
    {"HalfAwayFromZeroNoDecimals", 2.5L, 0, "3"},
    {"CarryIntoNewDigit", 9.96L, 1, "10.0"},
    {"CarryFromZeroIntegerPart", 0.96L, 1, "1.0"},
    {"JustBelowHalfStaysDown", 0.12499999999999999L, 2, "0.12"},
    {"ElevenIntegerDigitsGoExponent", 1.234567890123e15L, 2, "1.234567890E+15"},
    {"NegativeExponentForm", -12345678901.0L, 1, "-1.234567890E+10"},
    {"RoundingToElevenDigitsGoesExponent", 9999999999.96L, 2, "1.000000000E+10"},
#if LDBL_MAX_10_EXP >= 4000
    {"HugeExtended", 1e4000L, 2, "1.000000000E+4000"},
#endif
    // Rounded up, the largest double would give a text that no longer converts.
    {"LargestDoubleIsCut", static_cast<long double>(DBL_MAX), 1, "1.797693134E+308"},
    {"NegativeDecimalsAreNone", 2.4L, -3, "2"},
};

INSTANTIATE_TEST_SUITE_P(Table, FormatFixed, testing::ValuesIn(kFixed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatFixedSeparator, UsesTheGivenSeparator)
{
    EXPECT_EQ(formatFixed(45.0L, 2, ','), "45,00");
}

TEST(FormatFixedSeparator, NonFiniteValues)
{
    EXPECT_EQ(formatFixed(std::numeric_limits<long double>::quiet_NaN(), 2, '.'), "NAN");
    EXPECT_EQ(formatFixed(std::numeric_limits<long double>::infinity(), 2, '.'), "INF");
    EXPECT_EQ(formatFixed(-std::numeric_limits<long double>::infinity(), 2, '.'), "-INF");
}

} // namespace
} // namespace tarvelo
