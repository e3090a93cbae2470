#include "platform/error.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

struct DisplayCase {
    const char* name;
    std::string message;
    std::string shown;
};

class DisplayedMessage : public testing::TestWithParam<DisplayCase> {};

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
    EXPECT_EQ(messages::inputOutputError(42), "I/O エラー (42)");
}

} // namespace
} // namespace tarvelo
