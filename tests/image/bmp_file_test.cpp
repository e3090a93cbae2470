#include "image/bmp_file.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "raster_art.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <unistd.h>

namespace tarvelo {
namespace {

using test::rasterFromArt;

constexpr int kBmpHeaderBytes = 54;
constexpr int kBitCountOffset = 28;

QByteArray readAll(const std::string& path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromUtf8(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(bytes);
}

template <typename T>
void append(QByteArray& bytes, T value)
{
    char little[sizeof(T)];
    qToLittleEndian(value, little);
    bytes.append(little, sizeof(T));
}

// A 24-bit BMP file whose header claims a size but which holds only
// `pixelBytes` zero bytes of pixel data.
QByteArray claimingBmp(std::int32_t width, std::int32_t height, int pixelBytes = 0)
{
    constexpr std::uint16_t kBitCount = 24;
    constexpr std::uint32_t kInfoHeaderBytes = 40;
    QByteArray bytes("BM");
    append<std::uint32_t>(bytes, kBmpHeaderBytes);
    append<std::uint32_t>(bytes, 0);
    append<std::uint32_t>(bytes, kBmpHeaderBytes);
    append<std::uint32_t>(bytes, kInfoHeaderBytes);
    append<std::int32_t>(bytes, width);
    append<std::int32_t>(bytes, height);
    append<std::uint16_t>(bytes, 1);
    append<std::uint16_t>(bytes, kBitCount);
    bytes.append(24, '\0');   // no compression; sizes, resolutions and palette counts 0
    bytes.append(pixelBytes, '\0');
    return bytes;
}

// The same with the 12-byte OS/2 header, whose sizes are 16-bit fields.
QByteArray claimingOs2Bmp(std::uint16_t width, std::uint16_t height)
{
    constexpr std::uint16_t kBitCount = 24;
    constexpr std::uint32_t kInfoHeaderBytes = 12;
    constexpr std::uint32_t kPixelOffset = 26;
    QByteArray bytes("BM");
    append<std::uint32_t>(bytes, kPixelOffset);
    append<std::uint32_t>(bytes, 0);
    append<std::uint32_t>(bytes, kPixelOffset);
    append<std::uint32_t>(bytes, kInfoHeaderBytes);
    append<std::uint16_t>(bytes, width);
    append<std::uint16_t>(bytes, height);
    append<std::uint16_t>(bytes, 1);
    append<std::uint16_t>(bytes, kBitCount);
    return bytes;
}

template <typename Call>
std::string messageOf(Call call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

class BmpFileTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    QDir folder() const { return QDir(dir_.path()); }
    QStringList entries() const
    {
        return folder().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
};

// --- Writing and reading back ---------------------------------------------

struct RoundTripCase {
    const char* name;
    Raster raster;
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class BmpRoundTrip : public BmpFileTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(BmpRoundTrip, KeepsEveryColourExactlyInA24BitFile)
{
    const Raster& raster = GetParam().raster;
    const std::string file = path("map.bmp");
    writeBmpFile(raster, file);

    const QByteArray bytes = readAll(file);
    ASSERT_GE(bytes.size(), kBmpHeaderBytes);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(bytes.constData() + kBitCountOffset), 24);
    EXPECT_EQ(readBmpFile(file), raster);
}

INSTANTIATE_TEST_SUITE_P(
    Rasters, BmpRoundTrip,
    testing::Values(RoundTripCase{"Swatches",
                                  [] {
                                      Raster r = rasterFromArt({"#.LRBGnm", "m#.LRBGn"});
                                      r.setPixel(0, 0, rgb(10, 0, 0));
                                      r.setPixel(1, 0, rgb(200, 0, 0));
                                      return r;
                                  }()},
                    // Odd widths need row padding in the file.
                    RoundTripCase{"RandomOddWidth", test::randomColourRaster(37, 23, 1)},
                    RoundTripCase{"RandomWide", test::randomColourRaster(658, 3, 2)},
                    RoundTripCase{"OnePixel", rasterFromArt({"L"})}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(BmpFileTest, ReadsAnUpperCaseExtensionAndAUtf8Name)
{
    const Raster raster = rasterFromArt({"#.", "LR"});
    const std::string file = path("地図 見本.BMP");
    writeBmpFile(raster, file);
    EXPECT_EQ(readBmpFile(file), raster);
    EXPECT_TRUE(entries().contains(QStringLiteral("地図 見本.BMP")));
}

TEST_F(BmpFileTest, ReplacesAnExistingLargerFileCompletely)
{
    const std::string file = path("map.bmp");
    writeBmpFile(test::randomColourRaster(64, 64, 3), file);
    const Raster small = rasterFromArt({"#L", ".R"});
    writeBmpFile(small, file);
    EXPECT_EQ(readBmpFile(file), small);
    EXPECT_EQ(entries(), QStringList{"map.bmp"});
}

// --- Refusals on reading ----------------------------------------------------

struct ExtensionCase {
    const char* name;
    const char* fileName;
    const char* extension;   // as the message shows it
};

class BmpExtension : public BmpFileTest, public testing::WithParamInterface<ExtensionCase> {};

// The name is judged before the file is touched: a good bitmap under another
// extension is refused, and so is a missing file under another extension.
TEST_P(BmpExtension, OtherThanBmpIsRefusedByName)
{
    const ExtensionCase& c = GetParam();
    const std::string file = path(c.fileName);
    const std::string expected = messages::unknownExtension(c.extension);
    EXPECT_EQ(messageOf([&] { readBmpFile(file); }), expected) << "missing file";
    writeBmpFile(rasterFromArt({"#."}), file);
    EXPECT_EQ(messageOf([&] { readBmpFile(file); }), expected) << "bitmap content";
}

INSTANTIATE_TEST_SUITE_P(Names, BmpExtension,
                         testing::Values(ExtensionCase{"Png", "map.png", "png"},
                                         ExtensionCase{"KeepsCaseAsTyped", "map.PNG", "PNG"},
                                         ExtensionCase{"LastExtensionCounts", "map.bmp.txt", "txt"},
                                         ExtensionCase{"NoExtension", "map", ""},
                                         ExtensionCase{"TrailingDot", "map.", ""}),
                         [](const testing::TestParamInfo<ExtensionCase>& info) { return info.param.name; });

TEST_F(BmpFileTest, AFileThatCannotBeOpenedIsNamedInTheMessage)
{
    ASSERT_TRUE(folder().mkdir("folder.bmp"));
    writeAll(path("plain.txt"), "text");
    for (const std::string& file : {path("missing.bmp"), path("ない.bmp"), path("folder.bmp"),
                                    path("nowhere/map.bmp"), path("plain.txt/map.bmp")})
        EXPECT_EQ(messageOf([&] { readBmpFile(file); }), messages::cannotOpenFile(file));
}

TEST_F(BmpFileTest, ContentThatIsNoBitmapIsInvalid)
{
    const QByteArray goodBmp = [&] {
        writeBmpFile(test::randomColourRaster(5, 4, 4), path("good.bmp"));
        return readAll(path("good.bmp"));
    }();
    QByteArray png;
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(path("picture.png"))));
        png = readAll(path("picture.png"));
    }
    const std::pair<const char*, QByteArray> contents[] = {
        {"empty", QByteArray()},
        {"text", "this is not a picture"},
        {"signature only", "BM"},
        {"cut inside the header", goodBmp.left(30)},
        {"PNG content (no sniffing of other formats)", png},
    };
    for (const auto& [what, bytes] : contents) {
        writeAll(path("bad.bmp"), bytes);
        EXPECT_EQ(messageOf([&] { readBmpFile(path("bad.bmp")); }), messages::kInvalidBitmap) << what;
    }
}

struct HugeCase {
    const char* name;
    QByteArray bytes;
};

class HugeBmp : public BmpFileTest, public testing::WithParamInterface<HugeCase> {};

TEST_P(HugeBmp, IsRefusedQuicklyWithTheMemoryMessage)
{
    const std::string file = path("huge.bmp");
    writeAll(file, GetParam().bytes);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(messageOf([&] { readBmpFile(file); }), messages::kOutOfMemory);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HugeBmp,
    testing::Values(HugeCase{"TenGigapixels", claimingBmp(100'000, 100'000)},
                    HugeCase{"TopDown", claimingBmp(100'000, -100'000)},
                    HugeCase{"JustOverTheLimit", claimingBmp(15'000, 10'001)},
                    // 65536 × 65536 wraps to 0 in 32-bit arithmetic.
                    HugeCase{"ProductWrapsIn32Bits", claimingBmp(65'536, 65'536)},
                    HugeCase{"Os2Header", claimingOs2Bmp(65'535, 65'535)}),
    [](const testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

// The largest map sheet must get through Qt's own allocation limit, which by
// default is far below 11 000 × 9 000 pixels of 4 bytes.
TEST_F(BmpFileTest, AdmitsAMapOfElevenThousandByNineThousand)
{
    constexpr int kWidth = 11'000;
    constexpr int kHeight = 9'000;
    constexpr int kOneRowOfPixels = kWidth * 3;
    writeAll(path("sheet.bmp"), claimingBmp(kWidth, kHeight, kOneRowOfPixels));
    const Raster raster = readBmpFile(path("sheet.bmp"));
    EXPECT_EQ(raster.width(), kWidth);
    EXPECT_EQ(raster.height(), kHeight);
}

// --- Refusals on writing ----------------------------------------------------

TEST_F(BmpFileTest, WritingWhereNoFileCanBeMadeFailsAndCreatesNothing)
{
    writeAll(path("plain.txt"), "text");
    const Raster raster = rasterFromArt({"#."});
    for (const std::string& file : {path("missing/map.bmp"), path("plain.txt/map.bmp")}) {
        EXPECT_EQ(messageOf([&] { writeBmpFile(raster, file); }), messages::cannotCreateFile(file));
        EXPECT_EQ(entries(), QStringList{"plain.txt"}) << file;
    }
    EXPECT_EQ(readAll(path("plain.txt")), "text");
}

TEST_F(BmpFileTest, AFailedWriteLeavesTheOldFileUntouchedAndNoScratchFile)
{
    const std::string file = path("map.bmp");
    const Raster old = rasterFromArt({"#L", "R."});
    writeBmpFile(old, file);
    const QByteArray oldBytes = readAll(file);

    // An empty raster makes the encoder fail after the scratch file was opened.
    EXPECT_EQ(messageOf([&] { writeBmpFile(Raster(), file); }), messages::cannotCreateFile(file));
    EXPECT_EQ(readAll(file), oldBytes);
    EXPECT_EQ(entries(), QStringList{"map.bmp"});
}

TEST_F(BmpFileTest, WritingOverAFolderFailsAndKeepsIt)
{
    ASSERT_TRUE(folder().mkpath("folder.bmp/inner"));
    const std::string file = path("folder.bmp");
    EXPECT_EQ(messageOf([&] { writeBmpFile(rasterFromArt({"#"}), file); }), messages::cannotCreateFile(file));
    EXPECT_TRUE(folder().exists("folder.bmp/inner"));
    EXPECT_EQ(entries(), QStringList{"folder.bmp"});
}

TEST_F(BmpFileTest, WritingIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not stop writes";
    const std::string file = path("map.bmp");
    writeBmpFile(rasterFromArt({"#L"}), file);
    const QByteArray oldBytes = readAll(file);
    const QString folderPath = folder().path();
    QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const std::string message = messageOf([&] { writeBmpFile(rasterFromArt({".."}), file); });
    QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(message, messages::cannotCreateFile(file));
    EXPECT_EQ(readAll(file), oldBytes);
}

} // namespace
} // namespace tarvelo
