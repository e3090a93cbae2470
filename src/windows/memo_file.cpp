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

#include <span>

namespace tarvelo {

namespace {
constexpr char kLineEnd[] = "\r\n";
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
        throw Error(messages::inputOutputError(ioErrorCode(e.errorNumber())));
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
