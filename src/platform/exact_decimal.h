#pragma once

#include <string>

namespace tarvelo {

// The decimal digits of a finite, non-negative value: `digits` holds every digit
// from the first integer digit, `pointPosition` counts the integer digits.
struct DecimalExpansion {
    std::string digits;
    int pointPosition = 0;
};

// The exact decimal value of a binary floating-point number, cut (never rounded)
// after `fractionDigits` digits behind the point and padded with zeros to them;
// the integer part has no leading zeros. Every binary fraction has a finite
// decimal expansion, so with enough fraction digits nothing is cut and the
// callers round as they need. Worked out here with integers rather than by the
// library's to_chars, which some libraries give only a double's precision for a
// long double.
DecimalExpansion exactDecimal(long double magnitude, int fractionDigits);
DecimalExpansion exactDecimal(double magnitude, int fractionDigits);

} // namespace tarvelo
