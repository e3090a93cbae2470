/*
 * Converts file paths between UTF-8 and UTF-16 for the Windows calls and maps Windows error codes
 * to errno values. Each conversion calls the API twice: first with no buffer to learn the length
 * in characters, then into a string of exactly that length, so the result holds no terminator.
 */
#include "platform/wide_path.h"

#include "platform/file_error.h"
#include "platform/windows_api.h"

#include <algorithm>
#include <cerrno>

namespace tarvelo {

std::wstring widePath(const std::string& path)
{
    // An empty path returns here, because a zero-length input makes the length call return 0,
    // which would be taken as invalid UTF-8 below.
    if (path.empty())
        return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                                             nullptr, 0);
    // MB_ERR_INVALID_CHARS makes the length call return 0 on a malformed byte sequence, reported
    // as FileError with EINVAL.
    if (length <= 0)
        throw FileError(EINVAL, path, "convert");
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), wide.data(),
                          length);
    return wide;
}

std::string narrowPath(const std::wstring& path)
{
    if (path.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0,
                                             nullptr, nullptr);
    // std::max keeps a failed length call (0) from turning into a huge size; the result is then an
    // empty string.
    std::string narrow(static_cast<std::size_t>(std::max(length, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), narrow.data(), length, nullptr,
                          nullptr);
    return narrow;
}

int errnoOfWindowsError(unsigned long error)
{
    // Sharing and lock violations count as EACCES like access denied, so callers see one
    // permission error; any code not listed gives EIO.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION:
        return EINVAL;
    default:
        return EIO;
    }
}

} // namespace tarvelo
