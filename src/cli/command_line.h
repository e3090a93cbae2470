#pragma once

#include "raster/geometry.h"
#include "raster/polyline.h"

#include <optional>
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

// "X,Y" arguments as the designated polyline: one vertex each, at most eleven (ten
// segments); more is a UsageError. No vertex or one gives no segment.
Polyline polylineFromArguments(const std::vector<std::string>& vertices);

// A setting given as text, converted as the settings file converts it (an Error
// with messages::notAFloat when it is no number); `fallback` when not given.
double settingOr(const std::optional<std::string>& text, double fallback);

} // namespace tarvelo::cli
