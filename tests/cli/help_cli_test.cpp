// The help of the tool and of every command it lists speaks Japanese, as the rest of
// the interface does, and lays its two columns out by what a terminal shows: a
// Japanese character takes two columns but three bytes.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::CliRun;

constexpr std::size_t kTerminalColumns = 80;
const std::string kCommandsHeading = "コマンド:";
const std::string kHelpFlagLine = "  -h,--help";

// A line as the cells of a terminal: a character in its first cell, kWideTail in the
// second cell of a wide one. Code points from U+1100 on are wide here: the help's
// Japanese is, and it uses no narrow sign from that range.
constexpr char32_t kWideTail = 0;

std::vector<char32_t> cells(const std::string& line)
{
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
        result.push_back(code);
        if (code >= 0x1100)
            result.push_back(kWideTail);
        i += length;
    }
    return result;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

bool blank(const std::vector<char32_t>& row, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to && i < row.size(); ++i)
        if (row[i] != U' ')
            return false;
    return true;
}

class Help : public test::CliTest {
protected:
    // The tool's own help first, then each command's, by the names it lists.
    std::vector<std::pair<std::string, std::string>> everyHelp() const
    {
        const CliRun tool = run({"--help"});
        std::vector<std::pair<std::string, std::string>> helps{{"tarvelo-raster", tool.out}};
        bool listing = false;
        for (const std::string& line : lines(tool.out)) {
            if (line == kCommandsHeading)
                listing = true;
            else if (line.empty())
                listing = false;
            else if (listing && line.starts_with("  ") && line[2] != ' ')
                helps.emplace_back(line.substr(2, line.find(' ', 2) - 2), "");
        }
        for (std::size_t i = 1; i < helps.size(); ++i) {
            const CliRun command = run({helps[i].first, "--help"});
            EXPECT_EQ(command.exitCode, 0) << helps[i].first << ": " << command.err;
            helps[i].second = command.out;
        }
        return helps;
    }
};

TEST_F(Help, ListsEveryCommandAndSpeaksJapaneseInEach)
{
    const auto helps = everyHelp();
    std::vector<std::string> names;
    for (const auto& help : helps)
        names.push_back(help.first);
    EXPECT_EQ(names, (std::vector<std::string>{"tarvelo-raster", "clear-points", "prepare", "fill", "thin",
                                               "thicken-map", "thicken-area", "area", "slope", "elevation",
                                               "measure"}));
    // English prose shows as three lowercase words in a row; option names, command
    // names and count|lines|net never do.
    const std::regex englishProse(R"(\b[a-z]+ [a-z]+ [a-z]+\b)");
    for (const auto& [name, text] : helps) {
        SCOPED_TRACE(name);
        EXPECT_NE(text.find("使い方: tarvelo-raster"), std::string::npos) << text;
        EXPECT_NE(text.find("この説明を表示します"), std::string::npos) << text;
        std::smatch found;
        EXPECT_FALSE(std::regex_search(text, found, englishProse)) << found.str() << "\n" << text;
    }
}

// Every description, and every further line of one, starts in the column where the
// help flag's does; a name too wide for its column stands alone on its line, the
// description below it. No line is wider than a terminal.
TEST_F(Help, AlignsTheDescriptionsByTheColumnsATerminalShows)
{
    const auto helps = everyHelp();
    const std::string& toolHelp = helps.front().second;
    const std::size_t flagAt = toolHelp.find(kHelpFlagLine);
    ASSERT_NE(flagAt, std::string::npos) << toolHelp;
    const std::string flagLine = toolHelp.substr(flagAt, toolHelp.find('\n', flagAt) - flagAt);
    const std::vector<char32_t> flagCells = cells(flagLine);
    std::size_t column = kHelpFlagLine.size();
    while (column < flagCells.size() && flagCells[column] == U' ')
        ++column;
    ASSERT_LT(column, flagCells.size()) << flagLine;

    for (const auto& [name, text] : helps) {
        const std::vector<std::string> rows = lines(text);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(name + ": \"" + rows[i] + "\"");
            const std::vector<char32_t> row = cells(rows[i]);
            EXPECT_LE(row.size(), kTerminalColumns);
            if (!rows[i].starts_with("  "))
                continue;
            const bool startsThere = row.size() > column && row[column] != U' ' && row[column] != kWideTail
                                  && row[column - 1] == U' ';
            if (blank(row, 0, column) || startsThere) {
                EXPECT_TRUE(startsThere);
                continue;
            }
            // A name alone: wider than its column, single spaces only, its
            // description on the next line.
            EXPECT_GE(row.size(), column);
            EXPECT_EQ(rows[i].find("  ", 2), std::string::npos);
            ASSERT_LT(i + 1, rows.size());
            const std::vector<char32_t> next = cells(rows[i + 1]);
            EXPECT_TRUE(blank(next, 0, column) && next.size() > column && next[column] != U' ');
        }
    }
}

} // namespace
} // namespace tarvelo
