// Number text: what parseFloat accepts, the C library reads as the same value;
// what the general and fixed forms write, parseFloat reads back to the digits the
// form keeps.

#include "platform/error.h"
#include "platform/messages.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using tarvelo::formatFixed;
using tarvelo::formatGeneral;
using tarvelo::parseFloat;

constexpr char kSeparator = '.';
constexpr double kFifteenDigits = 1e-14;  // relative: two units of the 15th digit
constexpr double kTenDigits = 1e-9;       // relative: two units of the 10th digit
constexpr int kMostDecimals = 18;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string withoutBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What parseFloat accepts, strtod (in the C locale, whose separator is '.') reads
// whole, to the same value.
void parseAgreesWithTheCLibrary(const std::string& text)
{
    std::optional<double> ours;
    try {
        ours = parseFloat(text, kSeparator);
    } catch (const tarvelo::Error& e) {
        // The message names the text (as far as a C string can carry it).
        require(std::strcmp(e.what(), tarvelo::messages::notAFloat(text).c_str()) == 0);
        return;
    }
    require(std::isfinite(*ours));
    const std::string core = withoutBlanks(text);
    char* end = nullptr;
    const double theirs = std::strtod(core.c_str(), &end);
    require(end == core.c_str() + core.size());
    require(theirs == *ours);
}

// Tolerance of a value read back: `relative` of its size, and never less than the
// step between the smallest doubles.
bool closeEnough(double back, double value, double relative, double absolute = 0)
{
    const double allowed = std::max({relative * std::fabs(value), absolute, 5e-324});
    return std::fabs(back - value) <= allowed;
}

void formsReadBack(double value)
{
    if (!std::isfinite(value))
        return;
    const std::string general = formatGeneral(value, kSeparator);
    const double back = parseFloat(general, kSeparator);
    require(closeEnough(back, value, kFifteenDigits));
    require(formatGeneral(back, kSeparator) == general);

    for (int decimals : {0, 1, 2, 4, kMostDecimals}) {
        const std::string fixed = formatFixed(value, decimals, kSeparator);
        const double fixedBack = parseFloat(fixed, kSeparator);
        require(closeEnough(fixedBack, value, kTenDigits, std::pow(10.0, -decimals)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    parseAgreesWithTheCLibrary(std::string(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        formsReadBack(value);
    }
    return 0;
}
