#include "image/bmp_file.h"
#include "raster/raster.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using test::rasterFromArt;

std::string quoted(const std::string& arg)
{
    std::string text = "'";
    for (char c : arg)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

class MorphologyCli : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path()
                / ("tarvelo-morphology-cli-" + std::to_string(::getpid()) + "-"
                   + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Runs tarvelo-raster with its standard error silenced; gives the exit code.
    int run(const std::vector<std::string>& args) const
    {
        std::string command = quoted(TARVELO_CLI);
        for (const std::string& arg : args)
            command += " " + quoted(arg);
        command += " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Writes `before` as a BMP, runs the command on it and reads the result back.
    Raster transformed(const std::string& command, const Raster& before)
    {
        writeBmpFile(before, path("in.bmp"));
        EXPECT_EQ(run({command, path("in.bmp"), path("out.bmp")}), 0);
        return readBmpFile(path("out.bmp"));
    }

    fs::path folder_;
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

TEST_F(MorphologyCli, WrongArgumentCountIsAUsageError)
{
    writeBmpFile(Raster(3, 3), path("in.bmp"));
    for (const std::string command : {"thin", "thicken-map", "thicken-area"}) {
        EXPECT_EQ(run({command, path("in.bmp")}), 2) << command;
        EXPECT_EQ(run({command, path("in.bmp"), path("a.bmp"), path("b.bmp")}), 2) << command;
        EXPECT_FALSE(fs::exists(path("a.bmp"))) << command;
    }
}

TEST_F(MorphologyCli, MissingInputFailsWithoutWritingOutput)
{
    EXPECT_EQ(run({"thin", path("missing.bmp"), path("out.bmp")}), 1);
    EXPECT_FALSE(fs::exists(path("out.bmp")));
}

} // namespace
} // namespace tarvelo
