#pragma once

#ifdef _WIN32

#include <string>

namespace tarvelo {

// Windows' side of the file functions: paths arrive as UTF-8 and the system
// takes UTF-16; its error codes are told to callers as errno values, as on POSIX.

// The path in UTF-16; FileError with EINVAL when it is not UTF-8.
std::wstring widePath(const std::string& path);
std::string narrowPath(const std::wstring& path);

// The errno value for a GetLastError code (EIO for one without a match).
int errnoOfWindowsError(unsigned long error);

} // namespace tarvelo

#endif
