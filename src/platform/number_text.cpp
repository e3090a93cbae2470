#include "platform/number_text.h"

#include "platform/error.h"
#include "platform/exact_decimal.h"
#include "platform/messages.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tarvelo {
namespace {

constexpr int kGeneralPrecision = 15;       // significant digits of the general form
constexpr int kGeneralMinExponent = -5;     // 1E-5 and above stay in fixed notation
constexpr int kFixedPrecision = 10;         // significant digits of the fixed form
constexpr int kFixedMaxDecimals = 18;
constexpr int kLongDoubleMantissaBits = std::numeric_limits<long double>::digits;
constexpr int kFractionDigitsSlack = 6;
constexpr int kBitsPerDecimalBound = 4;
constexpr int kExactDoubleFractionDigits = 1074;  // the smallest denormal is 2^-1074
constexpr long long kExponentSaturation = 1'000'000'000'000'000; // beyond any text's digit count

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Keeps the first `count` digits (count may exceed the digits held: zeros follow)
// and rounds half away from zero on the next one. A carry out of the first digit
// moves the decimal point one place to the right.
DecimalExpansion roundToDigits(const DecimalExpansion& exact, int count)
{
    DecimalExpansion rounded{exact.digits.substr(0, static_cast<std::size_t>(std::max(count, 0))),
                             exact.pointPosition};
    rounded.digits.resize(static_cast<std::size_t>(std::max(count, 0)), '0');
    const bool roundUp = count >= 0 && static_cast<std::size_t>(count) < exact.digits.size()
        && exact.digits[static_cast<std::size_t>(count)] >= '5';
    if (!roundUp)
        return rounded;
    for (auto digit = rounded.digits.rbegin(); digit != rounded.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return rounded;
        }
        *digit = '0';
    }
    rounded.digits.insert(rounded.digits.begin(), '1');
    ++rounded.pointPosition;
    return rounded;
}

int firstSignificantDigit(const std::string& digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? -1 : static_cast<int>(first);
}

std::string nonFiniteText(long double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// d.ddd…E±x from significant digits and the power of ten of the first one.
std::string exponentForm(const std::string& significant, int exponent, char separator, bool plusSign)
{
    std::string text(1, significant.front());
    if (significant.size() > 1)
        text += separator + significant.substr(1);
    text += 'E';
    if (exponent < 0)
        text += '-';
    else if (plusSign)
        text += '+';
    return text + std::to_string(std::abs(exponent));
}

// Digits with the decimal point at `pointPosition`, written in fixed notation.
std::string fixedForm(const DecimalExpansion& number, char separator)
{
    std::string digits = number.digits;
    if (static_cast<int>(digits.size()) < number.pointPosition)
        digits.resize(static_cast<std::size_t>(number.pointPosition), '0');
    std::string integerPart = digits.substr(0, static_cast<std::size_t>(std::max(number.pointPosition, 0)));
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
    if (integerPart.empty())
        integerPart.push_back('0');
    std::string fractionPart;
    if (number.pointPosition < 0)
        fractionPart.assign(static_cast<std::size_t>(-number.pointPosition), '0');
    fractionPart += digits.substr(static_cast<std::size_t>(std::max(number.pointPosition, 0)));
    return fractionPart.empty() ? integerPart : integerPart + separator + fractionPart;
}

// The decimal exponent of the first significant digit of mantissa × 10^exponent,
// where the mantissa is written with `integerDigits` digits before the point.
long long scientificExponent(std::string_view integerDigits, std::string_view fractionDigits, long long exponent)
{
    const std::size_t firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos)
        return static_cast<long long>(integerDigits.size() - firstInteger) - 1 + exponent;
    const std::size_t firstFraction = fractionDigits.find_first_not_of('0');
    return -static_cast<long long>(firstFraction) - 1 + exponent;
}

// The double nearest to a text of the form [digits].[digits]e[-]digits, as
// from_chars reads it: false when the value lies outside the double range, above
// it or so far below that it reads as zero. Where the library has no from_chars
// for floating point, strtod reads it, in the C library's locale.
bool readDouble(std::string text, double& value)
{
#if TARVELO_HAS_FLOAT_FROM_CHARS
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
#else
    const std::lconv* conventions = std::localeconv();
    if (conventions && conventions->decimal_point)
        text.replace(text.find('.'), 1, conventions->decimal_point);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    const bool outside = std::isinf(read) || (read == 0.0 && errno == ERANGE);
    if (outside || end != text.c_str() + text.size())
        return false;
    value = read;
    return true;
#endif
}

// Whether the digits, read back as a double, are out of its range.
bool overflowsDouble(const DecimalExpansion& number)
{
    double value = 0.0;
    return !readDouble("0." + number.digits + "e" + std::to_string(number.pointPosition), value);
}

// The first `count` digits, the rest dropped.
DecimalExpansion truncateToDigits(const DecimalExpansion& exact, int count)
{
    DecimalExpansion cut{exact.digits.substr(0, static_cast<std::size_t>(count)), exact.pointPosition};
    cut.digits.resize(static_cast<std::size_t>(count), '0');
    return cut;
}

} // namespace

char localeDecimalSeparator()
{
    const std::lconv* conventions = std::localeconv();
    return conventions && conventions->decimal_point && conventions->decimal_point[0]
        ? conventions->decimal_point[0]
        : '.';
}

double parseFloat(std::string_view text, char decimalSeparator)
{
    const auto fail = [text] { return Error(messages::notAFloat(text)); };
    std::size_t at = 0;
    const auto takeDigits = [&] {
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return text.substr(start, at - start);
    };

    while (at < text.size() && isBlank(text[at]))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const std::string_view integerDigits = takeDigits();
    std::string_view fractionDigits;
    if (at < text.size() && text[at] == decimalSeparator) {
        ++at;
        fractionDigits = takeDigits();
    }
    if (integerDigits.empty() && fractionDigits.empty())
        throw fail();

    long long exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        const std::string_view exponentDigits = takeDigits();
        if (exponentDigits.empty())
            throw fail();
        for (char digit : exponentDigits)
            exponent = std::min(exponent * 10 + (digit - '0'), kExponentSaturation);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (at < text.size() && isBlank(text[at]))
        ++at;
    if (at != text.size())
        throw fail();

    // The canonical text has '.' whatever the separator given was.
    std::string canonical(integerDigits);
    canonical += '.';
    canonical += fractionDigits;
    canonical += 'e' + std::to_string(exponent);
    double magnitude = 0.0;
    if (!readDouble(canonical, magnitude)) {
        // Out of range either way: too large fails, too small is a zero.
        if (scientificExponent(integerDigits, fractionDigits, exponent) >= 0)
            throw fail();
        magnitude = 0.0;
    }
    return negative ? -magnitude : magnitude;
}

std::string formatGeneral(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DecimalExpansion exact = exactDecimal(std::fabs(value), kExactDoubleFractionDigits);
    const int first = firstSignificantDigit(exact.digits);
    if (first < 0)
        return "0";

    const DecimalExpansion significant{exact.digits.substr(static_cast<std::size_t>(first)), exact.pointPosition - first};
    DecimalExpansion rounded = roundToDigits(significant, kGeneralPrecision);
    // Next to the largest double, rounding up gives a text that no longer converts;
    // cut instead, so that every text written here reads back.
    if (overflowsDouble(rounded))
        rounded = truncateToDigits(significant, kGeneralPrecision);
    rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
    const int exponent = rounded.pointPosition - 1;
    const std::string sign = value < 0 ? "-" : "";
    if (exponent < kGeneralPrecision && exponent >= kGeneralMinExponent)
        return sign + fixedForm(rounded, decimalSeparator);
    return sign + exponentForm(rounded.digits, exponent, decimalSeparator, false);
}

std::string formatFixed(long double value, int decimals, char decimalSeparator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    decimals = std::clamp(decimals, 0, kFixedMaxDecimals);

    // A long double of at least a quarter of the last shown decimal has an exact
    // expansion within this many fraction digits (its mantissa bits below the
    // decimal's bit position, and log2(10) < 4); anything smaller shows as zero,
    // however its tail is rounded.
    const int exactFractionDigits = kLongDoubleMantissaBits + kFractionDigitsSlack + kBitsPerDecimalBound * decimals;
    const DecimalExpansion exact = exactDecimal(std::fabs(value), exactFractionDigits);
    const int first = firstSignificantDigit(exact.digits);
    const int significantEnd = first < 0 ? exact.pointPosition : first + kFixedPrecision;
    const int kept = std::min(exact.pointPosition + decimals, significantEnd);
    const DecimalExpansion rounded = roundToDigits(exact, kept);

    const bool showsAsZero = rounded.digits.find_first_not_of('0') == std::string::npos;
    const std::string sign = value < 0 && !showsAsZero ? "-" : "";
    if (rounded.pointPosition > kFixedPrecision) {
        const DecimalExpansion digits{exact.digits.substr(static_cast<std::size_t>(first)), exact.pointPosition - first};
        DecimalExpansion significant = roundToDigits(digits, kFixedPrecision);
        // As in the general form: a double is never written as a text that no
        // longer converts.
        if (std::fabs(value) <= DBL_MAX && overflowsDouble(significant))
            significant = truncateToDigits(digits, kFixedPrecision);
        significant.digits.resize(kFixedPrecision);  // a carry made "10000000000"
        return sign + exponentForm(significant.digits, significant.pointPosition - 1, decimalSeparator, true);
    }
    DecimalExpansion padded = rounded;
    padded.digits.resize(static_cast<std::size_t>(rounded.pointPosition + decimals), '0');
    return sign + fixedForm(padded, decimalSeparator);
}

} // namespace tarvelo
