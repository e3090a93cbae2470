#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tarvelo {

// A regular file open for reading at any offset. Opening never waits: a FIFO
// without a writer, a device or a folder is refused at once, not opened for
// reading. Failures throw FileError: the open's errno (on Windows, the errno
// value matching the system's error), EISDIR for a folder and EINVAL for any
// other file that is not a regular one. Paths are UTF-8 on Windows.
class FileInput {
public:
    explicit FileInput(const std::string& path);
    ~FileInput();
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }

    // Reads into `buffer` from `offset`, the whole buffer unless the file ends
    // first; gives the number of bytes read.
    std::size_t readAt(std::uint64_t offset, std::span<std::byte> buffer) const;

private:
    std::string path_;
    std::intptr_t handle_ = -1;   // a descriptor, or a Windows HANDLE
    std::uint64_t size_ = 0;
};

} // namespace tarvelo
