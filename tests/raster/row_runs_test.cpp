#include "raster/row_runs.h"

#include "raster_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::artText;
using test::rasterFromArt;

struct RunsCase {
    std::string name;
    std::vector<std::string> art;
};

void PrintTo(const RunsCase& c, std::ostream* os) { *os << c.name; }

class RowRunsTest : public testing::TestWithParam<RunsCase> {};

// Whatever the rows hold, the runs give every pixel back: rows of long runs, rows
// that alternate (kept as their pixels), both in one raster, and the narrow edges.
TEST_P(RowRunsTest, GivesBackEveryPixel)
{
    const Raster raster = rasterFromArt(std::vector<std::string>(GetParam().art));
    const RowRuns runs(raster);
    EXPECT_EQ(runs.extent(), raster.extent());
    EXPECT_EQ(artText(runs.toRaster()), artText(raster));
}

INSTANTIATE_TEST_SUITE_P(Rasters, RowRunsTest,
                         testing::Values(RunsCase{"OneColour", {"........", "........"}},
                                         RunsCase{"Regions", {"..####..", "..####..", "########"}},
                                         RunsCase{"Alternating", {".#.#.#.#", "#.#.#.#."}},
                                         RunsCase{"MixedRows", {".#R#.#R#", "RRRRRRRR", "..RR..##"}},
                                         RunsCase{"OneColumn", {"#", ".", "R"}},
                                         RunsCase{"TwoWide", {"#.", "##"}},
                                         RunsCase{"Empty", {}}),
                         testing::PrintToStringParamName());

// A run longer than the blocks the encoder compares at once, ending mid-block.
TEST(RowRuns, LongRunsEndWhereTheyEnd)
{
    Raster raster(1000, 3);
    for (int x = 517; x < 1000; ++x)
        raster.setPixel(x, 1, kBlack);
    raster.setPixel(999, 2, kBlack);
    EXPECT_EQ(RowRuns(raster).toRaster(), raster);
    // Runs take far less than the pixels.
    EXPECT_LT(RowRuns(raster).bytes(), 1000u * 3u * sizeof(StoredPixel) / 10);
}

// A raster with no row worth running costs its pixels and no more.
TEST(RowRuns, PixelsThatDoNotRunCostTheirBytes)
{
    Raster noise(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, rgb(x * 4, y * 4, (x + y) % 2 * 255));
    RowRuns runs(noise);
    runs.shrinkToFit();
    EXPECT_EQ(runs.bytes(), 64u * 64u * sizeof(StoredPixel));
    EXPECT_EQ(runs.toRaster(), noise);
}

// Assigning again keeps only the new raster, whatever size the old one had.
TEST(RowRuns, AssignReplacesWhatWasKept)
{
    RowRuns runs(rasterFromArt({"#.#.#.#.#.", "##########"}));
    const Raster next = rasterFromArt({"..#", "#..", "RRR"});
    runs.assign(next);
    EXPECT_EQ(runs.toRaster(), next);
}

// Drawn onto a raster of another size: the top left, clipped, the rest untouched.
TEST(RowRuns, DrawsAtTheTopLeftClipped)
{
    const RowRuns runs(rasterFromArt({"###", "#.#"}));
    Raster smaller = rasterFromArt({"..", ".."});
    runs.drawInto(smaller);
    EXPECT_EQ(artText(smaller), artText(rasterFromArt({"##", "#."})));
    Raster larger = rasterFromArt({"RRRR", "RRRR", "RRRR"});
    runs.drawInto(larger);
    EXPECT_EQ(artText(larger), artText(rasterFromArt({"###R", "#.#R", "RRRR"})));
}

} // namespace
} // namespace tarvelo
