#include "windows/memo_file.h"

#include "platform/error.h"
#include "platform/messages.h"
#include "windows/command.h"
#include "windows/memo_box.h"
#include "windows/typed_file_name.h"
#include "windows/ui_seams.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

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

// Some refusals of QSaveFile (an existing file it may not replace) come without
// a system error; they are all a denied access.
[[noreturn]] void throwIoError(int error)
{
    const int code = error == 0 ? messages::kIoAccessDenied : ioErrorCode(error);
    throw Error(messages::inputOutputError(code));
}

} // namespace

void saveMemoFile(const QStringList& lines, const QString& path)
{
    // A folder of that name cannot be replaced by a file.
    if (QFileInfo(path).isDir())
        throwIoError(EISDIR);

    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLocal8Bit();
        bytes += kLineEnd;
    }

    // Unbuffered, so a short write shows at once: a buffered QSaveFile can commit a
    // file cut short by a full disk as if all went well.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throwIoError(errno);
    // A short write is retried; the retry fails with the reason (a full disk).
    for (qint64 written = 0; written < bytes.size();) {
        errno = 0;
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            throwIoError(errno);
        written += count;
    }
    errno = 0;
    if (!file.commit())
        throwIoError(errno);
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
