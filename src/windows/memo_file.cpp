#include "windows/memo_file.h"

#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/file_output.h"
#include "platform/messages.h"
#include "windows/command.h"
#include "windows/memo_box.h"
#include "windows/typed_file_name.h"
#include "windows/ui_seams.h"

#include <QByteArray>

#include <cerrno>
#include <span>

namespace tarvelo {

namespace {

constexpr char kLineEnd[] = "\r\n";

// The I/O error code of a failed system call, in the codes the messages know.
int ioErrorCode(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return messages::kIoAccessDenied;
    // A folder of the path that is missing or no folder at all: the path itself
    // is at fault, which the messages call an invalid file name.
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return messages::kIoInvalidFileName;
    case EMFILE:
    case ENFILE:
        return messages::kIoTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return messages::kIoDiskFull;
    default:
        return error;
    }
}

// A refusal without a system error is a denied access.
[[noreturn]] void throwIoError(int error)
{
    const int code = error == 0 ? messages::kIoAccessDenied : ioErrorCode(error);
    throw Error(messages::inputOutputError(code));
}

} // namespace

void saveMemoFile(const QStringList& lines, const QString& path)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLocal8Bit();
        bytes += kLineEnd;
    }
    // Written beside the target and renamed over it once synced, so a failed save
    // leaves any earlier file as it was; a FIFO or a device is written into.
    try {
        FileOutput file(path.toStdString(), SpecialTarget::WriteInto);
        file.write(std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        file.commit();
    } catch (const FileError& e) {
        throwIoError(e.errorNumber());
    }
}

void saveMemo(QWidget* parent, const MemoBox& memo)
{
    const QString typed = uiSeams().saveFileName(parent, QString::fromUtf16(kMemoFileFilter));
    // Cancel and an empty name both end here; the busy cursor has nothing to cover yet.
    if (typed.isEmpty())
        return;
    const QString path = withDefaultExtension(typed, QString::fromUtf16(kMemoFileSuffix));
    BusyCursor busy;
    saveMemoFile(memo.lines(), path);
}

} // namespace tarvelo
