#include "platform/file_error.h"

#include <cstring>

namespace tarvelo {

FileError::FileError(int errorNumber, const std::string& path, const std::string& step)
    : std::runtime_error(step + " " + path + ": " + std::strerror(errorNumber)), errorNumber_(errorNumber), path_(path)
{
}

} // namespace tarvelo
