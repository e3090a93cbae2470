#include "platform/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tarvelo {
namespace {

constexpr int kLimbBits = 32;
constexpr std::uint64_t kLimbBase = std::uint64_t{1} << kLimbBits;
constexpr std::uint32_t kChunkBase = 1'000'000'000;   // nine decimal digits, below one limb
constexpr int kChunkDigits = 9;

// A non-negative integer of any size: 32-bit limbs, least significant first, no
// zero limb at the top (zero has none).
class Natural {
public:
    void multiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> kLimbBits;
        }
        if (carry)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }

    void add(std::uint32_t term)
    {
        std::uint64_t carry = term;
        for (std::size_t i = 0; carry && i < limbs_.size(); ++i) {
            const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> kLimbBits;
        }
        if (carry)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // Divides in place and gives the remainder.
    std::uint32_t divideBy(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const std::uint64_t current = (remainder << kLimbBits) | *limb;
            *limb = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void shiftLeft(int bits)
    {
        const int whole = bits / kLimbBits;
        const int part = bits % kLimbBits;
        if (part) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (kLimbBits - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0);
        trim();
    }

    // Drops the lowest `bits` bits.
    void shiftRight(int bits)
    {
        const std::size_t whole = static_cast<std::size_t>(bits / kLimbBits);
        const int part = bits % kLimbBits;
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(std::min(whole, limbs_.size())));
        if (part) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (kLimbBits - part) : 0;
                limbs_[i] = (limbs_[i] >> part) | high;
            }
        }
        trim();
    }

    bool isZero() const { return limbs_.empty(); }

    // Decimal digits without leading zeros; "" for zero.
    std::string decimal() const
    {
        Natural rest = *this;
        std::string reversed;
        while (!rest.isZero()) {
            std::uint32_t chunk = rest.divideBy(kChunkBase);
            for (int i = 0; i < kChunkDigits; ++i, chunk /= 10)
                reversed.push_back(static_cast<char>('0' + chunk % 10));
        }
        reversed.erase(reversed.find_last_not_of('0') + 1);
        return {reversed.rbegin(), reversed.rend()};
    }

private:
    void trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// The integer significand of `magnitude` and its binary exponent:
// magnitude = significand · 2^exponent, exactly.
template <typename Float>
Natural significandOf(Float magnitude, int& exponent)
{
    static_assert(std::numeric_limits<Float>::radix == 2, "the expansion is of a binary fraction");
    constexpr int kDigits = std::numeric_limits<Float>::digits;
    // frexp scales exactly, denormals included: the fraction keeps every bit.
    Float whole = std::ldexp(std::frexp(magnitude, &exponent), kDigits);
    exponent -= kDigits;
    // Peeled off 32 bits at a time: each step is exact on integers of the format.
    std::vector<std::uint32_t> limbs;
    while (whole > 0) {
        const Float low = std::fmod(whole, static_cast<Float>(kLimbBase));
        limbs.push_back(static_cast<std::uint32_t>(low));
        whole = (whole - low) / static_cast<Float>(kLimbBase);
    }
    Natural significand;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        significand.shiftLeft(kLimbBits);
        significand.add(*limb);
    }
    return significand;
}

template <typename Float>
DecimalExpansion expand(Float magnitude, int fractionDigits)
{
    int exponent = 0;
    Natural scaled = significandOf(magnitude, exponent);
    // A value with 2^-k as its lowest bit has exactly k fraction digits; those
    // beyond the ones asked for are zeros or cut, so only the fewer are worked out.
    const int worked = exponent >= 0 ? 0 : std::min(fractionDigits, -exponent);
    for (int i = 0; i < worked; ++i)
        scaled.multiplyBy(10);
    if (exponent >= 0)
        scaled.shiftLeft(exponent);
    else
        scaled.shiftRight(-exponent);

    std::string digits = scaled.decimal();
    if (static_cast<int>(digits.size()) < worked)
        digits.insert(0, static_cast<std::size_t>(worked) - digits.size(), '0');
    const int integerDigits = static_cast<int>(digits.size()) - worked;
    // Leading zeros of the integer part go; the fraction keeps its own.
    const std::size_t firstInteger = std::min(digits.find_first_not_of('0'), static_cast<std::size_t>(integerDigits));
    digits.erase(0, firstInteger);
    digits.resize(digits.size() + static_cast<std::size_t>(fractionDigits - worked), '0');
    return {digits, integerDigits - static_cast<int>(firstInteger)};
}

} // namespace

DecimalExpansion exactDecimal(long double magnitude, int fractionDigits)
{
    return expand(magnitude, fractionDigits);
}

DecimalExpansion exactDecimal(double magnitude, int fractionDigits)
{
    return expand(magnitude, fractionDigits);
}

} // namespace tarvelo
