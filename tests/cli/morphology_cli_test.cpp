#include "cli_runner.h"

#include "image/bmp_file.h"
#include "raster/raster.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using test::rasterFromArt;

class MorphologyCli : public test::CliTest {
protected:
    // Writes `before` as a BMP, runs the command on it and reads the result back.
    Raster transformed(const std::string& command, const Raster& before)
    {
        writeBmpFile(before, path("in.bmp"));
        EXPECT_EQ(run({command, path("in.bmp"), path("out.bmp")}).exitCode, 0);
        return readBmpFile(path("out.bmp"));
    }
};

TEST_F(MorphologyCli, ThinLeavesTheLowerRowOfATwoHighBand)
{
    const Raster before = rasterFromArt({"..........", ".########.", ".########.", ".........."});
    EXPECT_EQ(transformed("thin", before),
              rasterFromArt({"..........", "..........", "..######..", ".........."}));
}

// The two thickenings differ on lime: the area counts it as dark, the map ignores it.
TEST_F(MorphologyCli, ThickenMapIgnoresLime)
{
    const Raster before = rasterFromArt({".......", ".#...L.", "......."});
    EXPECT_EQ(transformed("thicken-map", before), rasterFromArt({"###....", "###..L.", "###...."}));
}

TEST_F(MorphologyCli, ThickenAreaGrowsAroundLime)
{
    const Raster before = rasterFromArt({".......", ".#...L.", "......."});
    EXPECT_EQ(transformed("thicken-area", before), rasterFromArt({"###.###", "###.#L#", "###.###"}));
}

} // namespace
} // namespace tarvelo
