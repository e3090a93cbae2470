/*
 * Tests writing rasters to BMP files and reading them back through writeBmpFile and readBmpFile,
 * covering round trips, byte-exact output, devices and odd names as targets, and the error
 * messages for bad names, unopenable paths, invalid content, oversized headers and failed writes.
 * Each test gets its own fresh QTemporaryDir through the BmpFileTest fixture. Paths are built
 * inside it, and entries() lists everything there so a leftover file would be seen. claimingBmp
 * and claimingOs2Bmp assemble headers by hand so that any width, height or offset can be claimed.
 * Failures are compared as message text caught by test::errorMessageOf against the messages::
 * helpers.
 */
#include "error_message.h"
#include "image/bmp_file.h"
#include "platform/messages.h"
#include "raster_art.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo {
namespace {

using test::rasterFromArt;

// 14-byte file header plus 40-byte info header, which is also where pixel data starts in files
// built by claimingBmp.
constexpr int kBmpHeaderBytes = 54;
// 2-byte signature, three 4-byte file-header fields, then info size, width, height (4 each) and
// planes (2): 2 + 12 + 12 + 2 = 28.
constexpr int kBitCountOffset = 28;
// After the 2-byte signature, the 4-byte file size and the 4-byte reserved field.
constexpr int kPixelOffsetOffset = 10;

// A path that cannot be opened reads as an empty array rather than failing the test, so
// comparisons against expected bytes still report a mismatch.
QByteArray readAll(const std::string& path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper; the calling test keeps running. The
// result of write is not checked.
void writeAll(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromUtf8(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(bytes);
}

// Stores the value least significant byte first whatever the host order; for example
// append<std::uint16_t>(bytes, 24) adds the bytes 0x18, 0x00.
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
    // The file-size field counts only the header, not the pixelBytes appended after it.
    append<std::uint32_t>(bytes, kBmpHeaderBytes);
    append<std::uint32_t>(bytes, 0);
    // Pixel data offset: pixels begin immediately after the 54-byte header.
    append<std::uint32_t>(bytes, kBmpHeaderBytes);
    append<std::uint32_t>(bytes, kInfoHeaderBytes);
    append<std::int32_t>(bytes, width);
    append<std::int32_t>(bytes, height);
    append<std::uint16_t>(bytes, 1);
    append<std::uint16_t>(bytes, kBitCount);
    // Six 4-byte fields, bringing the header to exactly kBmpHeaderBytes: 2 + 12 + 16 + 24 = 54.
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
    // 14-byte file header plus 12-byte OS/2 header gives 26, used both as file size and pixel
    // offset; no pixel bytes follow.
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

class BmpFileTest : public testing::Test {
protected:
    // Names may include subfolders, such as "nowhere/map.bmp", which are not created here.
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    QDir folder() const { return QDir(dir_.path()); }
    QStringList entries() const
    {
        // Hidden is included and only . and .. are dropped, so a dot-named scratch file left by a
        // write would appear in the list.
        return folder().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    // Created per test and removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

// --- Writing and reading back ---------------------------------------------

struct RoundTripCase {
    const char* name;
    Raster raster;
};

// Lets gtest print a case by its name instead of dumping the raster's bytes.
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
    // The bit-count field must read 24 whatever colours the raster holds.
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(bytes.constData() + kBitCountOffset), 24);
    EXPECT_EQ(readBmpFile(file), raster);
}

INSTANTIATE_TEST_SUITE_P(
    Rasters, BmpRoundTrip,
    testing::Values(RoundTripCase{"Swatches",
                                  [] {
                                      Raster r = rasterFromArt({"#.LRBGnm", "m#.LRBGn"});
                                      // Two reds that differ only in the red channel, so any loss
                                      // of precision in a channel would make them compare unequal.
                                      r.setPixel(0, 0, rgb(10, 0, 0));
                                      r.setPixel(1, 0, rgb(200, 0, 0));
                                      return r;
                                  }()},
                    // Odd widths need row padding in the file.
                    RoundTripCase{"RandomOddWidth", test::randomColourRaster(37, 23, 1)},
                    RoundTripCase{"RandomWide", test::randomColourRaster(658, 3, 2)},
                    RoundTripCase{"OnePixel", rasterFromArt({"L"})}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// The header says what files written earlier said: a 40-byte info header, the
// image size, 100 dots per inch. A picture of the suite written back gives its
// own bytes, apart from the resolution.
TEST_F(BmpFileTest, WritesTheSuitesTwentyFourBitFileBackByteForByte)
{
    const std::string original = std::string(TARVELO_TESTDATA) + "/bmpsuite/g/rgb24.bmp";
    // The written file comes from the raster decoded from the suite file, so every header field
    // and pixel byte must match except the resolutions.
    writeBmpFile(readBmpFile(original), path("copy.bmp"));
    QByteArray expected = readAll(original);
    constexpr int kResolutionOffset = 38;
    constexpr char kHundredDpi[] = "\x61\x0f\0\0\x61\x0f\0\0";
    // Offset 38 holds the horizontal resolution and 42 the vertical, 4 bytes each, so 8 bytes are
    // replaced.
    expected.replace(kResolutionOffset, 8, QByteArray(kHundredDpi, 8));
    EXPECT_EQ(readAll(path("copy.bmp")), expected);
}

// A device as target is written into, never swapped for a regular file.
TEST_F(BmpFileTest, WritesIntoADeviceAndLeavesItThere)
{
    // The target name is a symlink to the device, not the device itself.
    ASSERT_EQ(::symlink("/dev/null", path("null.bmp").c_str()), 0);
    writeBmpFile(rasterFromArt({"#L"}), path("null.bmp"));
    struct stat status {};
    // /dev/null must still be a character device and the folder must hold only the symlink, so the
    // write neither replaced the link with a file nor left a scratch file.
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(entries(), QStringList{"null.bmp"});
}

TEST_F(BmpFileTest, ReadsAnUpperCaseExtensionAndAUtf8Name)
{
    const Raster raster = rasterFromArt({"#.", "LR"});
    // A space, non-ASCII characters and an upper-case extension in one name; the extension check
    // must accept "BMP".
    const std::string file = path("地図 見本.BMP");
    writeBmpFile(raster, file);
    EXPECT_EQ(readBmpFile(file), raster);
    EXPECT_TRUE(entries().contains(QStringLiteral("地図 見本.BMP")));
}

TEST_F(BmpFileTest, ReplacesAnExistingLargerFileCompletely)
{
    const std::string file = path("map.bmp");
    // A 64 × 64 file is far larger than the 2 × 2 one written over it; reading back exactly the
    // small raster shows no old bytes remain.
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

void PrintTo(const ExtensionCase& c, std::ostream* os)
{
    *os << c.name;
}

class BmpExtension : public BmpFileTest, public testing::WithParamInterface<ExtensionCase> {};

// The name is judged before the file is touched: a good bitmap under another
// extension is refused, and so is a missing file under another extension.
TEST_P(BmpExtension, OtherThanBmpIsRefusedByName)
{
    const ExtensionCase& c = GetParam();
    const std::string file = path(c.fileName);
    // An extension of "" is expected both for "map" and for "map.".
    const std::string expected = messages::unknownExtension(c.extension);
    // The file does not exist yet, so an extension message here rather than a cannot-open message
    // shows the name is checked first.
    EXPECT_EQ(test::errorMessageOf([&] { readBmpFile(file); }), expected) << "missing file";
    writeBmpFile(rasterFromArt({"#."}), file);
    EXPECT_EQ(test::errorMessageOf([&] { readBmpFile(file); }), expected) << "bitmap content";
}

INSTANTIATE_TEST_SUITE_P(Names, BmpExtension,
                         testing::Values(ExtensionCase{"Png", "map.png", "png"},
                                         ExtensionCase{"KeepsCaseAsTyped", "map.PNG", "PNG"},
                                         ExtensionCase{"LastExtensionCounts", "map.bmp.txt", "txt"},
                                         ExtensionCase{"NoExtension", "map", ""},
                                         ExtensionCase{"TrailingDot", "map.", ""}),
                         [](const testing::TestParamInfo<ExtensionCase>& info) { return info.param.name; });

// A FIFO without a writer and a device are refused at once: the open never waits.
TEST_F(BmpFileTest, AFileThatCannotBeOpenedIsNamedInTheMessage)
{
    // A folder whose name ends in .bmp passes the extension check and must then fail at opening.
    ASSERT_TRUE(folder().mkdir("folder.bmp"));
    writeAll(path("plain.txt"), "text");
    ASSERT_EQ(::mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    // /dev/zero would supply endless zero bytes if it were read.
    ASSERT_EQ(::symlink("/dev/zero", path("zero.bmp").c_str()), 0);
    for (const std::string& file : {path("missing.bmp"), path("ない.bmp"), path("folder.bmp"),
                                    path("nowhere/map.bmp"), path("plain.txt/map.bmp"), path("pipe.bmp"),
                                    path("zero.bmp")})
        EXPECT_EQ(test::errorMessageOf([&] { readBmpFile(file); }), messages::cannotOpenFile(file));
}

TEST_F(BmpFileTest, ContentThatIsNoBitmapIsInvalid)
{
    // A valid bitmap from the writer, used below only for its first 30 bytes, which cut inside the
    // 54-byte header.
    const QByteArray goodBmp = [&] {
        writeBmpFile(test::randomColourRaster(5, 4, 4), path("good.bmp"));
        return readAll(path("good.bmp"));
    }();
    QByteArray png;
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        // QImage chooses the PNG format from the .png suffix.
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
        // Every content goes under the same .bmp name, so the extension check passes and only the
        // bytes decide the refusal.
        writeAll(path("bad.bmp"), bytes);
        EXPECT_EQ(test::errorMessageOf([&] { readBmpFile(path("bad.bmp")); }), messages::kInvalidBitmap) << what;
    }
}

struct HugeCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const HugeCase& c, std::ostream* os)
{
    *os << c.name;
}

class HugeBmp : public BmpFileTest, public testing::WithParamInterface<HugeCase> {};

TEST_P(HugeBmp, IsRefusedQuicklyWithTheMemoryMessage)
{
    const std::string file = path("huge.bmp");
    writeAll(file, GetParam().bytes);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test::errorMessageOf([&] { readBmpFile(file); }), messages::kOutOfMemory);
    // The one-second bound means refusals must come from header arithmetic, not from attempting or
    // filling a huge allocation.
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

// The largest map sheet is admitted. The file holds every row (zeros in a sparse
// file, so the test costs no disk): one that holds fewer is cut short.
TEST_F(BmpFileTest, AdmitsAMapOfElevenThousandByNineThousand)
{
    constexpr int kWidth = 11'000;
    constexpr int kHeight = 9'000;
    // 11000 × 3 = 33000 bytes, and 33000 / 4 = 8250.
    constexpr int kRowBytes = kWidth * 3;   // a multiple of 4: no padding
    writeAll(path("sheet.bmp"), claimingBmp(kWidth, kHeight));
    // 54 + 33000 × 9000 = 297000054 bytes; resize_file fills the extension with zeros, so every
    // pixel reads as black.
    std::filesystem::resize_file(path("sheet.bmp"), kBmpHeaderBytes + std::uintmax_t{kRowBytes} * kHeight);
    const Raster raster = readBmpFile(path("sheet.bmp"));
    EXPECT_EQ(raster.width(), kWidth);
    EXPECT_EQ(raster.height(), kHeight);
    // Checks the last pixel of the first row, which depends on the width being used as the row
    // length.
    EXPECT_EQ(raster.pixel(kWidth - 1, 0), kBlack);
}

// A small file whose header claims a full sheet's pixels (not more than the
// limit) and whose pixel offset lies past its end is cut short: refused before
// any pixel memory is taken, not filled from whatever memory holds.
TEST_F(BmpFileTest, ASheetClaimedByASmallFileIsInvalid)
{
    constexpr std::int32_t kWidth = 15'000;
    constexpr std::int32_t kHeight = 10'000;
    static_assert(static_cast<long long>(kWidth) * kHeight <= kMaxImagePixels);
    QByteArray bytes = claimingBmp(kWidth, kHeight);
    // Bit count 8 makes the claimed pixel data 150000000 bytes, one byte per pixel.
    qToLittleEndian<std::uint16_t>(8, bytes.data() + kBitCountOffset);
    // Pixel offset set far beyond the 2000 bytes the file will hold.
    qToLittleEndian<std::uint32_t>(1'000'000, bytes.data() + kPixelOffsetOffset);
    // Pads the file to 2000 bytes with a nonzero filler; any pixels taken from it would not come
    // out black.
    bytes.append(2'000 - bytes.size(), '\x55');
    writeAll(path("sheet.bmp"), bytes);
    EXPECT_EQ(test::errorMessageOf([&] { readBmpFile(path("sheet.bmp")); }), messages::kInvalidBitmap);
}

// --- Refusals on writing ----------------------------------------------------

TEST_F(BmpFileTest, WritingWhereNoFileCanBeMadeFailsAndCreatesNothing)
{
    writeAll(path("plain.txt"), "text");
    const Raster raster = rasterFromArt({"#."});
    for (const std::string& file : {path("missing/map.bmp"), path("plain.txt/map.bmp")}) {
        // Both paths have a parent that is not a folder, so no file can be created; the message
        // names the full path.
        EXPECT_EQ(test::errorMessageOf([&] { writeBmpFile(raster, file); }), messages::cannotCreateFile(file));
        // After each failed attempt, no file or folder was created next to plain.txt.
        EXPECT_EQ(entries(), QStringList{"plain.txt"}) << file;
    }
    // The existing plain.txt, used as a parent in the path, keeps its content.
    EXPECT_EQ(readAll(path("plain.txt")), "text");
}

TEST_F(BmpFileTest, AFailedWriteLeavesTheOldFileUntouchedAndNoScratchFile)
{
    const std::string file = path("map.bmp");
    const Raster old = rasterFromArt({"#L", "R."});
    writeBmpFile(old, file);
    const QByteArray oldBytes = readAll(file);

    // An empty raster is no bitmap: the write fails and nothing is left behind.
    EXPECT_EQ(test::errorMessageOf([&] { writeBmpFile(Raster(), file); }), messages::cannotCreateFile(file));
    // The old file's bytes are unchanged and no scratch file remains beside it.
    EXPECT_EQ(readAll(file), oldBytes);
    EXPECT_EQ(entries(), QStringList{"map.bmp"});
}

TEST_F(BmpFileTest, WritingOverAFolderFailsAndKeepsIt)
{
    // The folder has an inner folder, so it is not empty.
    ASSERT_TRUE(folder().mkpath("folder.bmp/inner"));
    const std::string file = path("folder.bmp");
    EXPECT_EQ(test::errorMessageOf([&] { writeBmpFile(rasterFromArt({"#"}), file); }), messages::cannotCreateFile(file));
    EXPECT_TRUE(folder().exists("folder.bmp/inner"));
    EXPECT_EQ(entries(), QStringList{"folder.bmp"});
}

TEST_F(BmpFileTest, WritingIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    // Root ignores folder permission bits, so the write would succeed and the test would prove
    // nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: folder permissions do not stop writes";
    const std::string file = path("map.bmp");
    writeBmpFile(rasterFromArt({"#L"}), file);
    const QByteArray oldBytes = readAll(file);
    const QString folderPath = folder().path();
    // Read and search only: existing files can be seen, but no entry can be created, renamed or
    // removed in the folder.
    QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const std::string message = test::errorMessageOf([&] { writeBmpFile(rasterFromArt({".."}), file); });
    // Restored before the checks so the temporary folder can delete map.bmp when the fixture is
    // torn down.
    QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(message, messages::cannotCreateFile(file));
    // The old file is still readable and has its earlier bytes.
    EXPECT_EQ(readAll(file), oldBytes);
}

} // namespace
} // namespace tarvelo
