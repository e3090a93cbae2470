// The first measurement the README walks through on the shipped sample map, made
// with the same clicks, gives the texts the README quotes. The figures stand apart
// from the program: the red hexagon encloses 22497 px², 63.0 ha at 5.29 m a pixel,
// and its 3-pixel ink adds the rest; 50 m over the polyline's 101.4 px (536.6 m)
// rises at 5.32°; A and C lie on the 150 m and 200 m index lines.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

const std::vector<std::string> kClicks = {"--fill", "150,300", "563,222", "532,180", "493,150"};

struct SampleCase {
    const char* name;
    std::vector<std::string> options;
    const char* printed;
};

void PrintTo(const SampleCase& c, std::ostream* os)
{
    *os << c.name;
}

const SampleCase kCases[] = {
    // The plain start: the difference typed into 標高差(入力可), then 再計算.
    {"Typed", {"--elevation", "50"}, "area_ha\t65.7621\nslope_deg\t5.32\nelevation_m\t50\n"},
    // 標高差（半自動） of --all-commands and the workbench.
    {"Estimated", {"--estimate-elevation"}, "area_ha\t65.7621\nslope_deg\t5.33\nelevation_m\t50.1\n"},
    // The workbench prepares the whole sheet; the outline and the polyline are in the view.
    {"WholeSheet", {"--whole-sheet", "--elevation", "50"}, "area_ha\t65.7621\nslope_deg\t5.32\nelevation_m\t50\n"},
};

class SampleMap : public test::CliTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(SampleMap, GivesTheReadmesFigures)
{
    const SampleCase& c = GetParam();
    std::vector<std::string> args{"measure", TARVELO_SAMPLE_MAP};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), kClicks.begin(), kClicks.end());
    const test::CliRun outcome = run(args);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.printed);
}

INSTANTIATE_TEST_SUITE_P(FirstMeasurement, SampleMap, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvelo
