/*
 * Extended holds a long double and does +, -, *, /, sqrt and arctan in it. Some operations make a
 * fault from non-faulty operands: an invalid result, a division by zero, or an overflow from
 * finite values. For these it throws, with the message constant matching the fault. A table checks
 * each fault's message, and further tests check ordinary results, kept extended precision, and
 * infinities and NaNs passing through unreported.
 */
#include "platform/extended.h"

#include "error_message.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace tarvelo {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

struct FaultCase {
    const char* name;
    // Builds the faulty value; its result is thrown away, since only the thrown message is
    // checked.
    std::function<Extended()> operation;
    std::string_view message;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtendedFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ExtendedFaults, ThrowsTheFloatingPointMessage)
{
    // The message must equal the constant exactly, so changing its wording in messages changes
    // what these cases expect.
    EXPECT_EQ(test::errorMessageOf([] { GetParam().operation(); }), GetParam().message);
}

const FaultCase kFaults[] = {
    {"ZeroByZero", [] { return Extended(0) / Extended(0); }, messages::kInvalidFloatOperation},
    {"NaNByZero", [] { return Extended(kNaN) / Extended(0); }, messages::kInvalidFloatOperation},
    {"OneByZero", [] { return Extended(1) / Extended(0); }, messages::kFloatDivideByZero},
    {"NegativeByNegativeZero", [] { return Extended(-3) / Extended(-0.0L); }, messages::kFloatDivideByZero},
    {"InfinityByZero", [] { return Extended(kInf) / Extended(0); }, messages::kFloatDivideByZero},
    {"InfinityMinusInfinity", [] { return Extended(kInf) - Extended(kInf); }, messages::kInvalidFloatOperation},
    {"InfinityPlusMinusInfinity", [] { return Extended(kInf) + Extended(-kInf); }, messages::kInvalidFloatOperation},
    {"ZeroTimesInfinity", [] { return Extended(0) * Extended(kInf); }, messages::kInvalidFloatOperation},
    {"InfinityByInfinity", [] { return Extended(kInf) / Extended(kInf); }, messages::kInvalidFloatOperation},
    {"RootOfNegative", [] { return sqrt(Extended(-1)); }, messages::kInvalidFloatOperation},
    {"RootOfMinusInfinity", [] { return sqrt(Extended(-kInf)); }, messages::kInvalidFloatOperation},
    {"ProductOverflows", [] { return Extended(LDBL_MAX) * Extended(2); }, messages::kFloatOverflow},
    {"SumOverflows", [] { return Extended(LDBL_MAX) + Extended(LDBL_MAX); }, messages::kFloatOverflow},
    {"DifferenceOverflows", [] { return Extended(-LDBL_MAX) - Extended(LDBL_MAX); }, messages::kFloatOverflow},
    {"QuotientOverflows", [] { return Extended(LDBL_MAX) / Extended(0.5L); }, messages::kFloatOverflow},
};

INSTANTIATE_TEST_SUITE_P(Table, ExtendedFaults, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Extended precision reaches far beyond a double: the square of the largest
// double is no overflow, and the division back gives it exactly.
TEST(Extended, DoubleRangeDoesNotOverflow)
{
    // DBL_MAX squared is about 3.2e616. This is past a double's range but must stay finite in long
    // double's wider exponent.
    const Extended square = Extended(DBL_MAX) * Extended(DBL_MAX);
    EXPECT_TRUE(std::isfinite(square.value()));
    EXPECT_EQ((square / Extended(DBL_MAX)).value(), static_cast<long double>(DBL_MAX));
}

TEST(Extended, OrdinaryArithmetic)
{
    EXPECT_EQ((Extended(1.5L) + Extended(2)).value(), 3.5L);
    EXPECT_EQ((Extended(1.5L) - Extended(2)).value(), -0.5L);
    EXPECT_EQ((Extended(1.5L) * Extended(2)).value(), 3.0L);
    EXPECT_EQ((Extended(1) / Extended(4)).value(), 0.25L);
    EXPECT_EQ(sqrt(Extended(2.25L)).value(), 1.5L);
    // The root of negative zero is not a fault. EXPECT_EQ holds for either sign of zero, since -0
    // equals 0.
    EXPECT_EQ(sqrt(Extended(-0.0L)).value(), 0.0L);
    // arctan(1) is a quarter of pi, so four times it is compared with kPi after narrowing both to
    // double.
    EXPECT_NEAR(static_cast<double>(arctan(Extended(1)).value() * 4), static_cast<double>(kPi), 1e-15);
}

// Division is carried out in extended precision, not in double.
TEST(Extended, KeepsExtendedPrecision)
{
    const Extended third = Extended(1) / Extended(3);
    // With a 64-bit mantissa, 1/3 differs from the widened double 1/3. Equality here would mean
    // the division went through double.
    EXPECT_NE(third.value(), static_cast<long double>(1.0 / 3.0));
}

// Infinities and NaNs already present pass through: only a fault made by the
// operation itself is reported.
TEST(Extended, NonFiniteOperandsPassThrough)
{
    EXPECT_EQ((Extended(kInf) + Extended(1)).value(), kInf);
    EXPECT_EQ((Extended(kInf) * Extended(2)).value(), kInf);
    // One over infinity is a plain zero with no fault.
    EXPECT_EQ((Extended(1) / Extended(kInf)).value(), 0.0L);
    EXPECT_TRUE(std::isnan((Extended(kNaN) + Extended(1)).value()));
    EXPECT_TRUE(std::isnan(sqrt(Extended(kNaN)).value()));
    // arctan of infinity is exactly half of kPi.
    EXPECT_EQ(arctan(Extended(kInf)).value(), kPi / 2);
}

} // namespace
} // namespace tarvelo
