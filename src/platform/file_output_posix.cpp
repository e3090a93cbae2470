#include "platform/file_output.h"

#include "platform/file_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/vfs.h>
#endif

#include <array>
#include <cerrno>
#include <charconv>
#include <random>
#include <utility>

namespace tarvelo {

namespace {

constexpr int kMaxLinkHops = 40;   // as the kernel allows
constexpr int kScratchAttempts = 64;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 07777;

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string linkText(const std::string& link, const std::string& path)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0)
            throw FileError(errno, path, "readlink");
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Whether the name lies in Linux's /proc. Its links stand for open descriptors
// (/proc/self/fd/N, where /dev/stdout leads), and their text is no name to write
// beside ("pipe:[…]", or a file the shell opened for appending); none of its
// entries is replaced by a rename. Other systems give descriptor names as
// devices, which are special targets anyway.
bool isOnProc([[maybe_unused]] const std::string& path)
{
#ifdef __linux__
    constexpr auto kProcFilesystem = 0x9fa0;   // PROC_SUPER_MAGIC
    struct statfs filesystem {};
    return ::statfs(folderOf(path).c_str(), &filesystem) == 0 && filesystem.f_type == kProcFilesystem;
#else
    return false;
#endif
}

std::string scratchName(const std::string& target)
{
    std::random_device random;
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), random(), 16).ptr;
    return folderOf(target) + "/." + nameOf(target) + "." + std::string(digits.data(), end);
}

// Best effort: the rename is done and cannot be undone, so a failure here is no
// failure of the save; it only makes the new name durable sooner.
void syncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

int descriptorOf(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

std::string outputTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) || isOnProc(current))
            return current;
        const std::string target = linkText(current, path);
        current = target.starts_with('/') ? target : folderOf(current) + "/" + target;
    }
    throw FileError(ELOOP, path, "resolve");
}

FileOutput::FileOutput(std::string path, SpecialTarget special) : path_(std::move(path))
{
    target_ = outputTarget(path_);
    struct stat status {};
    const bool exists = ::stat(target_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        throw FileError(errno, path_, "stat");
    if (exists && S_ISDIR(status.st_mode))
        throw FileError(EISDIR, path_, "open");
    const bool throughDescriptor = isOnProc(target_);
    if (throughDescriptor && !exists)
        throw FileError(ENOENT, path_, "open");
    if (throughDescriptor || (exists && !S_ISREG(status.st_mode))) {
        if (special == SpecialTarget::Refuse)
            throw FileError(EINVAL, path_, "open");
        // Appending, a regular file behind a descriptor keeps what the shell and
        // the program put there before; a FIFO or a device takes it as it comes.
        handle_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
        if (handle_ < 0)
            throw FileError(errno, path_, "open");
        return;
    }
    // A rename could replace a read-only file; its protection is honoured instead.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileError(errno, path_, "open");
    openScratch(exists, status.st_mode & kPermissionBits);
}

void FileOutput::openScratch(bool replacing, unsigned mode)
{
    for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
        std::string name = scratchName(target_);
        // A new file takes its mode from the umask, through the kernel.
        handle_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? kPrivateMode : kNewFileMode);
        if (handle_ >= 0) {
            scratch_ = std::move(name);
            break;
        }
        if (errno != EEXIST)
            throw FileError(errno, path_, "create");
    }
    if (handle_ < 0)
        throw FileError(EEXIST, path_, "create");
    if (replacing && ::fchmod(descriptorOf(handle_), static_cast<mode_t>(mode)) != 0) {
        const int error = errno;
        discard();
        throw FileError(error, path_, "chmod");
    }
}

// A short write is retried for the rest, so only a real error (a full disk, a
// file-size limit) ends the output.
void FileOutput::writeOut(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptorOf(handle_), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw FileError(written < 0 ? errno : EIO, path_, "write");
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void FileOutput::finish()
{
    if (finished_)
        return;
    flush();
    // A special target (a FIFO, a device) has nothing to sync.
    if (!scratch_.empty() && ::fsync(descriptorOf(handle_)) != 0)
        throw FileError(errno, path_, "sync");
    const int descriptor = descriptorOf(std::exchange(handle_, -1));
    if (::close(descriptor) != 0 && !scratch_.empty())
        throw FileError(errno, path_, "close");
    finished_ = true;
}

void FileOutput::commit()
{
    finish();
    if (!scratch_.empty()) {
        if (::rename(scratch_.c_str(), target_.c_str()) != 0)
            throw FileError(errno, path_, "rename");
        scratch_.clear();
        syncFolder(folderOf(target_));
    }
    committed_ = true;
}

void FileOutput::discard() noexcept
{
    if (handle_ >= 0)
        ::close(descriptorOf(std::exchange(handle_, -1)));
    if (!scratch_.empty())
        ::unlink(std::exchange(scratch_, {}).c_str());
}

} // namespace tarvelo
