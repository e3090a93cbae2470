// Every file of the BMP Suite through tarvelo-raster, with the heap filled by a
// different byte on each run: a pixel that the loader leaves undefined, or that
// comes from memory never written, makes the two runs' outputs differ.
#include "cli_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

const fs::path kSuiteDir = fs::path(TARVELO_TESTDATA) / "bmpsuite";
const char* const kPerturbations[] = {"MALLOC_PERTURB_=1", "MALLOC_PERTURB_=77"};

std::vector<std::string> suiteFiles()
{
    std::vector<std::string> files;
    for (const char* folder : {"g", "q", "b"})
        for (const fs::directory_entry& entry : fs::directory_iterator(kSuiteDir / folder))
            if (entry.path().extension() == ".bmp")
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SuiteFileCli : public test::CliTest, public testing::WithParamInterface<std::string> {
protected:
    struct Outcome {
        int exitCode;
        std::vector<std::string> outputs;   // the files' bytes; "" where none was written
    };

    Outcome runWith(const std::string& perturbation, const std::string& command, int round)
    {
        const std::string input = (kSuiteDir / GetParam()).string();
        const std::string tag = std::to_string(round);
        const std::vector<std::string> names = command == "fill"
                                                 ? std::vector<std::string>{"filled" + tag + ".bmp"}
                                                 : std::vector<std::string>{"map" + tag + ".bmp", "area" + tag + ".bmp"};
        std::vector<std::string> args = command == "fill" ? std::vector<std::string>{"fill", "-1", "-1", input}
                                                          : std::vector<std::string>{"prepare", input};
        for (const std::string& name : names)
            args.push_back(path(name));
        Outcome outcome{run(args, {perturbation}).exitCode, {}};
        for (const std::string& name : names)
            outcome.outputs.push_back(fs::exists(path(name)) ? fileText(path(name)) : "");
        return outcome;
    }
};

// Byte-equal outputs, or both runs refuse the file (exit 1) and write nothing.
TEST_P(SuiteFileCli, GivesTheSameOutputWhateverTheHeapHeld)
{
    for (const std::string command : {"fill", "prepare"}) {
        const Outcome first = runWith(kPerturbations[0], command, 1);
        const Outcome second = runWith(kPerturbations[1], command, 2);
        EXPECT_EQ(first.exitCode, second.exitCode) << command;
        ASSERT_TRUE(first.exitCode == 0 || first.exitCode == 1) << command << " exit " << first.exitCode;
        for (std::size_t i = 0; i < first.outputs.size(); ++i) {
            EXPECT_EQ(first.outputs[i].empty(), first.exitCode != 0) << command << " output " << i;
            EXPECT_TRUE(first.outputs[i] == second.outputs[i]) << command << " output " << i << " differs";
        }
    }
}

// A sweep: the deep test pass runs it; the quick loop leaves it out by name.
INSTANTIATE_TEST_SUITE_P(BmpSuiteSweep, SuiteFileCli, testing::ValuesIn(suiteFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             name = name.substr(0, name.rfind('.'));
                             std::erase_if(name, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
                             return name;
                         });

} // namespace
} // namespace tarvelo
