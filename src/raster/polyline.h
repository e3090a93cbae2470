#pragma once

#include "raster/geometry.h"

#include <array>
#include <span>

namespace tarvelo {

// The polyline along which slope and elevation are measured: segment i runs from
// vertex i to vertex i + 1, and at most kMaxSegments segments are held.
//
// The vertex after the last segment (vertex segmentCount()) is where the next
// segment starts: the point tool's press sets it, so a segment dragged elsewhere
// than the previous one ended moves that vertex. Clearing keeps the vertices and
// only forgets the segments.
class Polyline {
public:
    static constexpr int kMaxSegments = 10;
    static constexpr int kMaxVertices = kMaxSegments + 1;

    Polyline() = default;
    // The polyline through `vertices` in order (at most kMaxVertices; one or none
    // gives no segment, the first still being where the next segment starts).
    static Polyline through(std::span<const Point> vertices);

    int segmentCount() const { return segments_; }
    bool isFull() const { return segments_ == kMaxSegments; }
    // Vertex i for 0 ≤ i ≤ segmentCount().
    Point vertex(int i) const { return vertices_[static_cast<std::size_t>(i)]; }

    // Where the next segment starts; nothing once the polyline is full.
    void setNextStart(Point start);
    // Ends a segment at `end`; false, with nothing changed, once the polyline is full.
    bool append(Point end);
    void clear() { segments_ = 0; }

    friend bool operator==(const Polyline&, const Polyline&) = default;

private:
    std::array<Point, kMaxVertices> vertices_{};
    int segments_ = 0;
};

} // namespace tarvelo
