#pragma once

#include <array>
#include <cstdint>

namespace tarvelo {

// The designated polyline: vertices 0 to PointCount are valid, so it holds at most
// kMaxSegments segments; segment i runs from vertex i to vertex i + 1.
struct DesignatedPolyline {
    static constexpr int kMaxSegments = 10;
    std::array<std::int32_t, kMaxSegments + 1> PointX{};
    std::array<std::int32_t, kMaxSegments + 1> PointY{};
    std::int32_t PointCount = 0;
};

} // namespace tarvelo
