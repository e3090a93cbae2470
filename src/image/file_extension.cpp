/*
 * Splits a path at its last slash and gives the text after the name's last dot, either as typed or
 * in ASCII lower case.
 */
#include "image/file_extension.h"

#include <algorithm>
#include <cctype>

namespace tarvelo {

std::string extensionOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    // The name is cut out first so that a dot in a folder does not count: "a.b/c" gives "".
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string lowerExtensionOf(const std::string& path)
{
    std::string extension = extensionOf(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace tarvelo
