/*
 * Turns "X,Y" texts into a DesignatedPolyline: it fills PointX and PointY in order and sets
 * PointCount to the number of segments. For example, three vertices give PointCount 2.
 */
#include "cli/polyline_arguments.h"

#include "cli/command_line.h"

namespace tarvelo::cli {

DesignatedPolyline polylineFromArguments(const std::vector<std::string>& vertices)
{
    // One more vertex than segments, since each segment joins two neighbouring vertices.
    constexpr std::size_t kMaxVertices = DesignatedPolyline::kMaxSegments + 1;
    if (vertices.size() > kMaxVertices)
        throw UsageError("at most " + std::to_string(kMaxVertices) + " vertices, got "
                         + std::to_string(vertices.size()));
    DesignatedPolyline polyline;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Point vertex = parseVertex(vertices[i]);
        polyline.PointX[i] = vertex.x;
        polyline.PointY[i] = vertex.y;
    }
    // Zero vertices and one vertex both give 0; otherwise the count is one less than the number of
    // vertices.
    polyline.PointCount = vertices.empty() ? 0 : static_cast<std::int32_t>(vertices.size()) - 1;
    return polyline;
}

} // namespace tarvelo::cli
