#include "raster/line_walk.h"

#include <algorithm>
#include <cstdlib>

namespace tarvelo {

namespace {

// The first step in [low, high] at which `reached` holds, for a `reached` that
// stays true once it holds; high + 1 when it never does.
template <typename Predicate>
long long firstStepWhere(long long low, long long high, Predicate reached)
{
    long long end = high + 1;
    while (low < end) {
        const long long middle = low + (end - low) / 2;
        if (reached(middle))
            end = middle;
        else
            low = middle + 1;
    }
    return end;
}

// The steps of [0, count) at which start + sign · step lies in [0, limit).
bool axisStepsInside(long long start, int sign, long long limit, long long count, long long& low, long long& high)
{
    low = 0;
    high = count - 1;
    if (sign > 0) {
        low = std::max(low, -start);
        high = std::min(high, limit - 1 - start);
    } else {
        low = std::max(low, start - (limit - 1));
        high = std::min(high, start);
    }
    return low <= high;
}

} // namespace

LineSteps::LineSteps(Point from, Point to)
{
    // 64-bit differences: vertices may lie anywhere in the 32-bit range.
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    xMajor_ = dx > dy;
    majorStart_ = xMajor_ ? from.x : from.y;
    minorStart_ = xMajor_ ? from.y : from.x;
    majorSign_ = xMajor_ ? sx : sy;
    minorSign_ = xMajor_ ? sy : sx;
    major_ = xMajor_ ? dx : dy;
    minor_ = xMajor_ ? dy : dx;
}

std::uint64_t LineSteps::errorAfter(long long step) const
{
    // Unsigned 64 bits hold it: vertices are ints, so major_ < 2^32, minor_ <= major_,
    // and steps lie in [0, major_]; then ⌊major / 2⌋ + step · minor + major − 1
    // < 2^31 + (2^32 − 1)² + 2^32 < 2^64 (the largest case is 2^64 − 2^32 + 2^31).
    return static_cast<std::uint64_t>(major_ / 2)
         + static_cast<std::uint64_t>(step) * static_cast<std::uint64_t>(minor_);
}

long long LineSteps::minorStepsAfter(long long step) const
{
    const auto major = static_cast<std::uint64_t>(major_);
    const std::uint64_t stepsCeiling = (errorAfter(step) + major - 1) / major;
    return stepsCeiling > 0 ? static_cast<long long>(stepsCeiling - 1) : 0;
}

Point LineSteps::pixelAt(long long step) const
{
    const int along = static_cast<int>(majorStart_ + majorSign_ * step);
    const int across = static_cast<int>(minorStart_ + minorSign_ * minorStepsAfter(step));
    return xMajor_ ? Point{along, across} : Point{across, along};
}

std::optional<LineSteps::Range> LineSteps::stepsInside(int width, int height) const
{
    const long long majorLimit = xMajor_ ? width : height;
    const long long minorLimit = xMajor_ ? height : width;
    long long low = 0;
    long long high = 0;
    if (major_ == 0 || minorLimit <= 0 || !axisStepsInside(majorStart_, majorSign_, majorLimit, major_, low, high))
        return std::nullopt;

    // Along the shorter axis the walk only moves one way, so "not yet in" and
    // "already past" each hold on one end of the steps.
    auto across = [&](long long step) { return minorStart_ + minorSign_ * minorStepsAfter(step); };
    auto reached = [&](long long step) { return minorSign_ > 0 ? across(step) >= 0 : across(step) < minorLimit; };
    auto passed = [&](long long step) { return minorSign_ > 0 ? across(step) >= minorLimit : across(step) < 0; };
    const long long first = firstStepWhere(low, high, reached);
    const long long last = firstStepWhere(low, high, passed) - 1;
    if (first > last)
        return std::nullopt;
    return Range{first, last};
}

} // namespace tarvelo
