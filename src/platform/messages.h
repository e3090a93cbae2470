#pragma once

#include <string>
#include <string_view>

// The system's own message texts.
namespace tarvelo::messages {

inline constexpr std::string_view kInvalidFloatOperation = "不正な浮動小数点数演算命令";
inline constexpr std::string_view kFloatDivideByZero = "0 による浮動小数点数除算";
inline constexpr std::string_view kFloatOverflow = "浮動小数点数のオーバーフロー";
inline constexpr std::string_view kInvalidBitmap = "ビットマップイメージが不正です";
inline constexpr std::string_view kOutOfMemory = "メモリが不足しています";
inline constexpr std::string_view kClipboardUnavailable = "クリップボードを開くことができません";
inline constexpr std::string_view kBrowserLaunchFailed = "Couldn't launch default browser";

std::string notAFloat(std::string_view text);          // '%s' は浮動小数点数ではありません, NUL shown as ␀
// The text as a message shows it: each NUL as "␀" (U+2400), the rest as it is.
std::string visibleText(std::string_view text);
std::string cannotWrite(std::string_view name);        // %s に書き込めません
std::string cannotOpenFile(std::string_view path);     // ファイル %s は開けません
std::string cannotCreateFile(std::string_view path);   // ファイル %s を作成できません
std::string unknownExtension(std::string_view ext);    // 拡張子 .%s の画像形式は処理できません
std::string inputOutputError(int code);                // by the platform's I/O error code

// Input/output error codes with a message of their own.
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoInvalidFileName = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoReadBeyondEnd = 100;
inline constexpr int kIoDiskFull = 101;
inline constexpr int kIoNotANumber = 106;

} // namespace tarvelo::messages
