#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tarvelo {

class MemoBox;

// The file-dialog filter of the memo file; a name typed without an extension gets
// `kMemoFileSuffix`.
inline constexpr char16_t kMemoFileFilter[] = u"テキストファイル(*.TXT) (*.txt)";
inline constexpr char16_t kMemoFileSuffix[] = u"txt";

// Writes the lines, each followed by CR LF, in the locale's narrow encoding; an
// empty list gives an empty file. The text goes to a file beside `path` that
// replaces it only once complete, so a failed save leaves any earlier file as it
// was and leaves nothing new behind. Throws Error with the I/O error message.
void saveMemoFile(const QStringList& lines, const QString& path);

// The command that saves the memo: asks for a name (cancel does nothing), then
// writes the memo's lines there under the busy cursor. Errors propagate.
void saveMemo(QWidget* parent, const MemoBox& memo);

} // namespace tarvelo
