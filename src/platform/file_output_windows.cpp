#include "platform/file_output.h"

#include "platform/file_error.h"
#include "platform/wide_path.h"
#include "platform/windows_api.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <limits>
#include <random>
#include <utility>

namespace tarvelo {

namespace {

constexpr int kScratchAttempts = 64;
// One WriteFile call takes a 32-bit length.
constexpr std::size_t kLargestWrite = std::numeric_limits<DWORD>::max();
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

[[noreturn]] void failWithLastError(const std::string& path, const char* step)
{
    throw FileError(errnoOfWindowsError(::GetLastError()), path, step);
}

// Everything up to the name: the folder with its separator, or a drive ("C:").
std::size_t nameStart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator != std::string::npos)
        return separator + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

std::string scratchName(const std::string& target)
{
    std::random_device random;
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), random(), 16).ptr;
    const std::size_t start = nameStart(target);
    return target.substr(0, start) + "." + target.substr(start) + "." + std::string(digits.data(), end);
}

// What exists under a name, judged on the open file so that a device name (NUL,
// CON, COM1, \\.\…) is seen for what it is.
struct Existing {
    bool exists = false;
    bool onDisk = false;
    DWORD attributes = 0;
};

Existing existingAt(const std::wstring& wide, const std::string& path)
{
    const HANDLE probe = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return {};
        failWithLastError(path, "open");
    }
    Existing found{true, ::GetFileType(probe) == FILE_TYPE_DISK, 0};
    BY_HANDLE_FILE_INFORMATION information{};
    if (found.onDisk && ::GetFileInformationByHandle(probe, &information))
        found.attributes = information.dwFileAttributes;
    ::CloseHandle(probe);
    return found;
}

} // namespace

// A link (a reparse point) is followed by the system to its final path; a plain
// file keeps its name as given. A dangling link is written as named.
std::string outputTarget(const std::string& path)
{
    const std::wstring wide = widePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const HANDLE file = ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            ::CloseHandle(file);
            return path;
        }
        if (length < final.size()) {
            final.resize(length);
            break;
        }
        final.resize(length + 1);
    }
    ::CloseHandle(file);
    return narrowPath(final);
}

FileOutput::FileOutput(std::string path, [[maybe_unused]] SpecialTarget special) : path_(std::move(path))
{
    target_ = outputTarget(path_);
    const Existing existing = existingAt(widePath(target_), path_);
    if (existing.exists && !existing.onDisk)
        throw FileError(EINVAL, path_, "open");
    if (existing.attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw FileError(EISDIR, path_, "open");
    // A rename could replace a read-only file; its protection is honoured instead.
    if (existing.attributes & FILE_ATTRIBUTE_READONLY)
        throw FileError(EACCES, path_, "open");
    openScratch(existing.exists, 0);
}

void FileOutput::openScratch(bool, unsigned)
{
    for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
        std::string name = scratchName(target_);
        const HANDLE file = ::CreateFileW(widePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            scratch_ = std::move(name);
            return;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            failWithLastError(path_, "create");
    }
    throw FileError(EEXIST, path_, "create");
}

void FileOutput::writeOut(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!::WriteFile(handleOf(handle_), bytes.data(), wanted, &written, nullptr))
            failWithLastError(path_, "write");
        if (written == 0)
            throw FileError(EIO, path_, "write");
        bytes = bytes.subspan(written);
    }
}

void FileOutput::finish()
{
    if (finished_)
        return;
    flush();
    if (!::FlushFileBuffers(handleOf(handle_)))
        failWithLastError(path_, "sync");
    const HANDLE file = handleOf(std::exchange(handle_, -1));
    if (!::CloseHandle(file))
        failWithLastError(path_, "close");
    finished_ = true;
}

// ReplaceFileW keeps the replaced file's attributes and security; a target that
// is not there (any more) takes the scratch file's name by a move instead.
void FileOutput::commit()
{
    finish();
    const std::wstring target = widePath(target_);
    const std::wstring scratch = widePath(scratch_);
    if (!::ReplaceFileW(target.c_str(), scratch.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            failWithLastError(path_, "replace");
        if (!::MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            failWithLastError(path_, "rename");
    }
    scratch_.clear();
    committed_ = true;
}

void FileOutput::discard() noexcept
{
    if (handle_ != -1)
        ::CloseHandle(handleOf(std::exchange(handle_, -1)));
    if (!scratch_.empty()) {
        try {
            ::DeleteFileW(widePath(std::exchange(scratch_, {})).c_str());
        } catch (const FileError&) {
            // The name was made from the target's, which converted.
        }
    }
}

} // namespace tarvelo
