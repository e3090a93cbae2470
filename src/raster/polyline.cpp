/*
 * Fills the polyline's fixed vertex array: setNextStart writes vertex segments_, and append first
 * advances segments_ and then writes the segment's end there.
 */
#include "raster/polyline.h"

#include <cassert>

namespace tarvelo {

Polyline Polyline::through(std::span<const Point> vertices)
{
    assert(vertices.size() <= static_cast<std::size_t>(kMaxVertices));
    Polyline polyline;
    if (vertices.empty())
        return polyline;
    polyline.setNextStart(vertices.front());
    for (const Point vertex : vertices.subspan(1))
        polyline.append(vertex);
    return polyline;
}

void Polyline::setNextStart(Point start)
{
    if (!isFull())
        vertices_[static_cast<std::size_t>(segments_)] = start;
}

bool Polyline::append(Point end)
{
    // A full polyline already uses every vertex slot, so refusing here keeps the index inside the
    // array.
    if (isFull())
        return false;
    ++segments_;
    vertices_[static_cast<std::size_t>(segments_)] = end;
    return true;
}

} // namespace tarvelo
