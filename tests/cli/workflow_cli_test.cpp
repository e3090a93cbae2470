/*
 * Runs the program's prepare, thin, fill and clear-points commands on small BMPs written into the
 * fixture's folder, and checks the outputs pixel by pixel or byte by byte. The prepare tests cover
 * pixels inside and beyond the view width kViewWidth, a pair of outputs that is written whole or
 * not at all, and the ways two output paths can name one file. Other tests write through
 * /dev/stdout under a shell redirection, under a file-size limit set with ulimit, and into a
 * device. The tests use CliTest's path(), folder(), run and runInShell, and count the folder's
 * entries to show that no scratch file was left behind.
 */
#include "cli_runner.h"

#include "image/bmp_file.h"
#include "raster/geometry.h"
#include "raster/raster.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using test::artFromRaster;
using test::CliRun;
using test::rasterFromArt;

class WorkflowCli : public test::CliTest {};

TEST_F(WorkflowCli, PrepareTurnsTheViewIntoLineWorkAndTheRedMask)
{
    // Wider than the view: the column beyond it keeps its colours on the map.
    const int width = kViewWidth + 10;
    const int height = 20;
    // The background and the three probe colours in row 0 each come out differently on the map and
    // the area, as the checks below show.
    Raster map(width, height, rgb(200, 150, 0));
    map.setPixel(0, 0, rgb(255, 0, 0));
    map.setPixel(1, 0, rgb(50, 60, 70));
    map.setPixel(2, 0, kLime);
    writeBmpFile(map, path("map.bmp"));

    const CliRun outcome = run({"prepare", path("map.bmp"), path("out-map.bmp"), path("out-area.bmp")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const Raster preparedMap = readBmpFile(path("out-map.bmp"));
    const Raster area = readBmpFile(path("out-area.bmp"));

    // The area takes the map's full width, including the 10 columns past the view.
    ASSERT_EQ(preparedMap.width(), width);
    ASSERT_EQ(area.width(), width);
    ASSERT_EQ(area.height(), height);
    EXPECT_EQ(preparedMap.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(preparedMap.pixel(1, 0), kBlack);
    EXPECT_EQ(preparedMap.pixel(2, 0), kWhite);
    EXPECT_EQ(preparedMap.pixel(5, 5), kWhite);
    // Column kViewWidth is the first one beyond the view, so prepare leaves its colour as it was.
    EXPECT_EQ(preparedMap.pixel(kViewWidth, 5), rgb(200, 150, 0));
    EXPECT_EQ(area.pixel(0, 0), kBlack);
    EXPECT_EQ(area.pixel(1, 0), kWhite);
    EXPECT_EQ(area.pixel(2, 0), kWhite);
    EXPECT_EQ(area.pixel(5, 5), kBlack);
    // Pixels the resize adds beyond the view stay white.
    EXPECT_EQ(area.pixel(kViewWidth, 5), kWhite);
}

TEST_F(WorkflowCli, PrepareOfASmallMapShrinksTheArea)
{
    // A 30×20 map is smaller than the view, and both outputs keep its size rather than the view's.
    writeBmpFile(Raster(30, 20, rgb(255, 0, 0)), path("map.bmp"));
    ASSERT_EQ(run({"prepare", path("map.bmp"), path("out-map.bmp"), path("out-area.bmp")}).exitCode, 0);
    EXPECT_EQ(readBmpFile(path("out-map.bmp")), Raster(30, 20, rgb(255, 0, 0)));
    // An all-red map gives an all-black area, as the red pixel at (0, 0) does in the test above.
    EXPECT_EQ(readBmpFile(path("out-area.bmp")), Raster(30, 20, kBlack));
}

// Reads a whole file in binary mode so outputs can be compared byte for byte.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both outputs or neither: a second output that cannot be made leaves the first
// target (here the map read) exactly as it was.
TEST_F(WorkflowCli, PrepareWithAFailingSecondOutputKeepsTheFirst)
{
    writeBmpFile(Raster(30, 20, rgb(255, 0, 0)), path("map.bmp"));
    const std::string before = fileText(path("map.bmp"));
    // The folder nofolder does not exist, so the second output cannot be created.
    const std::string second = path("nofolder/a.bmp");
    // The first output names the input itself, so any early write to it would show in the byte
    // comparison below.
    const CliRun outcome = run({"prepare", path("map.bmp"), path("map.bmp"), second});
    EXPECT_EQ(outcome.exitCode, 1);
    // The error text must name the path that failed.
    EXPECT_NE(outcome.err.find(second), std::string::npos) << outcome.err;
    EXPECT_EQ(fileText(path("map.bmp")), before);
    // One entry means only map.bmp is left: neither output left a scratch file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(WorkflowCli, PrepareIntoOneFileNamedTwiceIsAUsageError)
{
    writeBmpFile(Raster(30, 20, rgb(255, 0, 0)), path("map.bmp"));
    // sub must exist for the sub/.. spelling to resolve to the folder.
    fs::create_directory(folder() / "sub");
    writeBmpFile(Raster(3, 2), path("a.bmp"));
    // link.bmp is a symbolic link to a.bmp, a fourth name for the same file.
    fs::create_symlink(path("a.bmp"), path("link.bmp"));
    const std::string before = fileText(path("a.bmp"));
    // Four spellings of a.bmp: the same path, a "." component, a "sub/.." detour and the link.
    // Each one must be refused before anything is written.
    const std::string spellings[] = {path("a.bmp"), (folder() / "." / "a.bmp").string(),
                                     (folder() / "sub" / ".." / "a.bmp").string(), path("link.bmp")};
    for (const std::string& other : spellings) {
        const CliRun outcome = run({"prepare", path("map.bmp"), path("a.bmp"), other});
        // Exit 2 is the usage-error code here, apart from 1 for a write that fails.
        EXPECT_EQ(outcome.exitCode, 2) << other;
        EXPECT_EQ(fileText(path("a.bmp")), before) << other;
    }
    // A fresh name spelled two ways, too.
    EXPECT_EQ(run({"prepare", path("map.bmp"), path("b.bmp"), (folder() / "." / "b.bmp").string()}).exitCode, 2);
    EXPECT_FALSE(fs::exists(path("b.bmp")));
}

// A dangling link names the file the writer would make through it: written both,
// the mask would land on the prepared map.
TEST_F(WorkflowCli, PrepareThroughADanglingLinkToTheOtherOutputIsAUsageError)
{
    writeBmpFile(Raster(30, 20, rgb(255, 0, 0)), path("map.bmp"));
    fs::create_directory(folder() / "sub");
    // l.bmp points at x.bmp, which does not exist, so the link dangles. The relative target
    // resolves from the link's own folder.
    fs::create_symlink("x.bmp", folder() / "l.bmp");
    // sub/chain.bmp points to ../l.bmp, which makes a chain of two links ending at the missing
    // x.bmp.
    fs::create_symlink("../l.bmp", folder() / "sub" / "chain.bmp");
    const std::pair<std::string, std::string> pairs[] = {
        {path("x.bmp"), path("l.bmp")}, {path("l.bmp"), path("x.bmp")}, {path("x.bmp"), path("sub/chain.bmp")}};
    for (const auto& [outMap, outArea] : pairs) {
        const CliRun outcome = run({"prepare", path("map.bmp"), outMap, outArea});
        EXPECT_EQ(outcome.exitCode, 2) << outMap << " " << outArea;
        EXPECT_NE(outcome.err.find("name the same file"), std::string::npos) << outcome.err;
        // Nothing is written through the link either, so x.bmp is still missing after every
        // refusal.
        EXPECT_FALSE(fs::exists(path("x.bmp")));
    }
}

// /dev/stdout is written through the descriptor the shell gave: a log opened for
// appending keeps what it held, and a pipe gets the picture as it comes.
TEST_F(WorkflowCli, OutputToStandardOutputAppendsToTheShellsLog)
{
    writeBmpFile(Raster(30, 20, kBlack), path("in.bmp"));
    // A normal run into a file gives the reference bytes that the stdout runs must reproduce.
    ASSERT_EQ(run({"thin", path("in.bmp"), path("thinned.bmp")}).exitCode, 0);
    const std::string picture = fileText(path("thinned.bmp"));
    // The log starts with one line, which the appending write must keep ahead of the picture.
    std::ofstream(path("app.log"), std::ios::binary) << "earlier\n";

    // The first argument is a shell prelude, here the no-op ":", and the last is a redirection
    // that appends the command's standard output to app.log.
    const CliRun appended = runInShell(":", {"thin", path("in.bmp"), "/dev/stdout"}, ">> " + quoted(path("app.log")));
    EXPECT_EQ(appended.exitCode, 0) << appended.err;
    EXPECT_EQ(fileText(path("app.log")), "earlier\n" + picture);

    // With no redirection the runner captures standard output, so out must be exactly the picture
    // bytes.
    const CliRun piped = run({"thin", path("in.bmp"), "/dev/stdout"});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, picture);
    // Three entries remain: in.bmp, thinned.bmp and app.log.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 3);
}

// Over the file-size limit the write fails instead of the process being killed:
// the message, exit 1, and no scratch file left beside the target.
TEST_F(WorkflowCli, AnOutputOverTheFileSizeLimitIsReportedAndLeavesNothing)
{
    writeBmpFile(Raster(100, 100, kBlack), path("in.bmp"));
    // A 100×100 output is far larger than the limit that ulimit -f 4 sets, so the write runs past
    // it partway through.
    const CliRun outcome = runInShell("ulimit -f 4", {"thin", path("in.bmp"), path("out.bmp")}, "");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "ファイル " + path("out.bmp") + " を作成できません.\n");
    // Only in.bmp remains, so the partial output was removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

// A device as output is written into, never swapped for a regular file.
TEST_F(WorkflowCli, FillWritesIntoADevice)
{
    writeBmpFile(Raster(4, 4), path("in.bmp"));
    // fill takes x and y before the two paths.
    EXPECT_EQ(run({"fill", "1", "1", path("in.bmp"), "/dev/null"}).exitCode, 0);
    // The device must still be a character device afterwards, not a regular file put in its place.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(WorkflowCli, FillBlackensTheRegionAroundThePoint)
{
    // In the art '#' is black and '.' is white: a closed box with a white hole inside it.
    const std::vector<std::string> before{
        ".......",
        ".#####.",
        ".#...#.",
        ".#####.",
    };
    struct Case {
        std::string x;
        std::string y;
        std::vector<std::string> after;
    };
    // (3, 2) lies in the hole, so only the hole turns black. (0, 3) lies in the white outside, so
    // all of it turns black and the hole stays. (-1, 0) is off the raster and (1, 1) is already
    // black, so neither changes anything, and the command still exits 0.
    const Case cases[] = {
        {"3", "2", {".......", ".#####.", ".#####.", ".#####."}},
        {"0", "3", {"#######", "#######", "##...##", "#######"}},
        {"-1", "0", before},
        {"1", "1", before},
    };
    writeBmpFile(rasterFromArt(before), path("in.bmp"));
    for (const Case& c : cases) {
        const CliRun outcome = run({"fill", c.x, c.y, path("in.bmp"), path("out.bmp")});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(artFromRaster(readBmpFile(path("out.bmp"))), c.after) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(WorkflowCli, ClearPointsWhitensGreenPixelsOfTheWholeRaster)
{
    // Width kViewWidth + 5 puts the last pixel beyond the view, to show that the whole raster is
    // cleared and not just the view.
    Raster map(kViewWidth + 5, 3, kBlack);
    map.setPixel(0, 0, kLime);
    // (0, 101, 0) turns white while (0, 100, 0) stays, so for these pixels the green threshold
    // lies between 100 and 101.
    map.setPixel(1, 0, rgb(0, 101, 0));
    map.setPixel(2, 0, rgb(0, 100, 0));
    map.setPixel(kViewWidth + 4, 2, kLime);
    writeBmpFile(map, path("in.bmp"));
    ASSERT_EQ(run({"clear-points", path("in.bmp"), path("out.bmp")}).exitCode, 0);

    Raster expected(kViewWidth + 5, 3, kBlack);
    expected.setPixel(0, 0, kWhite);
    expected.setPixel(1, 0, kWhite);
    expected.setPixel(2, 0, rgb(0, 100, 0));
    expected.setPixel(kViewWidth + 4, 2, kWhite);
    // EXPECT_TRUE on == keeps a failure from printing both rasters in full.
    EXPECT_TRUE(readBmpFile(path("out.bmp")) == expected);
}

} // namespace
} // namespace tarvelo
