#pragma once

#include <string>

namespace tarvelo::cli {

// Whether two outputs would write one file however they are spelled ("a.bmp"
// and "./a.bmp", a symbolic link and the file it points to, a dangling link and
// the file it would make); for files not made yet, judged by their folders and
// names.
bool nameSameFile(const std::string& first, const std::string& second);

} // namespace tarvelo::cli
