/*
 * Builds the user-facing message texts by putting a given name, path, extension or text into fixed
 * Japanese phrases; displayedMessage adds a closing period, notAFloat passes its text through
 * visibleText so an embedded NUL cannot cut the message short, and an I/O code with no phrase of
 * its own falls back to a generic text carrying the number.
 */
#include "platform/messages.h"

#include "platform/error.h"

namespace tarvelo {

std::string displayedMessage(const std::string& message)
{
    // Compared as unsigned bytes, so any UTF-8 ending (bytes of 0x80 and above) gets a period,
    // while '.', ',', '-', '!' or a space (all at most '.') do not; an empty message stays empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

namespace messages {

std::string notAFloat(std::string_view text)
{
    return "'" + visibleText(text) + "' は浮動小数点数ではありません";
}

std::string visibleText(std::string_view text)
{
    // A NUL would end the message wherever it is shown as a C string; it is shown
    // as the symbol that stands for it.
    constexpr std::string_view kNulSymbol = "\xE2\x90\x80"; // U+2400 in UTF-8
    std::string shown;
    // A lower bound only: each NUL grows from one byte to three.
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            shown += kNulSymbol;
        else
            shown += c;
    }
    return shown;
}

std::string cannotWrite(std::string_view name)
{
    return std::string(name) + " に書き込めません";
}

std::string cannotOpenFile(std::string_view path)
{
    return "ファイル " + std::string(path) + " は開けません";
}

std::string cannotCreateFile(std::string_view path)
{
    return "ファイル " + std::string(path) + " を作成できません";
}

std::string unknownExtension(std::string_view ext)
{
    return "拡張子 ." + std::string(ext) + " の画像形式は処理できません";
}

std::string inputOutputError(int code)
{
    switch (code) {
    case kIoFileNotFound:
        return "ファイルが見つかりません";
    case kIoInvalidFileName:
        return "不正なファイル名です";
    case kIoTooManyOpenFiles:
        return "オープンしたファイルが多すぎます";
    case kIoAccessDenied:
        return "ファイルへのアクセスが拒否されました";
    case kIoReadBeyondEnd:
        return "ファイルの末尾以降を読み込みました";
    case kIoDiskFull:
        return "ディスクがいっぱいです";
    case kIoNotANumber:
        return "入力値が数値ではありません";
    default:
        return "I/O エラー (" + std::to_string(code) + ")";
    }
}

} // namespace messages
} // namespace tarvelo
