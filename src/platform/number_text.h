#pragma once

#include <string>
#include <string_view>

namespace tarvelo {

// The decimal separator of the user's locale (LC_NUMERIC), '.' in the C locale.
char localeDecimalSeparator();

// Text to number as the settings and the result boxes convert it: optional blanks,
// an optional sign, digits with `decimalSeparator`, an optional exponent (E or e,
// optional sign, digits), optional blanks, and nothing else. A value too large for
// a double fails too. Throws Error with messages::notAFloat(text).
double parseFloat(std::string_view text, char decimalSeparator = localeDecimalSeparator());

// The shortest general form with at most 15 significant digits, no thousands
// separators: 120, 25000, 0.5, 0.333333333333333; very large or very small values
// in exponent form (1E20, 1E-7): fixed notation from 1E-5 up to 15 integer digits.
// Rounds half away from zero; NaN and infinities give "NAN", "INF", "-INF".
std::string formatGeneral(double value, char decimalSeparator = localeDecimalSeparator());

// The fixed form of the result boxes: `decimals` digits after the separator, the
// value rounded once to at most 10 significant digits or `decimals` decimals,
// whichever keeps fewer, half away from zero, and padded with zeros; never "-0.00".
// Values of more than 10 integer digits (after rounding) fall back to the exponent
// form with 10 significant digits and a signed exponent: 1.234567890E+15.
// `decimals` is taken in 0..18; NaN and infinities give "NAN", "INF", "-INF".
std::string formatFixed(long double value, int decimals, char decimalSeparator = localeDecimalSeparator());

} // namespace tarvelo
