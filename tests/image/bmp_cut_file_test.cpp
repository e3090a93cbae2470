// Copies of the suite's good files cut short, one of each kind at each place: in
// the header, in the palette, in the first row, in the middle, one byte short.
// Every one is refused; none loads with rows taken from elsewhere.
#include "bmp_bytes.h"
#include "error_message.h"
#include "image/bmp_file.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// TARVELO_TESTDATA is the data folder's path, fixed when the test is built.
const std::string kSuiteDir = std::string(TARVELO_TESTDATA) + "/bmpsuite/";

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoBytesAt = 14;
// By the BMP layout the pixel offset is at byte 10 and the info header's size at byte 14.
constexpr std::size_t kPixelOffsetAt = 10;
// The bit count is at 28 in a Windows-style info header and at 24 in the 12-byte OS/2 1.x one.
constexpr std::size_t kBitsAt = 28;
constexpr std::size_t kOs2V1BitsAt = 24;
constexpr std::uint32_t kOs2V1InfoBytes = 12;
// The InPalette cut keeps two whole palette entries and one byte of the third.
constexpr std::size_t kPaletteEntriesKept = 2;

enum class Cut { InHeader, InPalette, InFirstRow, InTheMiddle, OneByteShort };

struct CutCase {
    std::string file;
    Cut cut;
};

std::string cutName(Cut cut)
{
    switch (cut) {
    case Cut::InHeader: return "InHeader";
    case Cut::InPalette: return "InPalette";
    case Cut::InFirstRow: return "InFirstRow";
    case Cut::InTheMiddle: return "InTheMiddle";
    case Cut::OneByteShort: return "OneByteShort";
    }
    // Reached for no named value; it gives the function a return on every path.
    return "?";
}

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.file << " " << cutName(c.cut);
}

// Reads size bytes (at most 4) as a little-endian number starting at at.
std::uint32_t littleEndian(const test::Bytes& bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Where to cut, from the file's own header.
std::size_t cutLength(const test::Bytes& bytes, Cut cut)
{
    const std::uint32_t infoBytes = littleEndian(bytes, kInfoBytesAt, 4);
    const std::size_t pixelOffset = littleEndian(bytes, kPixelOffsetAt, 4);
    const std::size_t entryBytes = infoBytes == kOs2V1InfoBytes ? 3 : 4;
    switch (cut) {
    // Half the info header: a 40-byte header is cut at 14 + 20 = 34.
    case Cut::InHeader: return kFileHeaderBytes + infoBytes / 2;
    // With 4-byte entries after a 40-byte header the cut is at 14 + 40 + 8 + 1 = 63; for OS/2 1.x
    // it is 14 + 12 + 6 + 1 = 33.
    case Cut::InPalette: return kFileHeaderBytes + infoBytes + kPaletteEntriesKept * entryBytes + 1;
    case Cut::InFirstRow: return pixelOffset + 1;
    // Halfway through the pixel data.
    case Cut::InTheMiddle: return pixelOffset + (bytes.size() - pixelOffset) / 2;
    case Cut::OneByteShort: return bytes.size() - 1;
    }
    return bytes.size();
}

// Only files of 8 bits or fewer get an InPalette case, so rgb16, rgb24 and the others have none.
bool hasPalette(const std::string& file)
{
    const test::Bytes bytes = test::fileBytes(kSuiteDir + file);
    const bool os2V1 = littleEndian(bytes, kInfoBytesAt, 4) == kOs2V1InfoBytes;
    return littleEndian(bytes, os2V1 ? kOs2V1BitsAt : kBitsAt, 2) <= 8;
}

std::vector<CutCase> cutCases()
{
    const char* files[] = {
        "g/pal1.bmp",        "g/pal4.bmp",       "g/pal8.bmp",      "q/pal2.bmp",   "g/rgb16.bmp",
        "g/rgb16-565.bmp",   "g/rgb24.bmp",      "g/rgb32.bmp",     "g/rgb32bf.bmp", "g/pal8topdown.bmp",
        "g/pal4rle.bmp",     "g/pal8rle.bmp",    "g/pal8os2.bmp",   "q/pal8os2v2.bmp", "g/pal8v5.bmp",
    };
    std::vector<CutCase> cases;
    for (const char* file : files)
        for (Cut cut : {Cut::InHeader, Cut::InPalette, Cut::InFirstRow, Cut::InTheMiddle, Cut::OneByteShort})
            if (cut != Cut::InPalette || hasPalette(file))
                cases.push_back({file, cut});
    return cases;
}

std::string caseName(const testing::TestParamInfo<CutCase>& info)
{
    // "g/rgb16-565.bmp" becomes "rgb16565", and the full name is then "rgb16565_InHeader".
    std::string name = info.param.file.substr(info.param.file.find('/') + 1);
    name = name.substr(0, name.rfind('.'));
    std::erase_if(name, [](unsigned char c) { return !std::isalnum(c); });
    return name + "_" + cutName(info.param.cut);
}

class CutFile : public testing::TestWithParam<CutCase> {};

TEST_P(CutFile, IsAnInvalidBitmap)
{
    const test::Bytes whole = test::fileBytes(kSuiteDir + GetParam().file);
    const std::size_t length = cutLength(whole, GetParam().cut);
    // A cut must make the file shorter, or the case would test a whole file.
    ASSERT_LT(length, whole.size());
    const test::Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    // caseName reads only the parameter, so index 0 does; each case gets its own file name in the
    // temporary folder.
    const std::string path = testing::TempDir() + "/cut-" + caseName({GetParam(), 0}) + ".bmp";
    test::writeFileBytes(path, cut);
    // The file reader and the in-memory decode must both refuse with the same message.
    EXPECT_EQ(test::errorMessageOf([&] { readBmpFile(path); }), messages::kInvalidBitmap);
    EXPECT_EQ(test::refusalOf(cut), messages::kInvalidBitmap) << "held in memory";
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, CutFile, testing::ValuesIn(cutCases()), caseName);

} // namespace
} // namespace tarvelo
