#include "platform/file_input.h"

#include "platform/file_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvelo {

namespace {

int refusalOf(mode_t mode)
{
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

} // namespace

FileInput::FileInput(const std::string& path) : path_(path)
{
    // The type is judged before opening, so that no device is opened at all; the
    // open itself never waits on a FIFO, and the type is judged again on what was
    // opened in case the name changed in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw FileError(errno, path, "stat");
    if (!S_ISREG(status.st_mode))
        throw FileError(refusalOf(status.st_mode), path, "open");
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        throw FileError(errno, path, "open");
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = S_ISREG(status.st_mode) ? errno : refusalOf(status.st_mode);
        ::close(descriptor);
        throw FileError(error, path, "open");
    }
    handle_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
}

FileInput::~FileInput()
{
    ::close(static_cast<int>(handle_));
}

std::size_t FileInput::readAt(std::uint64_t offset, std::span<std::byte> buffer) const
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::pread(static_cast<int>(handle_), buffer.data() + done, buffer.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError(errno, path_, "read");
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace tarvelo
