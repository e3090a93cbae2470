// Pictures made to cost much or to be damaged where a check looks too little: each
// is refused with the system's message before it costs its price, and the corpus
// in tests/data/pictures (the seeds of the picture fuzz target) holds each of them.

#include "hostile_pictures.h"
#include "image/jpeg_structure.h"
#include "image/picture_file.h"
#include "image/picture_source.h"
#include "image/png_structure.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "raster/draw.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using test::PictureBytes;

std::string refusalOf(const PictureBytes& bytes)
{
    try {
        decodePicture(std::as_bytes(std::span(bytes)));
    } catch (const Error& e) {
        return e.what();
    }
    return "(decoded)";
}

Raster decoded(const PictureBytes& bytes)
{
    return decodePicture(std::as_bytes(std::span(bytes)));
}

// A small scan of few colours, as a GIF holds it.
Raster smallMap()
{
    Raster map(120, 90);
    for (int x : {15, 16, 50, 90})
        fillRect(map, x, 0, x + 1, 90, rgb(90, 60, 40));
    fillRect(map, 30, 30, 100, 32, rgb(220, 30, 30));
    fillRect(map, 60, 50, 80, 70, rgb(120, 200, 120));
    return map;
}

// A map of 200 colours in a pattern, whose GIF codes take many values.
Raster manyColours()
{
    Raster map(100, 80);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const int i = (x * 7 + y * 13) % 200;
            map.setPixel(x, y, rgb(i, 255 - i, i / 2));
        }
    return map;
}

// The first cut of the GIF that ends on a byte 0x3B inside its coded pixels: the
// last byte looks like the trailer.
PictureBytes gifCutOnATrailerLookalike()
{
    const PictureBytes gif = test::gifOf(manyColours());
    for (std::size_t kept = gif.size() / 2; kept + 1 < gif.size(); ++kept)
        if (gif[kept - 1] == 0x3B)
            return PictureBytes(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(kept));
    throw std::runtime_error("no byte 0x3B in the coded pixels");
}

struct HostileCase {
    const char* name;   // also the corpus file's name, with the extension
    const char* extension;
    int issueRow;       // the finding it stands for
    std::function<PictureBytes()> make;
    std::string_view refusal;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

const HostileCase kHostile[] = {
    {"PngTextInflatingPastTheLimit", "png", 1,
     [] {
         PictureBytes text = test::compressedTextChunk(700'000);
         const PictureBytes more = test::compressedTextChunk(400'000);
         text.insert(text.end(), more.begin(), more.end());
         return test::withChunksBeforeEnd(test::writtenByQt(Raster(1, 1), "png"), text);
     },
     messages::kInvalidBitmap},
    {"ProgressiveJpegWithRepeatedScans", "jpg", 2,
     [] { return test::progressiveJpegWithScans(Raster(1024, 1024), 400); }, messages::kInvalidBitmap},
    {"GifCutOnATrailerLookalike", "gif", 4, gifCutOnATrailerLookalike, messages::kInvalidBitmap},
    {"JpegCutMidScanWithEndMarker", "jpg", 5,
     [] {
         const PictureBytes jpeg = test::writtenByQt(smallMap(), "jpeg", 90);
         return test::cutWithEndMarker(jpeg, jpeg.size() * 3 / 5);
     },
     messages::kInvalidBitmap},
    {"JpegLargeFrameWithoutScan", "jpg", 5, [] { return test::jpegFrameWithoutScan(12000, 12000); },
     messages::kInvalidBitmap},
    {"TiffPackBitsOverrun", "tif", 6, test::tiffWithOverrunningPackBits, messages::kInvalidBitmap},
    {"TiffLzwBadCodes", "tif", 6, [] { return test::lzwTiffWithBadCodes(smallMap()); }, messages::kInvalidBitmap},
    {"GifScreenOverTheLimitWithADot", "gif", 7, [] { return test::gifScreenWithDot(13000, 12000); },
     messages::kOutOfMemory},
    {"PngImageDataTooShortForItsSize", "png", 8,
     [] {
         // A 10000 x 10000 PNG of one empty row's worth of data: refused before
         // its 400 MB of pixels are taken.
         PictureBytes png = test::pngHeaderClaiming(10000, 10000);
         const PictureBytes end = test::pngChunk("IEND", {});
         png.insert(png.end(), end.begin(), end.end());
         return png;
     },
     messages::kInvalidBitmap},
};

class HostilePicture : public testing::TestWithParam<HostileCase> {};

TEST_P(HostilePicture, IsRefusedWithTheSystemsMessage)
{
    EXPECT_EQ(refusalOf(GetParam().make()), GetParam().refusal) << "finding " << GetParam().issueRow;
}

INSTANTIATE_TEST_SUITE_P(Findings, HostilePicture, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

struct SoundCase {
    const char* name;
    std::function<PictureBytes(const Raster&)> write;
};

const SoundCase kSound[] = {
    {"map.png", [](const Raster& r) { return test::writtenByQt(r, "png"); }},
    {"map.gif", test::gifOf},
    {"map.tif", test::lzwTiff},
    {"map.jpg", [](const Raster& r) { return test::writtenByQt(r, "jpeg", 90); }},
    {"progressive.jpg", [](const Raster& r) { return test::progressiveJpegWithScans(r, 10); }},
    {"lossy.webp", [](const Raster& r) { return test::writtenByQt(r, "webp", 80); }},
    {"lossless.webp", [](const Raster& r) { return test::writtenByQt(r, "webp", 100); }},
};

// Writes the corpus into the folder: each finding into refused/, a small sound map
// of each format into sound/.
void writeCorpus(const fs::path& folder)
{
    fs::create_directories(folder / "refused");
    fs::create_directories(folder / "sound");
    for (const HostileCase& c : kHostile)
        test::writeFileBytes((folder / "refused" / (std::string(c.name) + "." + c.extension)).string(), c.make());
    for (const SoundCase& c : kSound)
        test::writeFileBytes((folder / "sound" / c.name).string(), c.write(smallMap()));
}

// The corpus holds each finding under its name, and a sound picture of each format;
// each file answers as its folder says. TARVELO_WRITE_PICTURE_CORPUS=DIR writes the
// corpus into DIR (tests/data/pictures) first.
TEST(PictureCorpus, EachFileAnswersAsItsFolderSays)
{
    const fs::path corpus = fs::path(TARVELO_TESTDATA) / "pictures";
    if (const char* folder = std::getenv("TARVELO_WRITE_PICTURE_CORPUS"))
        writeCorpus(folder);

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        ++files;
        const std::string kind = entry.path().parent_path().filename().string();
        const PictureBytes bytes = test::fileBytes(entry.path().string());
        if (kind == "sound") {
            EXPECT_NO_THROW(decoded(bytes)) << entry.path();
        } else {
            const std::string answer = refusalOf(bytes);
            EXPECT_TRUE(answer == messages::kInvalidBitmap || answer == messages::kOutOfMemory)
                << entry.path() << ": " << answer;
        }
    }
    EXPECT_GT(files, 0);
}

TEST(PictureCorpus, HoldsEveryFinding)
{
    const fs::path refused = fs::path(TARVELO_TESTDATA) / "pictures" / "refused";
    for (const HostileCase& c : kHostile)
        EXPECT_TRUE(fs::exists(refused / (std::string(c.name) + "." + c.extension))) << c.name;
}

// A GIF's screen is the picture: an image smaller than it stands at its place, the
// rest takes the background colour.
TEST(GifScreen, DecidesThePicturesSize)
{
    EXPECT_EQ(decoded(test::gifScreenWithDot(3, 2)), test::rasterFromArt({"RLL", "LLL"}));
    // A screen without size is as large as its image.
    EXPECT_EQ(decoded(test::gifScreenWithDot(0, 0)), test::rasterFromArt({"R"}));
}

// Compressed metadata is bounded in what it inflates to, not refused as such.
TEST(PngMetadata, UpToTheLimitIsNoRefusal)
{
    const Raster map = smallMap();
    const PictureBytes png = test::writtenByQt(map, "png");
    EXPECT_EQ(decoded(test::withChunksBeforeEnd(png, test::compressedTextChunk(kMaxCompressedMetadataBytes))), map);
    EXPECT_EQ(refusalOf(test::withChunksBeforeEnd(png, test::compressedTextChunk(kMaxCompressedMetadataBytes + 1))),
              messages::kInvalidBitmap);
}

// Damage anywhere in a PNG refuses it, in a chunk the picture does not need too.
TEST(PngMetadata, ChunkWithABadCrcIsRefused)
{
    const PictureBytes png = test::writtenByQt(smallMap(), "png");
    PictureBytes chunk = test::pngChunk("tEXt", {'A', 0, 'b'});
    chunk.back() ^= 1;
    EXPECT_EQ(refusalOf(test::withChunksBeforeEnd(png, chunk)), messages::kInvalidBitmap);
}

// A progressive JPEG may hold up to kMaxJpegScans scans.
TEST(JpegScans, AreCountedUpToTheLimit)
{
    const Raster map(64, 64);
    for (int scans : {kMaxJpegScans, kMaxJpegScans + 1}) {
        const PictureBytes jpeg = test::progressiveJpegWithScans(map, scans);
        ASSERT_EQ(test::jpegScanCount(jpeg), scans);
        const MemoryPictureSource source(std::as_bytes(std::span(jpeg)));
        if (scans <= kMaxJpegScans)
            EXPECT_NO_THROW(walkJpeg(source));
        else
            EXPECT_THROW(walkJpeg(source), Error);
    }
}

} // namespace
} // namespace tarvelo
