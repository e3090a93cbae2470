// Every command that reads a picture, once on a sound map and once on the same map
// cut short: the first writes its result, the second refuses with the loader's
// message and writes nothing. Small enough to run under a memory checker.

#include "cli_runner.h"

#include "byte_files.h"
#include "image/bmp_file.h"
#include "measurement_fixtures.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

// {in} the map read; outputs are named out*.bmp.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    // Output names relative to the test's folder. Commands whose results go only to standard
    // output list none.
    std::vector<std::string> outputs;
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every command here starts from the same two-line map; fill starts at pixel 5,5.
const CommandCase kCommands[] = {
    {"ClearPoints", {"clear-points", "{in}", "out.bmp"}, {"out.bmp"}},
    {"Prepare", {"prepare", "{in}", "out-map.bmp", "out-area.bmp"}, {"out-map.bmp", "out-area.bmp"}},
    {"Fill", {"fill", "5", "5", "{in}", "out.bmp"}, {"out.bmp"}},
    {"Thin", {"thin", "{in}", "out.bmp"}, {"out.bmp"}},
    {"ThickenMap", {"thicken-map", "{in}", "out.bmp"}, {"out.bmp"}},
    {"ThickenArea", {"thicken-area", "{in}", "out.bmp"}, {"out.bmp"}},
    {"Area", {"area", "{in}"}, {}},
    {"Elevation", {"elevation", "{in}", "10,50", "60,50"}, {}},
    {"Measure", {"measure", "{in}", "--fill", "5,5", "--estimate-elevation", "10,50", "60,50"}, {}},
};

enum class MapState { Sound, Cut };

void PrintTo(MapState state, std::ostream* os)
{
    *os << (state == MapState::Sound ? "sound" : "cut");
}

class EveryCommand : public test::CliTest, public testing::WithParamInterface<std::tuple<CommandCase, MapState>> {
protected:
    // {in} becomes the map's path, and any argument starting with "out" becomes a path in the
    // test's folder. Coordinates such as "5" or "10,50" pass through unchanged.
    test::CliRun runOn(const CommandCase& c, const std::string& map)
    {
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(arg == "{in}" ? map : arg.starts_with("out") ? path(arg) : arg);
        return run(args);
    }
};

TEST_P(EveryCommand, WritesItsResultOrRefusesACutMap)
{
    const auto& [command, state] = GetParam();
    const std::string map = path("in.bmp");
    // Writes the map as a sound BMP; the cut case shortens that same file afterwards.
    writeBmpFile(test::verticalLines({20, 30}), map);
    if (state == MapState::Cut) {
        test::Bytes bytes = test::fileBytes(map);
        // Keeps the first half of the file's bytes, so the loader meets a file that ends early.
        bytes.resize(bytes.size() / 2);
        test::writeFileBytes(map, bytes);
    }

    const test::CliRun outcome = runOn(command, map);

    if (state == MapState::Sound) {
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        // The sound case checks only the exit code and standard error; the printed values are
        // covered by other tests.
        EXPECT_EQ(outcome.err, "");
    } else {
        EXPECT_EQ(outcome.exitCode, 1);
        // The whole of standard error is compared: the loader's message, a full stop and a
        // newline, nothing more.
        EXPECT_EQ(outcome.err, std::string(messages::kInvalidBitmap) + ".\n");
        EXPECT_EQ(outcome.out, "");
    }
    // Every listed output must exist after a sound run and be absent after a cut one.
    for (const std::string& output : command.outputs)
        EXPECT_EQ(fs::exists(path(output)), state == MapState::Sound) << output;
}

INSTANTIATE_TEST_SUITE_P(OnSoundAndCutMaps, EveryCommand,
                         testing::Combine(testing::ValuesIn(kCommands),
                                          testing::Values(MapState::Sound, MapState::Cut)),
                         [](const testing::TestParamInfo<EveryCommand::ParamType>& info) {
                             const bool sound = std::get<MapState>(info.param) == MapState::Sound;
                             // The name joins the command and the state, for example ThinCut.
                             return std::string(std::get<CommandCase>(info.param).name) + (sound ? "Sound" : "Cut");
                         });

} // namespace
} // namespace tarvelo
