/*
 * Parses command-line text into integers, vertices and polylines, throwing UsageError with the
 * offending text whenever an argument does not fit.
 */
#include "cli/command_line.h"

#include <charconv>

namespace tarvelo::cli {

int parseInteger(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12a" fails on ptr, and a value out of int's range fails on
    // ec.
    if (ec != std::errc() || ptr != end || text.empty())
        throw UsageError("not an integer: " + text);
    return value;
}

Point parseVertex(const std::string& text)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("a vertex is X,Y: " + text);
    // The split is at the first comma, so "3,4,5" fails in parseInteger on "4,5".
    return {parseInteger(text.substr(0, comma)), parseInteger(text.substr(comma + 1))};
}

std::vector<Point> verticesFromArguments(const std::vector<std::string>& vertices)
{
    constexpr auto kMaxVertices = static_cast<std::size_t>(Polyline::kMaxVertices);
    // The count is checked before any vertex is parsed, so too many vertices is the error reported
    // even when some of them are malformed.
    if (vertices.size() > kMaxVertices)
        throw UsageError("at most " + std::to_string(kMaxVertices) + " vertices, got "
                         + std::to_string(vertices.size()));
    std::vector<Point> points;
    for (const std::string& vertex : vertices)
        points.push_back(parseVertex(vertex));
    return points;
}

Polyline polylineFromArguments(const std::vector<std::string>& vertices)
{
    return Polyline::through(verticesFromArguments(vertices));
}

} // namespace tarvelo::cli
