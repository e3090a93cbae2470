#pragma once

#include "raster/geometry.h"

#include <cstdint>
#include <optional>

namespace tarvelo {

// The straight line from `from` toward `to` as the one stepping rule walks it:
// `from` first, `to` never, max(|dx|, |dy|) pixels in all. Drawn lines and every
// walk along a segment use it, so that a walk along a drawn line meets exactly
// the pixels that were drawn.
//
// Step k moves k pixels along the longer axis. The running error term starts at
// half the longer difference and gains the shorter one each step; the shorter
// axis moves whenever it exceeds the longer one. After k steps it has moved
// ceil((⌊major / 2⌋ + k · minor) / major) − 1 pixels (never fewer than 0), so a
// walk can start at any step: a line between far points only walks the pixels
// that can matter.
class LineSteps {
public:
    LineSteps(Point from, Point to);

    // The number of pixels the walk visits.
    long long count() const { return major_; }
    Point pixelAt(long long step) const;

    // The first and last step whose pixels lie in [0, width) × [0, height); a
    // straight line meets a rectangle in one stretch. Nothing when it misses.
    struct Range {
        long long first;
        long long last;
    };
    std::optional<Range> stepsInside(int width, int height) const;

    // Visits steps first..last in order: `visit(x, y, step)` gets each pixel
    // (int x, int y, long long step) and returns false to stop.
    template <typename Visit>
    void walk(long long first, long long last, Visit&& visit) const;

private:
    // ⌊major / 2⌋ + step · minor, the error term before its reductions.
    std::uint64_t errorAfter(long long step) const;
    long long minorStepsAfter(long long step) const;

    bool xMajor_;
    long long majorStart_, minorStart_;
    int majorSign_, minorSign_;
    long long major_, minor_;
};

template <typename Visit>
void LineSteps::walk(long long first, long long last, Visit&& visit) const
{
    if (first > last)
        return;
    long long moved = minorStepsAfter(first);
    // The error term as the stepping from step 0 would have left it: at most
    // `major_`, and never below zero, since `moved` · major_ stays under it.
    long long error = static_cast<long long>(errorAfter(first)
                                             - static_cast<std::uint64_t>(major_) * static_cast<std::uint64_t>(moved));
    // Pixels of a walk lie between its ends, so each coordinate fits an int.
    int along = static_cast<int>(majorStart_ + majorSign_ * first);
    int across = static_cast<int>(minorStart_ + minorSign_ * moved);
    for (long long step = first; step <= last; ++step) {
        const bool goOn = xMajor_ ? visit(along, across, step) : visit(across, along, step);
        if (!goOn)
            return;
        error += minor_;
        if (error > major_) {
            error -= major_;
            across += minorSign_;
        }
        along += majorSign_;
    }
}

// Every pixel of the walk from `from` toward `to`, in order.
template <typename Visit>
void walkLine(Point from, Point to, Visit&& visit)
{
    const LineSteps line(from, to);
    line.walk(0, line.count() - 1, visit);
}

} // namespace tarvelo
