/*
 * exactDecimal gives a binary floating value's exact decimal expansion, cut (not rounded) after
 * the asked number of fraction digits. It returns a digit string with the point's position in it.
 * Table cases run through the long double overload, and those that fit a double run through the
 * double overload as well. A second test checks both ends of the double range.
 */
#include "platform/exact_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

namespace tarvelo {
namespace {

// Expansions worked out with exact rational arithmetic outside this code.
struct ExpansionCase {
    const char* name;
    long double value;
    int fractionDigits;
    const char* digits;
    // Count of integer digits that begin `digits`. A zero integer part gives none, so Zero is
    // "0000" with 0, and 1e23 is 23 integer digits plus 2 fraction zeros.
    int pointPosition;
    bool needsExtended;   // not representable in a double's 53 bits
};

void PrintTo(const ExpansionCase& c, std::ostream* os)
{
    *os << c.name;
}

const ExpansionCase kExpansions[] = {
    {"Zero", 0.0L, 4, "0000", 0, false},
    {"CutNotRounded", 0.375L, 1, "3", 0, false},
    {"PaddedWithZeros", 0.375L, 5, "37500", 0, false},
    {"TenthOfADouble", 0.1, 60, "100000000000000005551115123125782702118158340454101562500000", 0, false},
    {"IntegerBelowPowerOfTen", 1e23, 2, "9999999999999999161139200", 23, false},
    {"LargeInteger", 0x1p70L, 3, "1180591620717411303424000", 22, false},
    {"TinyValueInFraction", 0x3p-64L, 70,
     "0000000000000000001626303258728256651011179201304912567138671875000000", 0, false},
    // Libraries that give to_chars only a double's precision print ...000 here.
    {"LastBitOfAnExtendedOne", 1.0L + 0x1p-60L, 20, "100000000000000000086", 1, true},
    {"ExtendedOneInFull", 1.0L + 0x1p-60L, 70,
     "10000000000000000008673617379884035472059622406959533691406250000000000", 1, true},
    {"ExtendedIntegerOf64Bits", 0x1p70L + 0x1p7L, 3, "1180591620717411303552000", 22, true},
};

class ExactDecimal : public testing::TestWithParam<ExpansionCase> {};

TEST_P(ExactDecimal, GivesEveryDigitAndCutsTheRest)
{
    const ExpansionCase& c = GetParam();
    // Where long double has a mantissa under 64 bits, these values round away and cannot carry the
    // expected digits.
    if (c.needsExtended && std::numeric_limits<long double>::digits < 64)
        GTEST_SKIP() << "long double is no 64-bit-mantissa type here";
    const DecimalExpansion extended = exactDecimal(c.value, c.fractionDigits);
    EXPECT_EQ(extended.digits, c.digits);
    EXPECT_EQ(extended.pointPosition, c.pointPosition);
    if (!c.needsExtended) {
        // The cast is exact for these cases, so both overloads must agree digit for digit.
        const DecimalExpansion plain = exactDecimal(static_cast<double>(c.value), c.fractionDigits);
        EXPECT_EQ(plain.digits, c.digits);
        EXPECT_EQ(plain.pointPosition, c.pointPosition);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExactDecimal, testing::ValuesIn(kExpansions),
                         [](const auto& info) { return std::string(info.param.name); });

// The ends of the double range, through both overloads: 309 integer digits of
// the largest, and the 1074 fraction digits of the smallest denormal.
TEST(ExactDecimalRange, EndsOfTheDoubleRange)
{
    // With no fraction digits, only the integer part comes back: DBL_MAX's 309 digits.
    for (const DecimalExpansion& largest : {exactDecimal(DBL_MAX, 0), exactDecimal(static_cast<long double>(DBL_MAX), 0)}) {
        EXPECT_EQ(largest.pointPosition, 309);
        ASSERT_EQ(largest.digits.size(), 309u);
        EXPECT_EQ(largest.digits.substr(0, 20), "17976931348623157081");
        EXPECT_EQ(largest.digits.substr(289), "50404026184124858368");
    }
    const double smallest = std::numeric_limits<double>::denorm_min();
    for (const DecimalExpansion& tiny : {exactDecimal(smallest, 1074), exactDecimal(static_cast<long double>(smallest), 1074)}) {
        EXPECT_EQ(tiny.pointPosition, 0);
        ASSERT_EQ(tiny.digits.size(), 1074u);
        // The smallest denormal is 2^-1074, which has exactly 1074 fraction digits. It is about
        // 4.94e-324, so its first nonzero digit sits at index 323, and like every power of one
        // half it ends in 5.
        EXPECT_EQ(tiny.digits.find_first_not_of('0'), 323u);
        EXPECT_EQ(tiny.digits.substr(323, 7), "4940656");
        EXPECT_EQ(tiny.digits.substr(1054), "19718265533447265625");
    }
}

} // namespace
} // namespace tarvelo
