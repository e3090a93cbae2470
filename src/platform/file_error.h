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

// The platform's input/output error code (messages::inputOutputError) for a system
// error number: the codes with a message of their own where one fits, else the
// code of the platform's error of the same kind, never the raw number, whose
// values mean other things there (EIO is 5, the code of a denied access).
// 0, a refusal without a system error, is a denied access.
int ioErrorCode(int errorNumber);

} // namespace tarvelo
