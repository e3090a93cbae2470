#pragma once

#include "raster/geometry.h"
#include "raster/polyline.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::cli {

// A command line that does not fit the command: main() says why on standard error
// and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "X,Y" as a vertex; a UsageError when it is not two integers.
Point parseVertex(const std::string& text);

// An integer argument, or a UsageError.
int parseInteger(const std::string& text);

// "X,Y" arguments as the vertices of a polyline: at most eleven (ten segments); more
// is a UsageError.
std::vector<Point> verticesFromArguments(const std::vector<std::string>& vertices);

// The same as the polyline through them: no vertex or one gives no segment.
Polyline polylineFromArguments(const std::vector<std::string>& vertices);

} // namespace tarvelo::cli
