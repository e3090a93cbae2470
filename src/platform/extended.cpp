#include "platform/extended.h"

#include "platform/error.h"
#include "platform/messages.h"

#include <cmath>
#include <string>

namespace tarvelo {
namespace {

[[noreturn]] void fail(std::string_view message)
{
    throw Error(std::string(message));
}

// The checks the floating-point unit made with its exceptions unmasked: a NaN made
// from numbers is an invalid operation, an infinity made from finite numbers an
// overflow. NaNs and infinities already in the operands pass through quietly.
Extended checked(long double result, long double a, long double b)
{
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b))
        fail(messages::kInvalidFloatOperation);
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
        fail(messages::kFloatOverflow);
    return result;
}

} // namespace

Extended operator+(Extended a, Extended b)
{
    return checked(a.value() + b.value(), a.value(), b.value());
}

Extended operator-(Extended a, Extended b)
{
    return checked(a.value() - b.value(), a.value(), b.value());
}

Extended operator*(Extended a, Extended b)
{
    return checked(a.value() * b.value(), a.value(), b.value());
}

Extended operator/(Extended a, Extended b)
{
    if (b.value() == 0.0L) {
        if (a.value() == 0.0L || std::isnan(a.value()))
            fail(messages::kInvalidFloatOperation);
        fail(messages::kFloatDivideByZero);
    }
    return checked(a.value() / b.value(), a.value(), b.value());
}

Extended sqrt(Extended x)
{
    // sqrt(-0) is -0, not a fault.
    if (x.value() < 0.0L)
        fail(messages::kInvalidFloatOperation);
    return std::sqrt(x.value());
}

Extended arctan(Extended x)
{
    return std::atan(x.value());
}

} // namespace tarvelo
