// The line-work commands of tarvelo-raster, each on a small raster drawn as text.
#include "cli_runner.h"

#include "image/bmp_file.h"
#include "raster/raster.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::rasterFromArt;

struct MorphologyCase {
    const char* name;
    const char* command;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

void PrintTo(const MorphologyCase& c, std::ostream* os)
{
    *os << c.name;
}

const MorphologyCase kCases[] = {
    {"ThinLeavesTheLowerRowOfATwoHighBand", "thin", {"..........", ".########.", ".########.", ".........."},
     {"..........", "..........", "..######..", ".........."}},
    // The two thickenings differ on lime: the area counts it as dark, the map ignores it.
    {"ThickenMapIgnoresLime", "thicken-map", {".......", ".#...L.", "......."}, {"###....", "###..L.", "###...."}},
    {"ThickenAreaGrowsAroundLime", "thicken-area", {".......", ".#...L.", "......."},
     {"###.###", "###.#L#", "###.###"}},
};

class MorphologyCli : public test::CliTest, public testing::WithParamInterface<MorphologyCase> {};

TEST_P(MorphologyCli, WritesTheChangedRaster)
{
    const MorphologyCase& c = GetParam();
    writeBmpFile(rasterFromArt(c.before), path("in.bmp"));
    ASSERT_EQ(run({c.command, path("in.bmp"), path("out.bmp")}).exitCode, 0);
    EXPECT_EQ(readBmpFile(path("out.bmp")), rasterFromArt(c.after));
}

INSTANTIATE_TEST_SUITE_P(Commands, MorphologyCli, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MorphologyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvelo
