#pragma once

#include <stdexcept>
#include <string>

namespace tarvelo {

// A file that could not be opened, read or written: the system's error number
// (errno) and the path as the caller gave it. Each caller turns it into its own
// message; the text here is for logs only.
class FileError : public std::runtime_error {
public:
    FileError(int errorNumber, const std::string& path, const std::string& step);

    int errorNumber() const { return errorNumber_; }
    const std::string& path() const { return path_; }

private:
    int errorNumber_;
    std::string path_;
};

} // namespace tarvelo
