#include "platform/file_output.h"

#include "platform/file_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <random>
#include <utility>

namespace tarvelo {

namespace {

// Few, large write calls: a picture row by row would cost one call per row.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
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

// The file a chain of symbolic links ends at (which need not exist yet), so the
// file is replaced and the links stay.
std::string followLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        const std::string target = linkText(current, path);
        current = target.starts_with('/') ? target : folderOf(current) + "/" + target;
    }
    throw FileError(ELOOP, path, "resolve");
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

} // namespace

FileOutput::FileOutput(std::string path, SpecialTarget special) : path_(std::move(path))
{
    target_ = followLinks(path_);
    struct stat status {};
    const bool exists = ::stat(target_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        throw FileError(errno, path_, "stat");
    if (exists && S_ISDIR(status.st_mode))
        throw FileError(EISDIR, path_, "open");
    if (exists && !S_ISREG(status.st_mode)) {
        if (special == SpecialTarget::Refuse)
            throw FileError(EINVAL, path_, "open");
        descriptor_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (descriptor_ < 0)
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
        descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? kPrivateMode : kNewFileMode);
        if (descriptor_ >= 0) {
            scratch_ = std::move(name);
            break;
        }
        if (errno != EEXIST)
            throw FileError(errno, path_, "create");
    }
    if (descriptor_ < 0)
        throw FileError(EEXIST, path_, "create");
    if (replacing && ::fchmod(descriptor_, static_cast<mode_t>(mode)) != 0) {
        const int error = errno;
        discard();
        throw FileError(error, path_, "chmod");
    }
}

FileOutput::~FileOutput()
{
    if (!committed_)
        discard();
}

FileOutput::FileOutput(FileOutput&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)), scratch_(std::exchange(other.scratch_, {})),
      descriptor_(std::exchange(other.descriptor_, -1)), held_(std::move(other.held_)),
      finished_(other.finished_), committed_(other.committed_)
{
}

void FileOutput::write(std::span<const std::byte> bytes)
{
    if (held_.empty() && bytes.size() >= kBlockBytes) {
        writeOut(bytes);
        return;
    }
    held_.reserve(kBlockBytes);
    while (!bytes.empty()) {
        const std::size_t taken = std::min(kBlockBytes - held_.size(), bytes.size());
        held_.insert(held_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
        bytes = bytes.subspan(taken);
        if (held_.size() == kBlockBytes)
            flush();
    }
}

void FileOutput::flush()
{
    writeOut(held_);
    held_.clear();
}

// A short write is retried for the rest, so only a real error (a full disk, a
// file-size limit) ends the output.
void FileOutput::writeOut(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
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
    if (!scratch_.empty() && ::fsync(descriptor_) != 0)
        throw FileError(errno, path_, "sync");
    const int descriptor = std::exchange(descriptor_, -1);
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
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
    if (!scratch_.empty())
        ::unlink(std::exchange(scratch_, {}).c_str());
}

void commitAll(std::span<FileOutput> outputs)
{
    for (FileOutput& output : outputs)
        output.finish();
    for (FileOutput& output : outputs)
        output.commit();
}

} // namespace tarvelo
