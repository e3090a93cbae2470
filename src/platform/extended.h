#pragma once

namespace tarvelo {

// Extended-precision arithmetic (long double, rounding to nearest: the 80-bit
// format with GCC, Clang and MinGW on x86; with MSVC and on ARM64 macOS a long
// double is a double, and results carry that precision and range) whose
// faults become the program's errors rather than silent infinities and NaNs in a
// result box: an invalid operation (0/0, ∞ − ∞, 0 × ∞, the root of a negative) throws
// messages::kInvalidFloatOperation, a division of anything else by zero throws
// messages::kFloatDivideByZero, a finite result that overflows throws
// messages::kFloatOverflow. Write a formula in its order of evaluation and each
// operation is checked as it runs.
class Extended {
public:
    constexpr Extended(long double value = 0.0L) : value_(value) {}
    constexpr long double value() const { return value_; }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

private:
    long double value_;
};

Extended sqrt(Extended x);
Extended arctan(Extended x);

// pi in extended precision.
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

} // namespace tarvelo
