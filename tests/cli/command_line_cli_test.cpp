// Every command's usage and error cases in one table: the command line, the exit
// code, a fragment of what standard error says, nothing on standard output and no
// file written. And the answers that end a run at once: help and version.

#include "cli_runner.h"

#include "image/bmp_file.h"
#include "measurement_fixtures.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// In arguments and fragments: {in} a good map, {missing} a file that is not there,
// {out} and {out2} outputs in the test's folder.
struct LineCase {
    // Gives the test its name suffix through the instantiation lambda and PrintTo.
    const char* name;
    std::vector<std::string> args;
    // 2 marks a usage error, which must also print the usage line; 1 marks a failure while the
    // command runs.
    int exitCode;
    // Searched as a substring of standard error, after its placeholders are filled like the
    // arguments.
    std::string fragment;
};

// gtest prints the parameter by this name rather than as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}


// Appends count vertices "0,50", "1,50" and so on; 12 gives one more than the 11 the tool accepts.
std::vector<std::string> withVertices(std::vector<std::string> args, int count)
{
    for (int i = 0; i < count; ++i)
        args.push_back(std::to_string(i) + ",50");
    return args;
}

const std::string kUsage = "usage: tarvelo-raster";
const std::string kNotANumber = "は浮動小数点数ではありません";
// Holds the {missing} placeholder, which is filled with the full path before the search.
const std::string kCannotOpenMissing = "ファイル {missing} は開けません";

// Each case runs in a fresh folder holding only in.bmp; missing.bmp, out.bmp and out2.bmp are
// never written beforehand.
const LineCase kErrorCases[] = {
    {"NoArguments", {}, 2, kUsage},
    {"UnknownCommand", {"bogus", "{in}"}, 2, "unknown command bogus"},
    {"UnknownOption", {"thin", "--bogus", "{in}", "{out}"}, 2, "--bogus"},
    {"ThinWithoutOutput", {"thin", "{in}"}, 2, "OUT is required"},
    {"ThinWithThreeFiles", {"thin", "{in}", "{out}", "{out2}"}, 2, kUsage},
    {"ThickenMapWithoutOutput", {"thicken-map", "{in}"}, 2, "OUT is required"},
    {"ThickenMapWithThreeFiles", {"thicken-map", "{in}", "{out}", "{out2}"}, 2, kUsage},
    {"ThickenAreaWithoutOutput", {"thicken-area", "{in}"}, 2, "OUT is required"},
    {"ThickenAreaWithThreeFiles", {"thicken-area", "{in}", "{out}", "{out2}"}, 2, kUsage},
    {"ClearPointsWithoutOutput", {"clear-points", "{in}"}, 2, "OUT is required"},
    {"PrepareWithoutAreaOutput", {"prepare", "{in}", "{out}"}, 2, "OUT_AREA is required"},
    {"FillWithoutRow", {"fill", "1", "{in}", "{out}"}, 2, kUsage},
    {"FillAtAWord", {"fill", "x", "1", "{in}", "{out}"}, 2, "not an integer: x"},
    {"FillAtAFraction", {"fill", "1", "2.5", "{in}", "{out}"}, 2, "not an integer: 2.5"},
    {"AreaWithoutRaster", {"area"}, 2, "AREA is required"},
    {"AreaOfTwoRasters", {"area", "{in}", "{in}"}, 2, kUsage},
    {"AreaWithDpiZero", {"area", "--dpi", "0", "{in}"}, 1, std::string(messages::kFloatDivideByZero)},
    {"AreaWithDpiNoNumber", {"area", "--dpi", "x1", "{in}"}, 1, messages::notAFloat("x1")},
    {"AreaOfAMissingFile", {"area", "{missing}"}, 1, kCannotOpenMissing},
    {"SlopeWithoutElevation", {"slope", "0,0", "3,4"}, 2, "--elevation is required"},
    {"SlopeOfTwelveVertices", withVertices({"slope", "--elevation", "1"}, 12), 2, "at most 11 vertices, got 12"},
    {"SlopeWithABadVertex", {"slope", "--elevation", "1", "0,0", "3;4"}, 2, "a vertex is X,Y: 3;4"},
    // A text that is no number is reported even without a segment.
    {"SlopeOfNoNumber", {"slope", "--elevation", "abc", "5,5"}, 1, messages::notAFloat("abc")},
    {"SlopeWithScaleZero", {"slope", "--scale", "0", "--elevation", "0", "0,0", "3,4"}, 1,
     std::string(messages::kInvalidFloatOperation)},
    {"SlopeWithDpiZero", {"slope", "--dpi", "0", "--elevation", "10", "0,0", "3,4"}, 1,
     std::string(messages::kFloatDivideByZero)},
    {"ElevationWithoutMap", {"elevation"}, 2, "MAP is required"},
    {"ElevationOfTwelveVertices", withVertices({"elevation", "{in}"}, 12), 2, "at most 11 vertices"},
    {"ElevationWithIntervalNoNumber", {"elevation", "--itv", "ten", "{in}", "10,50", "60,50"}, 1,
     messages::notAFloat("ten")},
    {"ElevationOfAMissingMap", {"elevation", "{missing}", "10,50", "60,50"}, 1, kCannotOpenMissing},
    {"ThinOfAMissingFile", {"thin", "{missing}", "{out}"}, 1, kCannotOpenMissing},
    {"PrepareOfAMissingMap", {"prepare", "{missing}", "{out}", "{out2}"}, 1, kCannotOpenMissing},
    {"PrepareIntoOneFileTwice", {"prepare", "{in}", "{out}", "{out}"}, 2, "name the same file"},
    {"FillOfAMissingFile", {"fill", "1", "1", "{missing}", "{out}"}, 1, kCannotOpenMissing},
    {"ClearPointsOfAMissingFile", {"clear-points", "{missing}", "{out}"}, 1, kCannotOpenMissing},
    {"ExtensionNoReaderTakes", {"thin", "map.pdf", "{out}"}, 1, messages::unknownExtension("pdf")},
    {"MeasureWithoutMap", {"measure"}, 2, "MAP is required"},
    {"MeasureWithBothElevations", {"measure", "{in}", "--elevation", "3", "--estimate-elevation"}, 2, "excludes"},
    {"MeasureWithABadFill", {"measure", "{in}", "--fill", "1;2"}, 2, "a vertex is X,Y: 1;2"},
    {"MeasureWithScaleNoNumber", {"measure", "{in}", "--scale", "1:25000"}, 1, messages::notAFloat("1:25000")},
    {"MeasureOfAMissingMap", {"measure", "{missing}", "0,0", "3,4"}, 1, kCannotOpenMissing},
};

class CommandLine : public test::CliTest, public testing::WithParamInterface<LineCase> {
protected:
    std::string filled(std::string text) const
    {
        // missing.bmp is named but never created, so the tool fails to open it.
        const std::pair<std::string, std::string> names[] = {
            {"{in}", path("in.bmp")}, {"{missing}", path("missing.bmp")},
            {"{out2}", path("out2.bmp")}, {"{out}", path("out.bmp")}};
        // Each placeholder is searched again from the start after every replacement, so all of its
        // occurrences in one text are filled.
        for (const auto& [name, value] : names)
            for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                text.replace(at, name.size(), value);
        return text;
    }

    std::set<std::string> folderEntries() const
    {
        std::set<std::string> entries;
        // Lists only the folder's top level, by file name.
        for (const auto& entry : fs::directory_iterator(folder()))
            entries.insert(entry.path().filename().string());
        return entries;
    }
};

TEST_P(CommandLine, FailsWithItsExitCodeAndMessageAndWritesNothing)
{
    const LineCase& c = GetParam();
    // The input is written before the snapshot, so it counts as already present and only files the
    // tool adds or removes show up.
    writeBmpFile(test::verticalLines({20, 30}), path("in.bmp"));
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(filled(arg));
    const std::set<std::string> before = folderEntries();

    const CliRun outcome = run(args);

    // Standard error is printed on failure to show what the tool actually said.
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
    EXPECT_NE(outcome.err.find(filled(c.fragment)), std::string::npos) << outcome.err;
    if (c.exitCode == 2) {
        // Every exit-2 case must also show the usage line, whatever its own fragment is.
        EXPECT_NE(outcome.err.find(kUsage), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(outcome.out, "");
    // An unchanged listing means a failing run left no partial output behind.
    EXPECT_EQ(folderEntries(), before);
}

// The case names double as gtest test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandLine, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Help and the version go to standard output and end the run with success.
const LineCase kAnswerCases[] = {
    {"Help", {"--help"}, 0, "measure"},
    {"ShortHelp", {"-h"}, 0, "thicken-area"},
    {"CommandHelp", {"fill", "--help"}, 0, "X Y IN OUT"},
    {"MeasureHelp", {"measure", "--help"}, 0, "--estimate-elevation"},
    {"Version", {"--version"}, 0, "tarvelo-raster 1.0.0.0"},
};

// Reuses LineCase. Its test checks for exit code 0 directly and looks for the fragment on standard
// output.
class Answer : public test::CliTest, public testing::WithParamInterface<LineCase> {};

TEST_P(Answer, GoesToStandardOutput)
{
    const LineCase& c = GetParam();
    const CliRun outcome = run(c.args);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(c.fragment), std::string::npos) << outcome.out;
    // Help and version write nothing to standard error.
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(HelpAndVersion, Answer, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvelo
