// The decoder's rules on small made-up files: which headers are refused, how bit
// fields and palettes read, where run-length codes leave pixels undefined, and
// that reading in bounded chunks changes nothing.
#include "bmp_bytes.h"
#include "image/bmp_decode.h"
#include "image/bmp_file.h"
#include "image/bmp_layout.h"
#include "image/bmp_source.h"
#include "platform/messages.h"
#include "raster_art.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::BmpFields;
using test::Bytes;
using test::bmpBytes;
using test::decoded;
using test::paletteOf;
using test::rasterFromArt;
using test::refusalOf;

// Compression codes from the BMP format: 1 is RLE8, 2 is RLE4, 3 is bit fields and 6 is bit fields
// with alpha.
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
// The escape 0, 1 ends the bitmap; on its own it is a complete stream that sets no pixel.
const Bytes kEndOfBitmap = {0, 1};
// More pixel bytes than any of the tiny files below needs.
const Bytes kEnoughPixels(64, 0);

// Names each parameterised test after its case's name.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// Overwrites the pixel-offset field at byte 10 without moving any bytes, so the field can point
// past the file's end.
Bytes withPixelOffset(Bytes bytes, std::uint32_t offset)
{
    for (int i = 0; i < 4; ++i)
        bytes[10 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    return bytes;
}

// Keeps the first count bytes; count must not exceed the size.
Bytes firstBytes(const Bytes& bytes, std::size_t count)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// --- Headers that are refused -------------------------------------------------

struct RefusalCase {
    const char* name;
    Bytes bytes;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedHeader : public testing::TestWithParam<RefusalCase> {};

// Each case changes one field of a file of a kind that SoundHeader decodes.
TEST_P(RefusedHeader, IsAnInvalidBitmap)
{
    EXPECT_EQ(refusalOf(GetParam().bytes), messages::kInvalidBitmap);
}

// Two 4-byte entries, black then white.
const Bytes kTwoColours = paletteOf({kBlack, kWhite});

// 66 matches no header size, and 116 lies between the V4 size of 108 and the V5 size of 124.
// INT32_MIN has no positive height to flip to. Bit fields are taken only at 16 and 32 bits. 0x0F0F
// has two separate runs of set bits, and 0x1F0000 reaches past a 16-bit pixel. An offset of 62
// falls inside the masks at 54..66, and the cut at 60 stops inside them.
INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedHeader,
    testing::Values(
        RefusalCase{"UnknownHeaderSize", bmpBytes({.infoBytes = 66, .pixels = kEnoughPixels})},
        RefusalCase{"HeaderSizeBetweenV4AndV5", bmpBytes({.infoBytes = 116, .pixels = kEnoughPixels})},
        RefusalCase{"ZeroWidth", bmpBytes({.width = 0, .pixels = kEnoughPixels})},
        RefusalCase{"NegativeWidth", bmpBytes({.width = -1, .pixels = kEnoughPixels})},
        RefusalCase{"ZeroHeight", bmpBytes({.height = 0, .pixels = kEnoughPixels})},
        RefusalCase{"MostNegativeHeight", bmpBytes({.height = INT32_MIN, .pixels = kEnoughPixels})},
        RefusalCase{"Os2ZeroWidth", bmpBytes({.infoBytes = 12, .width = 0, .pixels = kEnoughPixels})},
        RefusalCase{"TwoPlanes", bmpBytes({.planes = 2, .pixels = kEnoughPixels})},
        RefusalCase{"NoBits", bmpBytes({.bits = 0, .pixels = kEnoughPixels})},
        RefusalCase{"ThreeBits", bmpBytes({.bits = 3, .palette = kTwoColours, .pixels = kEnoughPixels})},
        RefusalCase{"SixtyFourBits", bmpBytes({.bits = 64, .pixels = kEnoughPixels})},
        RefusalCase{"EmbeddedJpeg", bmpBytes({.compression = 4, .pixels = kEnoughPixels})},
        RefusalCase{"EmbeddedPng", bmpBytes({.compression = 5, .pixels = kEnoughPixels})},
        // In the OS/2 2.x header 3 is Huffman coding, not bit fields, and 4 is RLE24.
        RefusalCase{"Os2Huffman",
                    bmpBytes({.infoBytes = 64, .bits = 1, .compression = 3, .palette = kTwoColours,
                              .pixels = kEnoughPixels})},
        RefusalCase{"Os2ShortHeaderHuffman",
                    bmpBytes({.infoBytes = 24, .bits = 1, .compression = 3, .palette = kTwoColours,
                              .pixels = kEnoughPixels})},
        RefusalCase{"Os2Rle24", bmpBytes({.infoBytes = 64, .compression = 4, .pixels = kEnoughPixels})},
        RefusalCase{"Rle8At24Bits", bmpBytes({.compression = kRle8, .pixels = kEndOfBitmap})},
        RefusalCase{"Rle4At8Bits",
                    bmpBytes({.bits = 8, .compression = kRle4, .palette = kTwoColours, .pixels = kEndOfBitmap})},
        // Run-length codes have no top-down form.
        RefusalCase{"TopDownRle",
                    bmpBytes({.height = -1, .bits = 8, .compression = kRle8, .palette = kTwoColours,
                              .pixels = kEndOfBitmap})},
        RefusalCase{"BitFieldsAt24Bits",
                    bmpBytes({.compression = kBitFields, .masks = {0xFF0000, 0xFF00, 0xFF}, .pixels = kEnoughPixels})},
        RefusalCase{"MaskOfTwoRuns",
                    bmpBytes({.bits = 16, .compression = kBitFields, .masks = {0x0F0F, 0x00F0, 0},
                              .pixels = kEnoughPixels})},
        RefusalCase{"MaskBeyondSixteenBits",
                    bmpBytes({.bits = 16, .compression = kBitFields, .masks = {0x1F0000, 0x03E0, 0x001F},
                              .pixels = kEnoughPixels})},
        RefusalCase{"PixelOffsetInsideTheHeader", bmpBytes({.pixelOffset = 40, .pixels = kEnoughPixels})},
        // The masks after a 40-byte header run to byte 66.
        RefusalCase{"PixelOffsetInsideTheMasks",
                    bmpBytes({.bits = 32, .compression = kBitFields, .masks = {0xFF0000, 0xFF00, 0xFF},
                              .pixelOffset = 62, .pixels = kEnoughPixels})},
        RefusalCase{"PixelOffsetPastTheEnd", withPixelOffset(bmpBytes({.pixels = kEnoughPixels}), 4000)},
        RefusalCase{"RlePixelOffsetPastTheEnd",
                    withPixelOffset(bmpBytes({.bits = 8, .compression = kRle8, .palette = kTwoColours,
                                              .pixels = kEndOfBitmap}),
                                    4000)},
        RefusalCase{"CutInsideTheMasks",
                    firstBytes(bmpBytes({.bits = 32, .compression = kBitFields, .masks = {0xFF0000, 0xFF00, 0xFF}}),
                               60)}),
    caseName<RefusalCase>);

// The same tiny files, made sound, decode: the refusals above are for the one
// field each changes.
TEST(SoundHeader, DecodesInEveryKindTheRefusalsStartFrom)
{
    // One sound file of each kind used above: a 40-byte header, OS/2 1.x, 64- and 24-byte OS/2
    // 2.x, RLE8, RLE4, 5-6-5 and 8-8-8 bit fields, and top-down rows.
    const Bytes files[] = {
        bmpBytes({.pixels = kEnoughPixels}),
        bmpBytes({.infoBytes = 12, .pixels = kEnoughPixels}),
        bmpBytes({.infoBytes = 64, .bits = 1, .palette = kTwoColours, .pixels = kEnoughPixels}),
        bmpBytes({.infoBytes = 24, .bits = 1, .palette = kTwoColours, .pixels = kEnoughPixels}),
        bmpBytes({.bits = 8, .compression = kRle8, .palette = kTwoColours, .pixels = kEndOfBitmap}),
        bmpBytes({.bits = 4, .compression = kRle4, .palette = kTwoColours, .pixels = kEndOfBitmap}),
        bmpBytes({.bits = 16, .compression = kBitFields, .masks = {0xF800, 0x07E0, 0x001F}, .pixels = kEnoughPixels}),
        bmpBytes({.bits = 32, .compression = kBitFields, .masks = {0xFF0000, 0xFF00, 0xFF}, .pixels = kEnoughPixels}),
        bmpBytes({.height = -1, .pixels = kEnoughPixels}),
    };
    for (const Bytes& bytes : files)
        EXPECT_EQ(refusalOf(bytes), "(decoded)");
}

// --- Bit fields -----------------------------------------------------------------

struct ChannelCase {
    const char* name;
    std::uint32_t infoBytes;
    std::uint16_t bits;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    // The value is stored low byte first in bits / 8 bytes.
    std::uint32_t pixel;
    Colour expected;
};

void PrintTo(const ChannelCase& c, std::ostream* os)
{
    *os << c.name;
}

class BitFieldPixel : public testing::TestWithParam<ChannelCase> {};

// A channel of n bits with value v reads as round(v × 255 / (2^n − 1)).
TEST_P(BitFieldPixel, ScalesEachChannelToItsFullRange)
{
    const ChannelCase& c = GetParam();
    // Four bytes hold the one padded row of a 1-pixel image at 16 or 32 bits.
    Bytes pixels(4, 0);
    for (int i = 0; i < c.bits / 8; ++i)
        pixels[i] = static_cast<std::uint8_t>(c.pixel >> (8 * i));
    const Raster raster = decoded(bmpBytes(
        {.infoBytes = c.infoBytes, .bits = c.bits, .compression = c.compression, .masks = c.masks, .pixels = pixels}));
    EXPECT_EQ(raster.pixel(0, 0), c.expected);
}

// FiveSixFiveValues: red 1 of 5 bits gives round(255 / 31) = 8, green 32 of 6 bits gives
// round(8160 / 63) = 130, and blue 30 gives round(7650 / 31) = 247. Without masks 16 bits read as
// 5-5-5, so green 16 gives round(4080 / 31) = 132. Ten-bit red 512 gives 128, a whole-word channel
// at 2^31 gives 128, and the 52-byte case reads 1, 8 and 15 of 4 bits as 17, 136 and 255.
INSTANTIATE_TEST_SUITE_P(
    Masks, BitFieldPixel,
    testing::Values(
        ChannelCase{"FiveSixFiveWhite", 40, 16, kBitFields, {0xF800, 0x07E0, 0x001F}, 0xFFFF, kWhite},
        ChannelCase{"FiveSixFiveValues", 40, 16, kBitFields, {0xF800, 0x07E0, 0x001F},
                    1u << 11 | 32u << 5 | 30u, rgb(8, 130, 247)},
        ChannelCase{"DefaultSixteenBitWhite", 40, 16, 0, {}, 0x7FFF, kWhite},
        ChannelCase{"DefaultSixteenBitTopBitUnused", 40, 16, 0, {}, 0x8000 | 16u << 5, rgb(0, 132, 0)},
        ChannelCase{"ZeroMaskReadsZero", 40, 16, kBitFields, {0xF800, 0x07E0, 0}, 0xFFFF, rgb(255, 255, 0)},
        ChannelCase{"OneBitChannels", 40, 32, kBitFields, {0x1, 0x2, 0x4}, 0x5, rgb(255, 0, 255)},
        ChannelCase{"TenBitChannels", 40, 32, kBitFields, {0x3FF00000, 0x000FFC00, 0x000003FF},
                    512u << 20 | 1023u << 10 | 1u, rgb(128, 255, 0)},
        ChannelCase{"WholeWordChannel", 40, 32, kBitFields, {0xFFFFFFFF, 0, 0}, 0x80000000, rgb(128, 0, 0)},
        ChannelCase{"PlainThirtyTwoBitsIgnoreTheTopByte", 40, 32, 0, {}, 0xAB123456, rgb(0x12, 0x34, 0x56)},
        // Alpha is dropped, not composited: a transparent pixel keeps its colour.
        ChannelCase{"AlphaMaskAfterTheHeader", 40, 32, kAlphaBitFields, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                    0x00123456, rgb(0x12, 0x34, 0x56)},
        ChannelCase{"MasksInsideAV5Header", 124, 32, kBitFields, {0x000000FF, 0x0000FF00, 0x00FF0000},
                    0x00563412, rgb(0x12, 0x34, 0x56)},
        ChannelCase{"MasksInsideA52ByteHeader", 52, 16, kBitFields, {0x000F, 0x00F0, 0x0F00}, 0x0F81,
                    rgb(17, 136, 255)}),
    caseName<ChannelCase>);

// --- Palettes -------------------------------------------------------------------

struct PaletteCase {
    const char* name;
    BmpFields fields;
    std::vector<std::string> art;
};

void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.name;
}

class PalettedPixels : public testing::TestWithParam<PaletteCase> {};

// Indices beyond the palette the file gives are white, the paper.
TEST_P(PalettedPixels, ReadThroughThePaletteAndBeyondItAsWhite)
{
    // In the art R is red, B blue, L lime, # black and '.' white.
    EXPECT_EQ(decoded(bmpBytes(GetParam().fields)), rasterFromArt(GetParam().art));
}

// Index 0 is red, 1 blue, 2 lime and 3 black.
const Bytes kFourColours = paletteOf({rgb(255, 0, 0), rgb(0, 0, 255), kLime, kBlack});

// OS/2 1.x entries are three bytes each, blue, green and red, with no pad byte.
Bytes os2Palette(const std::vector<Colour>& colours)
{
    Bytes entries;
    for (Colour c : colours)
        entries.insert(entries.end(), {static_cast<std::uint8_t>(blueOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                                       static_cast<std::uint8_t>(redOf(c))});
    return entries;
}

// coloursUsed 2 leaves only red and blue, so indices 2 and 255 read white. Two entries placed
// right before the pixels leave room for only two. 0b00011011 holds indices 0, 1, 2, 3, highest
// bits first. At 1 bit, 0b10110000 then 0b01 gives 1,0,1,1,0,0,0,0,0,1. 0x31 gives 3 and 1. The
// first row stored is the bottom one unless the height is negative.
INSTANTIATE_TEST_SUITE_P(
    Entries, PalettedPixels,
    testing::Values(
        PaletteCase{"ColoursUsedLimitsTheEntries",
                    {.width = 4, .bits = 8, .coloursUsed = 2, .palette = kFourColours, .pixels = {0, 1, 2, 255}},
                    {"RB.."}},
        PaletteCase{"RoomBeforeThePixelsLimitsTheEntries",
                    {.width = 4, .bits = 8, .palette = paletteOf({rgb(255, 0, 0), rgb(0, 0, 255)}),
                     .pixels = {0, 1, 2, 3}},
                    {"RB.."}},
        PaletteCase{"Os2EntriesOfThreeBytes",
                    {.infoBytes = 12, .width = 4, .bits = 8, .palette = os2Palette({rgb(255, 0, 0), kLime}),
                     .pixels = {1, 0, 2, 1}},
                    {"LR.L"}},
        PaletteCase{"NoPaletteAtAll", {.width = 2, .bits = 8, .pixels = {0, 1, 0, 0}}, {".."}},
        PaletteCase{"TwoBitsHighestFirst",
                    {.width = 5, .bits = 2, .palette = kFourColours, .pixels = {0b00011011, 0b01000000, 0, 0}},
                    {"RBL#B"}},
        PaletteCase{"OneBitHighestFirst",
                    {.width = 10, .bits = 1, .palette = kFourColours, .pixels = {0b10110000, 0b01000000, 0, 0}},
                    {"BRBBRRRRRB"}},
        PaletteCase{"FourBitsOddWidth",
                    {.width = 3, .bits = 4, .palette = kFourColours, .pixels = {0x31, 0x2F, 0, 0}},
                    {"#BL"}},
        PaletteCase{"BottomUpRows",
                    {.width = 1, .height = 2, .bits = 8, .palette = kFourColours, .pixels = {0, 0, 0, 0, 3, 0, 0, 0}},
                    {"#", "R"}},
        PaletteCase{"TopDownRows",
                    {.width = 1, .height = -2, .bits = 8, .palette = kFourColours, .pixels = {0, 0, 0, 0, 3, 0, 0, 0}},
                    {"R", "#"}}),
    caseName<PaletteCase>);

// --- Run-length codes -----------------------------------------------------------

struct RunLengthCase {
    const char* name;
    std::uint32_t compression;
    std::vector<std::string> art;   // '.' where the codes leave pixels undefined
    Bytes codes;                    // the bottom row first
};

void PrintTo(const RunLengthCase& c, std::ostream* os)
{
    *os << c.name;
}

// Width and height come from the art, the bit count is 8 for RLE8 and 4 otherwise, and the palette
// is always kFourColours.
Bytes runLengthFile(const RunLengthCase& c)
{
    const auto width = static_cast<std::int32_t>(c.art.front().size());
    const auto height = static_cast<std::int32_t>(c.art.size());
    return bmpBytes({.width = width, .height = height, .bits = static_cast<std::uint16_t>(c.compression == kRle8 ? 8 : 4),
                     .compression = c.compression, .palette = kFourColours, .pixels = c.codes});
}

class RunLengthCodes : public testing::TestWithParam<RunLengthCase> {};

// Indices: 0 red, 1 blue, 2 lime, 3 black; anything the codes leave out is white.
TEST_P(RunLengthCodes, PlacePixelsAndLeaveTheRestWhite)
{
    EXPECT_EQ(decoded(runLengthFile(GetParam())), rasterFromArt(GetParam().art));
}

// RunsAndLiterals: 4,1 is four blue, then 0,0 ends the line. 0,3 is three literals (0, 2, 3),
// padded with one byte to an even count, then 1,1 is one blue. 2,0 and 2,3 fill the top row, and
// 0,1 ends the bitmap. DeltaSkipsPixels: after one red, 0,2,2,1 moves 2 right and 1 up. 0,2,0,5
// moves above the top row, so nothing more lands. In RLE4, 5,0x12 alternates indices 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Streams, RunLengthCodes,
    testing::Values(
        RunLengthCase{"RunsAndLiterals", kRle8, {"RR##", "RL#B", "BBBB"},
                      {4, 1, 0, 0, /**/ 0, 3, 0, 2, 3, 0, 1, 1, 0, 0, /**/ 2, 0, 2, 3, 0, 1}},
        RunLengthCase{"EarlyEndOfLine", kRle8, {"LLLL", "....", "BB.."}, {2, 1, 0, 0, 0, 0, 4, 2, 0, 1}},
        RunLengthCase{"DeltaSkipsPixels", kRle8, {"....", "...#", "R..."}, {1, 0, 0, 2, 2, 1, 1, 3, 0, 1}},
        RunLengthCase{"EarlyEndOfBitmap", kRle8, {"....", "....", "BBB."}, {3, 1, 0, 1}},
        // The rest of a run stops at the row's end: it does not spill into the next row.
        RunLengthCase{"RunPastTheRowEnd", kRle8, {"....", "R...", "BBBB"}, {6, 1, 0, 0, 1, 0, 0, 1}},
        RunLengthCase{"LiteralsPastTheRowEnd", kRle8, {"....", "....", "RBL#"},
                      {0, 5, 0, 1, 2, 3, 0, 0, 0, 0, 0, 1}},
        RunLengthCase{"NothingAboveTheTopRow", kRle8, {"....", "...."},
                      {0, 2, 0, 5, 4, 1, 0, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}},
        RunLengthCase{"IndexBeyondThePalette", kRle8, {"..RR"}, {2, 7, 2, 0, 0, 1}},
        RunLengthCase{"FourBitRunsAlternate", kRle4, {"BLBLB"}, {5, 0x12, 0, 1}},
        // Literal runs are padded to an even number of bytes: 5 nibbles take 3
        // bytes and a pad, 3 nibbles take 2 and none.
        RunLengthCase{"FourBitLiteralsArePadded", kRle4, {"#LB..", "RBL#R"},
                      {0, 5, 0x01, 0x23, 0x00, 0xEE, 0, 0, 0, 3, 0x32, 0x10, 0, 1}}),
    caseName<RunLengthCase>);

// A stream that ends before its end-of-bitmap code is cut short, wherever it ends.
TEST(RunLengthStream, CutBeforeItsEndOfBitmapIsInvalid)
{
    // No pixel is expected anywhere; only the refusal is checked.
    const std::vector<std::string> art = {"....", "...."};
    const Bytes streams[] = {
        {4, 1, 0, 0},          // rows done, no end-of-bitmap
        {4, 1, 0, 0, 4},       // inside a code
        {0, 2, 1},             // inside a delta
        {0, 4, 0, 1},          // inside literals
        {4, 1, 0},             // inside an end-of-line
    };
    for (const Bytes& codes : streams)
        EXPECT_EQ(refusalOf(runLengthFile({"cut", kRle8, art, codes})), messages::kInvalidBitmap)
            << testing::PrintToString(codes);
}

// --- Chunks -------------------------------------------------------------------

// The smallest chunk a source may have: rows longer than that are read in pieces,
// run-length codes across chunk boundaries.
Bytes wideOneBitFile()
{
    // 10007 bits take 1251 bytes, and padding to a multiple of 4 makes 1252.
    constexpr int kWidth = 10'007;   // a row of 1252 bytes, longer than the chunk
    Bytes pixels(2 * 1252);
    // A fixed formula gives varied bits without any random seed.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return bmpBytes({.width = kWidth, .height = 2, .bits = 1, .palette = kFourColours, .pixels = pixels});
}

TEST(SmallChunks, DecodeAsTheWholeFileDoes)
{
    const std::string suite = std::string(TARVELO_TESTDATA) + "/bmpsuite/";
    std::vector<std::pair<std::string, Bytes>> files = {{"wide 1-bit", wideOneBitFile()}};
    for (const char* name : {"g/pal8rle.bmp", "g/pal4rle.bmp", "g/pal8.bmp", "g/rgb16.bmp", "g/pal8topdown.bmp",
                             "q/pal8rletrns.bmp"})
        files.emplace_back(name, test::fileBytes(suite + name));
    {
        // 24-bit rows of 2100 bytes.
        const std::string path = testing::TempDir() + "/wide24.bmp";
        // 700 pixels at 3 bytes each make rows of 2100 bytes.
        writeBmpFile(test::randomColourRaster(700, 5, 9), path);
        files.emplace_back("wide 24-bit", test::fileBytes(path));
        std::remove(path.c_str());
    }
    for (const auto& [name, bytes] : files) {
        // The source hands out bytes in pieces of kBmpHeadBytes, so decodeBmp has to join rows and
        // codes across pieces; decoded reads the whole buffer to compare against.
        MemoryBmpSource chunked(bytes, kBmpHeadBytes);
        EXPECT_EQ(decodeBmp(chunked), decoded(bytes)) << name;
    }
}

} // namespace
} // namespace tarvelo
