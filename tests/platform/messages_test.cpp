/*
 * Checks the message texts users see: displayedMessage decides whether a message gets a trailing
 * full stop, inputOutputError gives each I/O code its text, and ioErrorCode turns a system error
 * number into such a code before the text is looked up. Each table row runs as its own named test.
 */
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace tarvelo {
namespace {

struct DisplayCase {
    const char* name;
    std::string message;
    std::string shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayedMessage : public testing::TestWithParam<DisplayCase> {};

// The stop is added only when the last byte sorts above '.': '7' and the UTF-8 end of a Japanese
// message are above it, ')' is below, '.' is equal, and an empty message has no last byte, so it
// stays unchanged.
TEST_P(DisplayedMessage, AppendsAFullStopAboveFullStop)
{
    EXPECT_EQ(displayedMessage(GetParam().message), GetParam().shown);
}

const DisplayCase kDisplayed[] = {
    {"Japanese", std::string(messages::kFloatOverflow), std::string(messages::kFloatOverflow) + "."},
    {"ConversionError", messages::notAFloat("1,5"), "'1,5' は浮動小数点数ではありません."},
    {"ClosingBracketSortsBelowFullStop", "I/O エラー (5)", "I/O エラー (5)"},
    {"UnknownIoCode", messages::inputOutputError(5000), "I/O エラー (5000)"},
    {"EnglishLetter", std::string(messages::kBrowserLaunchFailed), "Couldn't launch default browser."},
    {"EndsInFullStop", "done.", "done."},
    {"EndsInDigit", "code 7", "code 7."},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, DisplayedMessage, testing::ValuesIn(kDisplayed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputOutputError, KnownCodesHaveTheirOwnText)
{
    EXPECT_EQ(messages::inputOutputError(messages::kIoFileNotFound), "ファイルが見つかりません");
    EXPECT_EQ(messages::inputOutputError(messages::kIoDiskFull), "ディスクがいっぱいです");
    EXPECT_EQ(messages::inputOutputError(5), "ファイルへのアクセスが拒否されました");
    // A code with no text of its own falls back to its number in brackets, as 42 here.
    EXPECT_EQ(messages::inputOutputError(42), "I/O エラー (42)");
}

// A system error becomes the message of the platform's error of its kind; the raw
// number never reaches the messages, whose codes mean other things (EIO is 5, a
// denied access; EINTR 4, too many open files).
struct SystemErrorCase {
    const char* name;
    int errorNumber;
    const char* message;
};

void PrintTo(const SystemErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

// Several error numbers share one text: EACCES and EROFS, ENOENT and ENOTDIR, ENOSPC and EFBIG; 0
// also reads as a denied access.
const SystemErrorCase kSystemErrors[] = {
    {"NoSystemError", 0, "ファイルへのアクセスが拒否されました"},
    {"Permission", EACCES, "ファイルへのアクセスが拒否されました"},
    {"ReadOnlyFileSystem", EROFS, "ファイルへのアクセスが拒否されました"},
    {"MissingFolder", ENOENT, "不正なファイル名です"},
    {"FolderIsAFile", ENOTDIR, "不正なファイル名です"},
    {"TooManyFiles", EMFILE, "オープンしたファイルが多すぎます"},
    {"DiskFull", ENOSPC, "ディスクがいっぱいです"},
    {"FileTooLarge", EFBIG, "ディスクがいっぱいです"},
    {"DeviceError", EIO, "I/O エラー (29)"},
    {"Interrupted", EINTR, "I/O エラー (995)"},
    {"NoSuchDevice", ENXIO, "I/O エラー (21)"},
    {"Unlisted", ENOTCONN, "I/O エラー (31)"},
};

class SystemError : public testing::TestWithParam<SystemErrorCase> {};

TEST_P(SystemError, ShowsTheMessageOfItsKind)
{
    // Because unknown codes print their number, the bracketed numbers in the table are the codes
    // ioErrorCode yields, not the errno values.
    EXPECT_EQ(messages::inputOutputError(ioErrorCode(GetParam().errorNumber)), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, SystemError, testing::ValuesIn(kSystemErrors),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvelo
