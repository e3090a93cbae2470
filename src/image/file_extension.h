#pragma once

#include <string>

namespace tarvelo {

// What follows the last dot of the file's name, as typed; "" for a name without one.
std::string extensionOf(const std::string& path);

// The extension in lower case (ASCII), for comparing names whose case does not matter.
std::string lowerExtensionOf(const std::string& path);

} // namespace tarvelo
