// Maps in every format a scanner writes: the same map read from each gives the same
// raster as its BMP (JPEG within what its compression moves), cut files of each are
// refused, and a size announced over the limit is refused before decoding.

#include "error_message.h"
#include "image/bmp_file.h"
#include "image/picture_file.h"
#include "picture_bytes.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "raster/area.h"
#include "raster/draw.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using test::PictureBytes;

constexpr Colour kRedInk = rgb(220, 30, 30);
constexpr Colour kGreenPrint = rgb(120, 200, 120);
constexpr Colour kBrownContour = rgb(90, 60, 40);

// A small scan: paper, brown contour lines, green print and a region outlined in red ink.
Raster scanLike()
{
    Raster map(160, 120);
    for (int x : {20, 21, 60, 100, 101, 140})
        fillRect(map, x, 0, x + 1, 120, kBrownContour);
    fillRect(map, 70, 10, 90, 20, kGreenPrint);
    for (int t = 0; t < 2; ++t) {
        fillRect(map, 30, 30 + t, 130, 31 + t, kRedInk);
        fillRect(map, 30, 89 + t, 130, 90 + t, kRedInk);
        fillRect(map, 30 + t, 30, 31 + t, 91, kRedInk);
        fillRect(map, 129 + t, 30, 130 + t, 91, kRedInk);
    }
    return map;
}

// The map and the area raster as Open leaves them for the file.
Document openedFrom(const std::string& path)
{
    Session session;
    session.openMap(path);
    return session.document();
}

struct FormatCase {
    const char* name;
    const char* extension;
    std::function<PictureBytes(const Raster&)> write;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

const FormatCase kLosslessFormats[] = {
    {"Png", "png", [](const Raster& r) { return test::writtenByQt(r, "png"); }},
    {"Tiff", "tif", [](const Raster& r) { return test::writtenByQt(r, "tiff"); }},
    {"TiffDirectoryFirst", "tiff", test::tiffWithDirectoryFirst},
    {"Gif", "gif", test::gifOf},
    {"WebpLossless", "webp", [](const Raster& r) { return test::writtenByQt(r, "webp", 100); }},
};

class PictureFiles : public testing::Test {
protected:
    void SetUp() override
    {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-'); // a parameterised test's name has one
        folder_ = fs::temp_directory_path() / ("tarvelo-pictures-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::string written(const std::string& name, const PictureBytes& bytes) const
    {
        test::writeFileBytes(path(name), bytes);
        return path(name);
    }

    static std::string refusalOf(const std::function<void()>& read)
    {
        const std::string message = test::errorMessageOf(read);
        return message == test::kNoError ? "(read)" : message;
    }

private:
    fs::path folder_;
};

class LosslessFormat : public PictureFiles, public testing::WithParamInterface<FormatCase> {};

// The same map in each lossless format reads, and opens, exactly as its BMP does.
TEST_P(LosslessFormat, OpensExactlyAsTheBitmap)
{
    const Raster scan = scanLike();
    writeBmpFile(scan, path("map.bmp"));
    const std::string file = written(std::string("map.") + GetParam().extension, GetParam().write(scan));
    EXPECT_EQ(readPictureFile(file), scan);

    const Document fromBitmap = openedFrom(path("map.bmp"));
    const Document fromFile = openedFrom(file);
    EXPECT_EQ(fromFile.map, fromBitmap.map);
    EXPECT_EQ(fromFile.area, fromBitmap.area);
}

// A file cut anywhere, down to its last byte, is refused.
TEST_P(LosslessFormat, CutFileIsRefused)
{
    const PictureBytes whole = GetParam().write(scanLike());
    for (std::size_t kept : {std::size_t{8}, whole.size() / 4, whole.size() / 2, whole.size() * 3 / 4, whole.size() - 1}) {
        const std::string file = written(std::string("cut.") + GetParam().extension,
                                         PictureBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)));
        EXPECT_EQ(refusalOf([&] { readPictureFile(file); }), messages::kInvalidBitmap) << "kept " << kept;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessFormat, testing::ValuesIn(kLosslessFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Whether every pixel where the two rasters differ lies within `reach` pixels of a
// pixel of the scan that is not paper: the fringes of its lines.
bool differOnlyBesideLines(const Raster& a, const Raster& b, const Raster& scan, int reach)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            bool besideLine = false;
            for (int dy = -reach; dy <= reach && !besideLine; ++dy)
                for (int dx = -reach; dx <= reach && !besideLine; ++dx)
                    besideLine = scan.contains(x + dx, y + dy) && scan.pixel(x + dx, y + dy) != kWhite;
            if (!besideLine)
                return false;
        }
    }
    return true;
}

// A JPEG's fringes fall light or dark by the same thresholds: the prepared map and
// the region's mask differ from the bitmap's only along the lines' edges, and the
// region measures within a few per cent.
TEST_F(PictureFiles, JpegOpensWithinItsCompression)
{
    const Raster scan = scanLike();
    writeBmpFile(scan, path("map.bmp"));
    const std::string file = written("map.jpg", test::writtenByQt(scan, "jpeg", 95));
    const Document fromBitmap = openedFrom(path("map.bmp"));
    const Document fromJpeg = openedFrom(file);

    constexpr int kFringe = 2;
    EXPECT_TRUE(differOnlyBesideLines(fromJpeg.map, fromBitmap.map, scan, kFringe));
    EXPECT_TRUE(differOnlyBesideLines(fromJpeg.area, fromBitmap.area, scan, kFringe));
    const double region = static_cast<double>(countDarkPixels(fromBitmap.area));
    EXPECT_NEAR(static_cast<double>(countDarkPixels(fromJpeg.area)), region, 0.05 * region);

    const PictureBytes whole = test::writtenByQt(scan, "jpeg", 95);
    for (std::size_t kept : {whole.size() / 2, whole.size() - 2, whole.size() - 1}) {
        const std::string cut = written("cut.jpeg", PictureBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)));
        EXPECT_EQ(refusalOf([&] { readPictureFile(cut); }), messages::kInvalidBitmap) << "kept " << kept;
    }
}

TEST_F(PictureFiles, SizeAnnouncedOverTheLimitIsRefusedBeforeDecoding)
{
    constexpr std::uint32_t kSide = 20000; // 400 M pixels
    const std::string png = written("huge.png", test::pngHeaderClaiming(kSide, kSide));
    const std::string tiff = written("huge.tif", test::tiffHeaderClaiming(kSide, kSide));
    EXPECT_EQ(refusalOf([&] { readPictureFile(png); }), messages::kOutOfMemory);
    EXPECT_EQ(refusalOf([&] { readPictureFile(tiff); }), messages::kOutOfMemory);
}

TEST_F(PictureFiles, NamesAndFilesThatDoNotOpen)
{
    const std::string fifo = path("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = written("notes.png", PictureBytes{'n', 'o', 't', 'e', 's'});
    EXPECT_EQ(refusalOf([&] { readPictureFile(path("map.pdf")); }), messages::unknownExtension("pdf"));
    EXPECT_EQ(refusalOf([&] { readPictureFile(path("map")); }), messages::unknownExtension(""));
    EXPECT_EQ(refusalOf([&] { readPictureFile(path("missing.PNG")); }), messages::cannotOpenFile(path("missing.PNG")));
    EXPECT_EQ(refusalOf([&] { readPictureFile(fifo); }), messages::cannotOpenFile(fifo));
    EXPECT_EQ(refusalOf([&] { readPictureFile(text); }), messages::kInvalidBitmap);
}

// A picture whose content is another openable format than its name says still opens.
TEST_F(PictureFiles, ContentDecidesTheDecoder)
{
    const Raster scan = scanLike();
    EXPECT_EQ(readPictureFile(written("really-png.jpg", test::writtenByQt(scan, "png"))), scan);
    writeBmpFile(scan, path("bitmap.bmp"));
    fs::copy_file(path("bitmap.bmp"), path("really-bitmap.png"));
    EXPECT_EQ(readPictureFile(path("really-bitmap.png")), scan);
}

std::vector<std::byte> fileContent(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> chars{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

// Written as a PNG where the name ends in .png in any case, else as a 24-bit BMP;
// both give every pixel back.
TEST_F(PictureFiles, OutputsAreBitmapsOrPngByName)
{
    const Raster scan = scanLike();
    writePictureFile(scan, path("out.PNG"));
    writePictureFile(scan, path("out.data"));
    const std::vector<std::byte> png = fileContent(path("out.PNG"));
    const std::vector<std::byte> bmp = fileContent(path("out.data"));
    ASSERT_GE(png.size(), 4u);
    ASSERT_GE(bmp.size(), 2u);
    EXPECT_EQ(static_cast<char>(png[1]), 'P');
    EXPECT_EQ(static_cast<char>(bmp[0]), 'B');
    EXPECT_EQ(decodePicture(png), scan);
    EXPECT_EQ(readBmpBytes(bmp), scan);
    EXPECT_THROW(writePictureFile(Raster(), path("empty.png")), Error);
    EXPECT_FALSE(fs::exists(path("empty.png")));
}

TEST(OpenableExtensions, ListTheBitmapFirstAndEveryReaderHere)
{
    const std::vector<std::string> expected = {"bmp", "png", "tif", "tiff", "jpg", "jpeg", "gif", "webp"};
    EXPECT_EQ(openableExtensions(), expected);
}

} // namespace
} // namespace tarvelo
