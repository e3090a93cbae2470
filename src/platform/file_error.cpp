#include "platform/file_error.h"

#include "platform/messages.h"

#include <cerrno>
#include <cstring>

namespace tarvelo {

FileError::FileError(int errorNumber, const std::string& path, const std::string& step)
    : std::runtime_error(step + " " + path + ": " + std::strerror(errorNumber)), errorNumber_(errorNumber), path_(path)
{
}

namespace {

// The platform's codes for errors without a message of their own.
constexpr int kIoInvalidHandle = 6;
constexpr int kIoNotEnoughMemory = 8;
constexpr int kIoNotReady = 21;
constexpr int kIoWriteFault = 29;
constexpr int kIoGeneralFailure = 31;
constexpr int kIoSharingViolation = 32;
constexpr int kIoFileExists = 80;
constexpr int kIoInvalidParameter = 87;
constexpr int kIoOperationAborted = 995;

} // namespace

int ioErrorCode(int errorNumber)
{
    switch (errorNumber) {
    case 0:
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return messages::kIoAccessDenied;
    // A folder of the path that is missing or no folder at all: the path itself is
    // at fault, which the messages call an invalid file name.
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return messages::kIoInvalidFileName;
    case EMFILE:
    case ENFILE:
        return messages::kIoTooManyOpenFiles;
    case ENOSPC:
#ifdef EDQUOT // not a Windows error
    case EDQUOT:
#endif
    case EFBIG:
        return messages::kIoDiskFull;
    case EIO:
        return kIoWriteFault;
    case EINTR:
        return kIoOperationAborted;
    case EBUSY:
        return kIoSharingViolation;
    case EEXIST:
        return kIoFileExists;
    case ENXIO:
    case ENODEV:
        return kIoNotReady;
    case EINVAL:
        return kIoInvalidParameter;
    case EBADF:
        return kIoInvalidHandle;
    case ENOMEM:
        return kIoNotEnoughMemory;
    default:
        return kIoGeneralFailure;
    }
}

} // namespace tarvelo
