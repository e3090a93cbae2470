// Maps of every format through tarvelo-raster with the heap filled by a different
// byte on each run: whole files give byte-equal outputs, cut ones are refused both
// times. And a PNG output holds the same pixels as the BMP one.
#include "cli_runner.h"

#include "image/picture_file.h"
#include "picture_bytes.h"
#include "raster/draw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using test::PictureBytes;

// Each of the two rounds runs the program with one of these settings. With glibc, MALLOC_PERTURB_
// fills heap memory with a pattern derived from the value, so output that depends on uninitialised
// memory would differ between the rounds.
const char* const kPerturbations[] = {"MALLOC_PERTURB_=1", "MALLOC_PERTURB_=77"};

// A small map with dark vertical lines, a red band and a green block, giving each format's encoder
// line work and colour to carry.
Raster smallScan()
{
    Raster map(90, 70);
    fillRect(map, 10, 0, 12, 70, rgb(60, 40, 30));
    fillRect(map, 40, 0, 41, 70, rgb(60, 40, 30));
    fillRect(map, 20, 20, 70, 22, rgb(230, 20, 20));
    fillRect(map, 50, 40, 80, 60, rgb(100, 190, 100));
    return map;
}

// name labels the test, extension is the input file's suffix, write encodes the raster, and cut
// truncates the encoded bytes before they are written.
struct FormatCase {
    const char* name;
    const char* extension;
    std::function<PictureBytes(const Raster&)> write;
    bool cut;
};

// Makes gtest print a case by its name rather than dumping the struct with its std::function.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each cut case reuses the writer of a whole case with the same format.
const FormatCase kFormats[] = {
    {"Png", "png", [](const Raster& r) { return test::writtenByQt(r, "png"); }, false},
    {"Tiff", "tif", [](const Raster& r) { return test::writtenByQt(r, "tiff"); }, false},
    {"TiffDirectoryFirst", "tiff", test::tiffWithDirectoryFirst, false},
    {"Jpeg", "jpg", [](const Raster& r) { return test::writtenByQt(r, "jpeg"); }, false},
    {"Gif", "gif", test::gifOf, false},
    {"Webp", "webp", [](const Raster& r) { return test::writtenByQt(r, "webp"); }, false},
    {"PngCut", "png", [](const Raster& r) { return test::writtenByQt(r, "png"); }, true},
    {"TiffDirectoryFirstCut", "tiff", test::tiffWithDirectoryFirst, true},
    {"JpegCut", "jpg", [](const Raster& r) { return test::writtenByQt(r, "jpeg"); }, true},
    {"GifCut", "gif", test::gifOf, true},
    {"WebpCut", "webp", [](const Raster& r) { return test::writtenByQt(r, "webp"); }, true},
};

// Reads the whole file in binary mode, so files compare byte for byte.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PictureFormatCli : public test::CliTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(PictureFormatCli, GivesTheSameOutputWhateverTheHeapHeld)
{
    const FormatCase& c = GetParam();
    PictureBytes bytes = c.write(smallScan());
    // Keeps two thirds, rounded down: 900 bytes become 600.
    if (c.cut)
        bytes.resize(bytes.size() * 2 / 3);
    const std::string input = path(std::string("map.") + c.extension);
    test::writeFileBytes(input, bytes);

    // outputs[round][0] is the map BMP and outputs[round][1] is the area PNG, so the rounds
    // compare output by output.
    std::string outputs[2][2];
    int exitCodes[2] = {};
    for (int round = 0; round < 2; ++round) {
        const std::string map = path("map" + std::to_string(round) + ".bmp");
        const std::string area = path("area" + std::to_string(round) + ".png");
        // Round 0 uses the first perturbation setting and round 1 the second.
        exitCodes[round] = run({"prepare", input, map, area}, {kPerturbations[round]}).exitCode;
        // A missing output reads as empty, which the checks below take to mean it was not written.
        outputs[round][0] = fs::exists(map) ? fileText(map) : "";
        outputs[round][1] = fs::exists(area) ? fileText(area) : "";
    }
    // A cut input must fail with exit 1 and a whole one must succeed, and the second round must
    // agree with the first.
    EXPECT_EQ(exitCodes[0], c.cut ? 1 : 0);
    EXPECT_EQ(exitCodes[1], exitCodes[0]);
    for (int output = 0; output < 2; ++output) {
        // A cut input leaves neither output; a whole one writes both, and neither is empty.
        EXPECT_EQ(outputs[0][output].empty(), c.cut) << output;
        // EXPECT_TRUE on == keeps gtest from printing two whole binary files when they differ.
        EXPECT_TRUE(outputs[0][output] == outputs[1][output]) << "output " << output << " differs";
    }
}

// The generator gives names such as
// Formats/PictureFormatCli.GivesTheSameOutputWhateverTheHeapHeld/PngCut.
INSTANTIATE_TEST_SUITE_P(Formats, PictureFormatCli, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The same pass written as BMP and as PNG gives the same pixels.
TEST_F(PictureFormatCli, PngOutputHoldsTheBitmapsPixels)
{
    // This test uses the fixture only for its folder and runner; it reads no parameter.
    test::writeFileBytes(path("map.png"), test::writtenByQt(smallScan(), "png"));
    ASSERT_EQ(run({"thin", path("map.png"), path("thin.bmp")}).exitCode, 0);
    ASSERT_EQ(run({"thin", path("map.png"), path("thin.png")}).exitCode, 0);
    // Both files are compared through readPictureFile, so their bytes may differ as long as the
    // decoded pixels match.
    EXPECT_EQ(readPictureFile(path("thin.png")), readPictureFile(path("thin.bmp")));
}

} // namespace
} // namespace tarvelo
