/*
 * Opens a regular file for reading at any offset through the Windows API, converting the UTF-8
 * path to a wide one. Failures become FileError, with an errno mapped from the system's error. The
 * size is read once, at opening. Each readAt passes its own offset, so a read never depends on an
 * earlier seek.
 */
#include "platform/file_input.h"

#include "platform/file_error.h"
#include "platform/wide_path.h"
#include "platform/windows_api.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace tarvelo {

namespace {

// One ReadFile call takes a 32-bit length.
constexpr std::size_t kLargestRead = std::numeric_limits<DWORD>::max();

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

[[noreturn]] void failWithLastError(const std::string& path, const char* step)
{
    throw FileError(errnoOfWindowsError(::GetLastError()), path, step);
}

} // namespace

FileInput::FileInput(const std::string& path) : path_(path)
{
    const std::wstring wide = widePath(path);
    // A folder is told apart before opening: opening one needs other flags.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // When the attributes cannot be read, CreateFileW below is left to fail with the system's own
    // error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw FileError(EISDIR, path, "open");
    // The sharing flags let other programs keep writing, renaming or deleting the file while it is
    // open.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        failWithLastError(path, "open");
    // A device (NUL, CON, COM1) or a pipe is no file to read a picture from.
    LARGE_INTEGER size{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        throw FileError(EINVAL, path, "open");
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    size_ = static_cast<std::uint64_t>(size.QuadPart);
}

FileInput::~FileInput()
{
    ::CloseHandle(handleOf(handle_));
}

std::size_t FileInput::readAt(std::uint64_t offset, std::span<std::byte> buffer) const
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        // The 64-bit position is split in two: 0x1'0000'0010 gives Offset 0x10 and OffsetHigh 1.
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min(buffer.size() - done, kLargestRead));
        DWORD got = 0;
        if (!::ReadFile(handleOf(handle_), buffer.data() + done, wanted, &got, &at)) {
            // Reading at or past the end can report this error instead of zero bytes; either way
            // the loop ends with a short count.
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            failWithLastError(path_, "read");
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace tarvelo
